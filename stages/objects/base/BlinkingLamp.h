#pragma once

#include "engine/object/Component.h"

namespace soramine {

// A small light that flashes: its image comes on from 0.5 s to 0.6 s of each cycle and goes off
// as the next cycle begins.
class BlinkingLamp : public eng::Component {
public:
    static constexpr float kOnFrom = 0.5f;
    static constexpr float kOnUntil = 0.6f;

    float time = 0;  // seconds into the cycle

    void Update(float dt) override;
};

}  // namespace soramine
