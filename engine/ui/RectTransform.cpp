/*
 * Turns size and pivot into a box: width 100 and pivot 0.5 give x = -50.
 */
#include "engine/ui/RectTransform.h"

namespace eng {

Rect RectTransform::rect() const {
    return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

}  // namespace eng
