#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/object/Arg.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace eng {

class ClassInfo;
class GameObject;
class Graphic;
class Log;
class PointerHandler;
class World;
struct Transform;

// Declares the class name the registry, layouts and messages know a component class by.
#define ENG_COMPONENT(Name) \
public:                     \
    static constexpr std::string_view kClassName = #Name;

// A piece of behaviour attached to a GameObject. Lifecycle: Awake when its object is first active,
// OnEnable/OnDisable as it becomes active or not, Start before its first Update, Update every frame,
// OnDestroy when removed (at the end of the frame of the removal).
class Component : public Tracked {
public:
    Component() = default;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const ClassInfo& classInfo() const { return *class_; }
    const std::string& className() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    // Removal was asked for this frame; the component still exists until the frame ends.
    bool destroyPending() const { return destroyPending_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void OnDestroy() {}
    // A class with an Update that can rest says so here: true while its Update would change
    // nothing, so the window may sleep until input, a tween, a routine's wait or background work
    // wakes it. A class that does not say keeps the window awake every frame while it is active.
    virtual bool IsIdle() const { return false; }
    // Seconds until its Update would next change anything: 0 while it would every frame, infinity
    // while idle. A class that animates slowly says when its next visible step is due instead.
    virtual double NextChangeIn() const { return IsIdle() ? std::numeric_limits<double>::infinity() : 0; }

    // Capabilities the engine asks for without dynamic casts.
    virtual Graphic* AsGraphic() { return nullptr; }
    virtual PointerHandler* AsPointerHandler() { return nullptr; }

    // Routines belong to this component: they end with it, and when its object is deactivated.
    bool StartRoutine(std::string name, Routine routine);
    // Starts a routine registered by name in the class description; false if there is none.
    bool StartRoutine(std::string_view name, const Arg& arg);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    Log& log() const;

private:
    friend class GameObject;
    friend class World;
    friend class LayoutBuilder;

    GameObject* object_ = nullptr;
    const ClassInfo* class_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    bool startQueued_ = false;
    std::uint64_t sequence_ = 0;  // creation order, ties the execution order
};

}  // namespace eng
