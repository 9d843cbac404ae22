#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace eng {

// "None", "Horizontal", "Vertical" or "Radial360".
template <>
struct FieldTraits<FillMethod> {
    static void Set(FillMethod& out, const nlohmann::json& v, FieldContext& ctx);
};

// A UI picture: a sprite (or a plain rectangle when it has none) filling the object's
// RectTransform, tinted by `color`. A filled image shows only `fillAmount` of itself.
class Image : public Component, public Graphic {
    ENG_COMPONENT(Image)
public:
    static void Describe(ClassBuilder<Image>& c) {
        c.Field("sprite", &Image::sprite_)
            .Field("color", &Image::color_)
            .Field("raycastTarget", &Image::raycastTarget_)
            .Field("fillMethod", &Image::fillMethod_)
            .Field("fillAmount", &Image::fillAmount_)
            .Field("fillOrigin", &Image::fillOrigin_)
            .Field("preserveAspect", &Image::preserveAspect_)
            .Op("SetSprite", &Image::SetSprite)
            .Op("SetFillAmount", &Image::SetFillAmount)
            .Op("SetAlpha", &Image::SetAlpha);
    }

    Graphic* AsGraphic() override { return this; }

    const std::string& sprite() const { return sprite_; }
    void SetSprite(const std::string& sprite) { sprite_ = sprite; }

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // A multiplier a Button lays over the colour while pressed or not interactable.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

    // The RectTransform's box (empty without one).
    Rect rect() const;

    void Draw(const Affine& toCanvas, const DrawContext& context, DrawList& out) const override;
    std::optional<Rect> RaycastRect() const override;

private:
    std::string sprite_;
    Color color_ = kWhite;
    bool raycastTarget_ = true;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool preserveAspect_ = false;
    Color stateTint_ = kWhite;
};

}  // namespace eng
