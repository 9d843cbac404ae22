#include "engine/ui/SpriteRenderer.h"

namespace eng {

void SpriteRenderer::Draw(const Affine& toCanvas, const DrawContext& context, DrawList& out) const {
    if (size_.x <= 0 || size_.y <= 0 || color_.a <= 0) return;
    SpriteDraw draw;
    draw.sprite = sprite_;
    // A flip mirrors about the centre, which is the object's origin.
    draw.transform = toCanvas * Affine::Compose({}, 0, {flipX_ ? -1.0f : 1.0f, flipY_ ? -1.0f : 1.0f, 1});
    draw.local = rect();
    draw.tint = color_;
    draw.clip = context.clip;
    out.commands.emplace_back(std::move(draw));
}

}  // namespace eng
