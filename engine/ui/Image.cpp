/*
 * Draws a picture in its object's RectTransform box and offers the same box to raycasts. Draw
 * turns the current settings into at most one sprite command. Without a RectTransform the box is
 * empty, so nothing is drawn.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// Names match exactly, case included. Anything else, a number too, leaves `out` unwritten here and
// reaches Fail.
void FieldTraits<FillMethod>::Set(FillMethod& out, const nlohmann::json& v, FieldContext& ctx) {
    static constexpr std::pair<std::string_view, FillMethod> kNames[] = {
        {"None", FillMethod::None},
        {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical},
        {"Radial360", FillMethod::Radial360}};
    if (v.is_string()) {
        for (auto& [name, method] : kNames) {
            if (v.get<std::string>() == name) {
                out = method;
                return;
            }
        }
    }
    ctx.Fail("expected a fill method: \"None\", \"Horizontal\", \"Vertical\" or \"Radial360\"");
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::rect() const {
    if (auto* rt = GetComponent<RectTransform>()) return rt->rect();
    return {};
}

void Image::Draw(const Affine& toCanvas, const DrawContext& context, DrawList& out) const {
    Rect local = rect();
    Color tint = Multiply(color_, stateTint_);
    // Clamped again because the "fillAmount" field is bound straight to the member and bypasses
    // SetFillAmount.
    float amount = std::clamp(fillAmount_, 0.0f, 1.0f);
    // Nothing visible: an invisible blocker costs the renderer nothing.
    if (local.w <= 0 || local.h <= 0 || tint.a <= 0) return;
    if (fillMethod_ != FillMethod::None && amount <= 0) return;
    SpriteDraw draw;
    draw.sprite = sprite_;
    draw.transform = toCanvas;
    draw.local = local;
    draw.tint = tint;
    draw.fill = fillMethod_;
    draw.fillAmount = fillMethod_ == FillMethod::None ? 1.0f : amount;
    draw.fillOrigin = fillOrigin_;
    draw.preserveAspect = preserveAspect_;
    draw.clip = context.clip;
    out.commands.emplace_back(std::move(draw));
}

std::optional<Rect> Image::RaycastRect() const {
    // Neither alpha nor fill is consulted, so a fully transparent image still catches presses over
    // its whole box.
    if (!raycastTarget_) return std::nullopt;
    return rect();
}

}  // namespace eng
