#pragma once

#include "engine/object/Math.h"

namespace eng {

// Local placement of an object relative to its parent: position, rotation about the view axis
// (degrees, counter-clockwise) and scale.
struct Transform {
    Vec3 localPosition;
    float localRotation = 0;
    Vec3 localScale{1, 1, 1};

    Affine LocalMatrix() const { return Affine::Compose(localPosition, localRotation, localScale); }
};

}  // namespace eng
