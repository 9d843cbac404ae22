/*
 * Turns a label's string into styled runs and emits them as a draw command placed by the
 * RectTransform. Drawing and character counting both go through runs(), which parses again when
 * one of its inputs differs from the last parse. Setters therefore store their value and need not
 * invalidate anything.
 */
#include "engine/ui/Text.h"

#include "engine/object/GameObject.h"
#include "engine/text/RichText.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void FieldTraits<TextAnchor>::Set(TextAnchor& out, const nlohmann::json& v, FieldContext& ctx) {
    static constexpr std::pair<std::string_view, TextAnchor> kNames[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    if (v.is_string()) {
        for (auto& [name, anchor] : kNames) {
            if (v.get<std::string>() == name) {
                out = anchor;
                return;
            }
        }
    }
    // Reached for a non-string as well as an unknown name; `out` keeps its former value.
    ctx.Fail(
        "expected an alignment: UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, "
        "MiddleRight, LowerLeft, LowerCenter or LowerRight");
}

void Text::SetText(const std::string& text) {
    text_ = text;
}

void Text::SetFontSize(float size) {
    fontSize_ = size;
}

void Text::SetColor(Color color) {
    color_ = color;
}

void Text::SetAlpha(float alpha) {
    color_.a = alpha;
}

void Text::SetRichText(bool on) {
    richText_ = on;
}

const std::vector<TextRun>& Text::runs() const {
    // Compares each input that shapes the runs. A new input to parsing must be added here and to
    // the saved copies below, or stale runs would be returned.
    if (parsed_ && parsedText_ == text_ && parsedSize_ == fontSize_ && parsedColor_ == color_ &&
        parsedRich_ == richText_)
        return runs_;
    if (richText_) {
        runs_ = RichText::Parse(text_, fontSize_, color_);
    } else {
        runs_.clear();
        // Empty text yields no run at all, which lets Draw stop early.
        if (!text_.empty()) runs_.push_back(TextRun{text_, fontSize_, color_});
    }
    characters_ = RichText::CountCodePoints(runs_);
    parsedText_ = text_;
    parsedSize_ = fontSize_;
    parsedColor_ = color_;
    parsedRich_ = richText_;
    parsed_ = true;
    return runs_;
}

int Text::characterCount() const {
    // Called for its side effect: it brings characters_ up to date before it is read.
    runs();
    return characters_;
}

Rect Text::rect() const {
    if (auto* rt = GetComponent<RectTransform>()) return rt->rect();
    return {};
}

void Text::Draw(const Affine& toCanvas, const DrawContext& context, DrawList& out) const {
    const auto& parsed = runs();
    if (parsed.empty() || visibleChars_ == 0 || color_.a <= 0) return;
    TextDraw draw;
    draw.runs = parsed;
    draw.transform = toCanvas;
    draw.local = rect();
    // Relies on TextAnchor being declared row by row, three to a row: MiddleRight is 5, so column
    // 2 and row 1. Reordering the enum would misplace text.
    int column = static_cast<int>(alignment_) % 3;
    int row = static_cast<int>(alignment_) / 3;
    draw.halign = column == 0 ? HAlign::Left : column == 1 ? HAlign::Center : HAlign::Right;
    draw.valign = row == 0 ? VAlign::Top : row == 1 ? VAlign::Middle : VAlign::Bottom;
    // The renderer's spacing is a multiple of the size; 1.2 is a font's usual line height.
    draw.lineSpacing = 1.2f * lineSpacing_;
    // A reveal that covers the whole text becomes -1, no limit: 12 of 10 characters gives -1, 4 of
    // 10 stays 4. characters_ is current because runs() was called above.
    draw.visibleChars = visibleChars_ >= characters_ ? -1 : visibleChars_;
    draw.clip = context.clip;
    out.commands.emplace_back(std::move(draw));
}

std::optional<Rect> Text::RaycastRect() const {
    if (!raycastTarget_) return std::nullopt;
    return rect();
}

}  // namespace eng
