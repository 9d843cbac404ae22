#pragma once

#include "engine/ui/PointerEvent.h"

namespace eng {

// Receives pointer events for its object. A component returns itself from AsPointerHandler().
// The EventSystem walks up from the object under the finger to the first object with a handler;
// drags go to the first object up the chain whose handler HandlesDrag().
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    // Released over the object it was pressed on, without a drag having begun.
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}

    // False: a press here never becomes a drag of this object (a scroll view above may take it).
    virtual bool HandlesDrag() const { return false; }
};

}  // namespace eng
