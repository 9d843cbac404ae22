#pragma once

#include "stages/objects/base/BlinkingLamp.h"

namespace soramine {

// A blinking light of the room (see BlinkingLamp).
class Lamp : public BlinkingLamp {
    ENG_COMPONENT(Lamp)
};

}  // namespace soramine
