#pragma once

#include "engine/ui/Text.h"
#include "ui/ColorFade.h"

namespace soramine {

// The fade of myFade for a text label, without callbacks; its speed is set by the scene.
class textmyFade : public ColorFade<eng::Text> {
    ENG_COMPONENT(textmyFade)
public:
    static void Describe(eng::ClassBuilder<textmyFade>& c) {
        c.Inherit<ColorFade<eng::Text>>().Field("speed", &textmyFade::speed);
    }
};

}  // namespace soramine
