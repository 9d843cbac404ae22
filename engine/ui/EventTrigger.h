#pragma once

#include <vector>

#include "engine/object/Binding.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

// Layout bindings per pointer event of its object. A bound operation that wants the finger's
// position reads EventSystem::Current(). Only a trigger with drag bindings takes drags, so one
// inside a scroll view still lets the view scroll.
class EventTrigger : public Component, public PointerHandler {
    ENG_COMPONENT(EventTrigger)
public:
    static void Describe(ClassBuilder<EventTrigger>& c) {
        c.Field("pointerDown", &EventTrigger::pointerDown)
            .Field("pointerUp", &EventTrigger::pointerUp)
            .Field("pointerClick", &EventTrigger::pointerClick)
            .Field("beginDrag", &EventTrigger::beginDrag)
            .Field("drag", &EventTrigger::drag)
            .Field("endDrag", &EventTrigger::endDrag);
    }

    std::vector<Binding> pointerDown, pointerUp, pointerClick, beginDrag, drag, endDrag;

    PointerHandler* AsPointerHandler() override { return this; }
    bool HandlesDrag() const override { return !beginDrag.empty() || !drag.empty() || !endDrag.empty(); }

    void OnPointerDown(const PointerEvent&) override { Run(pointerDown); }
    void OnPointerUp(const PointerEvent&) override { Run(pointerUp); }
    void OnPointerClick(const PointerEvent&) override { Run(pointerClick); }
    void OnBeginDrag(const PointerEvent&) override { Run(beginDrag); }
    void OnDrag(const PointerEvent&) override { Run(drag); }
    void OnEndDrag(const PointerEvent&) override { Run(endDrag); }

private:
    static void Run(const std::vector<Binding>& bindings);
};

}  // namespace eng
