#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace eng {

// Where text sits in its box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// "UpperLeft" ... "LowerRight".
template <>
struct FieldTraits<TextAnchor> {
    static void Set(TextAnchor& out, const nlohmann::json& v, FieldContext& ctx);
};

// A text label laid out in the object's RectTransform. The text may carry <size=N> and
// <color=C> markup (see RichText). `visibleChars` shows only the first characters of the
// visible text (the type-writer's reveal); -1 shows everything.
class Text : public Component, public Graphic {
    ENG_COMPONENT(Text)
public:
    static void Describe(ClassBuilder<Text>& c) {
        c.Field("text", &Text::text_)
            .Field("fontSize", &Text::fontSize_)
            .Field("color", &Text::color_)
            .Field("alignment", &Text::alignment_)
            .Field("lineSpacing", &Text::lineSpacing_)
            .Field("raycastTarget", &Text::raycastTarget_)
            .Field("richText", &Text::richText_)
            .Field("visibleChars", &Text::visibleChars_)
            .Op("SetText", &Text::SetText);
    }

    Graphic* AsGraphic() override { return this; }

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);

    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    Color color() const { return color_; }
    void SetColor(Color color);
    void SetAlpha(float alpha);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
    // 1 is the font's normal line height.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    bool richText() const { return richText_; }
    void SetRichText(bool on);

    int visibleChars() const { return visibleChars_; }
    void SetVisibleChars(int count) { visibleChars_ = count < 0 ? -1 : count; }

    // The text as drawn: markup resolved into runs.
    const std::vector<TextRun>& runs() const;
    // Characters of the visible text (markup excluded), counted in code points.
    int characterCount() const;

    Rect rect() const;

    void Draw(const Affine& toCanvas, const DrawContext& context, DrawList& out) const override;
    std::optional<Rect> RaycastRect() const override;

private:
    std::string text_;
    float fontSize_ = 20;
    Color color_ = kWhite;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    // Labels let taps through unless asked: a caption over a room object must not hide it.
    bool raycastTarget_ = false;
    bool richText_ = true;
    int visibleChars_ = -1;

    // Parsed lazily; fields written by the layout go straight to the members, so the cache
    // remembers what it was parsed from.
    mutable std::vector<TextRun> runs_;
    mutable int characters_ = 0;
    mutable std::string parsedText_;
    mutable float parsedSize_ = -1;
    mutable Color parsedColor_ = kClear;
    mutable bool parsedRich_ = true;
    mutable bool parsed_ = false;
};

}  // namespace eng
