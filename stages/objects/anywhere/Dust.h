#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"

namespace soramine {

// A bit of dust that follows the finger sideways along the floor line.
class Dust : public eng::Component {
    ENG_COMPONENT(Dust)
public:
    static constexpr float kMinX = 22;
    static constexpr float kMaxX = 170;
    static constexpr float kFloorY = -64;

    static void Describe(eng::ClassBuilder<Dust>& c);

    void Start() override;
    // Bound to the drag: local position (touch x, -64), x kept within 22 to 170.
    void OnDrug();
};

}  // namespace soramine
