#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"

namespace eng {

// Clips everything drawn beneath its object (and what can be tapped there) to the object's
// RectTransform box, as the viewport of a scroll view does.
class RectMask2D : public Component {
    ENG_COMPONENT(RectMask2D)
public:
    static void Describe(ClassBuilder<RectMask2D>& b) { b.info().SetClipsChildren(true); }
};

}  // namespace eng
