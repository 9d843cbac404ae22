/*
 * Holds a sprite's name, tint, size and flips, and turns them into one draw command per Draw call.
 * Setters and layout fields just store values, which Draw reads afresh, so a change needs no
 * further call to show.
 */
#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/ui/Graphic.h"

namespace eng {

// A picture in the world, centred on its object, `size` world units large. Never a raycast
// target: give the object a BoxCollider2D to make it tappable.
class SpriteRenderer : public Component, public Graphic {
    ENG_COMPONENT(SpriteRenderer)
public:
    static void Describe(ClassBuilder<SpriteRenderer>& c) {
        c.Field("sprite", &SpriteRenderer::sprite_)
            .Field("color", &SpriteRenderer::color_)
            .Field("size", &SpriteRenderer::size_)
            .Field("flipX", &SpriteRenderer::flipX_)
            .Field("flipY", &SpriteRenderer::flipY_)
            .Op("SetSprite", &SpriteRenderer::SetSprite)
            .Op("SetAlpha", &SpriteRenderer::SetAlpha);
    }

    Graphic* AsGraphic() override { return this; }

    const std::string& sprite() const { return sprite_; }
    void SetSprite(const std::string& sprite) { sprite_ = sprite; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Changes opacity and leaves the tint's other channels alone. At zero or below, Draw adds no
    // command.
    void SetAlpha(float alpha) { color_.a = alpha; }
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool on) { flipX_ = on; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool on) { flipY_ = on; }

    // Centred on the origin: size 100 by 60 gives x = -50, y = -30. Draw relies on this, as its
    // flip is a scale of -1 about the origin and would shift an off-centre box.
    Rect rect() const { return {-size_.x / 2, -size_.y / 2, size_.x, size_.y}; }

    void Draw(const Affine& toCanvas, const DrawContext& context, DrawList& out) const override;

private:
    std::string sprite_;
    Color color_ = kWhite;
    Vec2 size_{100, 100};
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace eng
