#pragma once

#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/ui/PointerEvent.h"

namespace eng {

class PointerHandler;
struct PointerSample;

// Turns the frame's pointer samples into pointer events on objects. It dispatches only while
// its object is active and it is enabled; samples of frames it does not see are dropped, which
// is how a scene switches all input off. Each finger is tracked on its own.
//
// A press goes to the handlers of the first object at or above the raycast hit that has any
// (Button, EventTrigger, ScrollRect or a game PointerHandler); a raycast target with no handler
// above it swallows the press. Once the finger has moved `dragThreshold` pixels, the first
// object at or above the hit whose handler handles drags gets BeginDrag, Drag ... EndDrag, and
// the press can no longer click. Release over the pressed object without a drag is a click.
class EventSystem : public Component {
    ENG_COMPONENT(EventSystem)
public:
    static constexpr float kDefaultDragThreshold = 10;  // screen pixels

    static void Describe(ClassBuilder<EventSystem>& c) {
        // Input is handled before any other Update, so a frame's taps are seen by that frame.
        c.Field("dragThreshold", &EventSystem::dragThreshold_).Order(-10000);
    }

    // The event being delivered right now, for bound operations that take no argument
    // (a drag binding reading the finger's position); null outside a delivery.
    static const PointerEvent* Current(World& world);

    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
    // Fingers this system is following.
    std::size_t pressCount() const { return presses_.size(); }

    void Update(float dt) override;
    // Idle while no press is held: every new sample wakes the window anyway.
    bool IsIdle() const override { return presses_.empty(); }
    void OnDestroy() override;

private:
    struct Press {
        PointerEvent event;
        Ref<GameObject> pressObject;  // takes down, up and click
        Ref<GameObject> dragObject;   // takes the drag, if one begins
        bool clickable = true;
    };

    // Handles one sample; false once this system has been switched off by a handler.
    bool Handle(const PointerSample& sample);
    void Finish(std::size_t index, bool allowClick);
    bool StillRunning() const;

    float dragThreshold_ = kDefaultDragThreshold;
    std::vector<Press> presses_;
};

}  // namespace eng
