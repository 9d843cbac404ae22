#pragma once

#include "stages/objects/base/BlinkingLamp.h"

namespace soramine {

// A blinking light of the room (see BlinkingLamp).
class Lamp2 : public BlinkingLamp {
    ENG_COMPONENT(Lamp2)
};

}  // namespace soramine
