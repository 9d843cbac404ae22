#pragma once

#include "engine/ui/SpriteRenderer.h"
#include "ui/ColorFade.h"

namespace soramine {

// The fade of myFade for a picture renderer, at a fixed 0.01 per frame, without callbacks.
class myFadeSprite : public ColorFade<eng::SpriteRenderer> {
    ENG_COMPONENT(myFadeSprite)
public:
    static void Describe(eng::ClassBuilder<myFadeSprite>& c) { c.Inherit<ColorFade<eng::SpriteRenderer>>(); }
};

}  // namespace soramine
