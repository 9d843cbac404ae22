/*
 * Answers a component's questions through the GameObject that holds it, and turns changes of the
 * enabled flag into OnEnable and OnDisable calls. Routines started by name are looked up in the
 * class description, then take the same path as those passed in directly. They are handed to the
 * world together with this component and its life token.
 */
#include "engine/object/Component.h"

#include "engine/object/ClassInfo.h"
#include "engine/object/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

Transform& Component::transform() const {
    return object_->transform();
}

World& Component::world() const {
    return object_->world();
}

Log& Component::log() const {
    return object_->world().log();
}

const std::string& Component::className() const {
    return class_->name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy() && awoken_;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!awoken_ || !object_->activeInHierarchy() || destroyPending_) return;
    if (on) {
        // Set before the callback, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enabledCalled_ = true;
        OnEnable();
        if (!started_) world().QueueStart(*this);
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Component::StartRoutine(std::string name, Routine routine) {
    // The enabled flag is not checked: a disabled component on an active object can start
    // routines.
    if (destroyPending_ || !object_->activeInHierarchy()) return false;
    return world().routines().Start(this, lifeToken(), std::move(name), std::move(routine));
}

bool Component::StartRoutine(std::string_view name, const Arg& arg) {
    const RoutineOperation* op = class_->FindRoutine(name);
    if (!op || !Accepts(op->param, arg)) {
        log().Line("no routine ", name, " on ", class_->name());
        return false;
    }
    return StartRoutine(std::string(name), op->make(*this, arg));
}

void Component::StopRoutine(std::string_view name) {
    world().routines().Stop(this, name);
}

void Component::StopAllRoutines() {
    world().routines().StopAll(this);
}

}  // namespace eng
