#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Raycaster.h"

namespace eng {

namespace {

// Shared by every EventSystem of a world: the event being delivered, and which frame has
// already been dispatched (two live EventSystems must not deliver a tap twice).
struct PointerDispatch {
    const PointerEvent* current = nullptr;
    std::uint64_t dispatchedFrame = 0;
};

using HandlerFn = void (PointerHandler::*)(const PointerEvent&);

bool Usable(const Component& c) {
    return c.enabled() && !c.destroyPending();
}

bool HasHandler(const GameObject& object, bool needsDrag) {
    for (auto& c : object.components()) {
        if (!Usable(*c)) continue;
        if (PointerHandler* h = c->AsPointerHandler(); h && (!needsDrag || h->HandlesDrag())) return true;
    }
    return false;
}

GameObject* FindHandler(GameObject* hit, bool needsDrag) {
    for (GameObject* at = hit; at; at = at->parent()) {
        if (HasHandler(*at, needsDrag)) return at;
    }
    return nullptr;
}

// Calls `fn` on every handler of `target`, in component order.
void Deliver(World& world, const Ref<GameObject>& target, HandlerFn fn, const PointerEvent& event,
             bool needsDrag) {
    GameObject* object = target.get();
    if (!object || !object->activeInHierarchy() || object->destroyPending()) return;
    // Handlers may add components; those do not receive this event.
    std::vector<Ref<Component>> components;
    for (auto& c : object->components())
        components.emplace_back(c.get());
    auto& dispatch = world.Extension<PointerDispatch>();
    const PointerEvent* outer = dispatch.current;
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c || !Usable(*c) || !object->activeInHierarchy()) continue;
        PointerHandler* handler = c->AsPointerHandler();
        if (!handler || (needsDrag && !handler->HandlesDrag())) continue;
        dispatch.current = &event;
        (handler->*fn)(event);
        dispatch.current = outer;
    }
}

}  // namespace

const PointerEvent* EventSystem::Current(World& world) {
    return world.Extension<PointerDispatch>().current;
}

bool EventSystem::StillRunning() const {
    return isActiveAndEnabled() && !destroyPending();
}

void EventSystem::Update(float) {
    auto& dispatch = world().Extension<PointerDispatch>();
    if (dispatch.dispatchedFrame == world().frameCount()) return;
    dispatch.dispatchedFrame = world().frameCount();

    // Fingers lifted while input was off: end their presses (a hold must always see its release).
    const auto& touches = world().input().touches();
    for (std::size_t i = presses_.size(); i-- > 0;) {
        int finger = presses_[i].event.fingerId;
        bool down =
            std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == finger; });
        if (!down) {
            Finish(i, false);
            if (!StillRunning()) return;
        }
    }
    // A handler may switch input off (or load a scene); the rest of the frame's samples are dropped.
    auto samples = world().input().frameSamples();
    for (const auto& sample : samples) {
        if (!Handle(sample)) return;
    }
}

bool EventSystem::Handle(const PointerSample& sample) {
    Input& input = world().input();
    Vec2 canvas = input.ScreenToCanvas(sample.screen);
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.event.fingerId == sample.finger; });

    if (sample.phase == PointerSample::Phase::Down) {
        if (it != presses_.end()) {
            // The release was never seen; end the old press first.
            Finish(static_cast<std::size_t>(it - presses_.begin()), false);
            if (!StillRunning()) return false;
        }
        GameObject* hit = Raycaster::ObjectAt(world(), canvas);
        Press press;
        press.event.fingerId = sample.finger;
        press.event.screen = press.event.pressScreen = sample.screen;
        press.event.canvas = press.event.pressCanvas = canvas;
        press.event.hit = hit;
        press.pressObject = FindHandler(hit, false);
        press.dragObject = FindHandler(hit, true);
        press.event.pressed = press.pressObject;
        presses_.push_back(press);
        Deliver(world(), press.pressObject, &PointerHandler::OnPointerDown, press.event, false);
        return StillRunning();
    }

    if (it == presses_.end()) return true;  // a finger pressed before this system was watching
    std::size_t index = static_cast<std::size_t>(it - presses_.begin());
    PointerEvent& event = it->event;
    event.delta = sample.screen - event.screen;
    event.deltaCanvas = canvas - event.canvas;
    event.screen = sample.screen;
    event.canvas = canvas;

    if (sample.phase == PointerSample::Phase::Move) {
        Press& press = presses_[index];
        if (!event.dragging && press.dragObject &&
            (sample.screen - event.pressScreen).Length() >= dragThreshold_) {
            event.dragging = true;
            press.clickable = false;
            PointerEvent copy = event;
            if (press.pressObject && press.pressObject != press.dragObject) {
                // A scroll view takes the finger from a button in it: the button is let go now.
                Ref<GameObject> released = press.pressObject;
                press.pressObject.reset();
                Deliver(world(), released, &PointerHandler::OnPointerUp, copy, false);
                if (!StillRunning()) return false;
            }
            Deliver(world(), presses_[index].dragObject, &PointerHandler::OnBeginDrag, copy, true);
            if (!StillRunning()) return false;
        }
        if (presses_[index].event.dragging) {
            PointerEvent copy = presses_[index].event;
            Deliver(world(), presses_[index].dragObject, &PointerHandler::OnDrag, copy, true);
        }
        return StillRunning();
    }

    Finish(index, true);
    return StillRunning();
}

// Up, then click (released over the pressed object without a drag), then the end of a drag.
void EventSystem::Finish(std::size_t index, bool allowClick) {
    Press press = std::move(presses_[index]);
    presses_.erase(presses_.begin() + static_cast<std::ptrdiff_t>(index));
    const PointerEvent& event = press.event;
    Deliver(world(), press.pressObject, &PointerHandler::OnPointerUp, event, false);
    if (allowClick && press.clickable && press.pressObject && StillRunning()) {
        GameObject* over = FindHandler(Raycaster::ObjectAt(world(), event.canvas), false);
        if (over && over == press.pressObject.get())
            Deliver(world(), press.pressObject, &PointerHandler::OnPointerClick, event, false);
    }
    if (event.dragging) Deliver(world(), press.dragObject, &PointerHandler::OnEndDrag, event, true);
}

void EventSystem::OnDestroy() {
    presses_.clear();
}

}  // namespace eng
