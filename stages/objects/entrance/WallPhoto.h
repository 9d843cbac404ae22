#pragma once

#include "engine/object/Component.h"

namespace soramine {

// The wall photo's picture in the room never takes taps (the wall's close-up does).
class WallPhoto : public eng::Component {
    ENG_COMPONENT(WallPhoto)
public:
    void Update(float dt) override;
};

}  // namespace soramine
