/*
 * Turns wheel taps into a delayed success. TurnWheel moves a wheel and calls KeyCheck, which
 * restarts the delay and, on a match, marks a success as pending; TickDelay then counts up to one
 * second and calls OnLockSuccess. Update drives the count while the object is active, and a
 * routine on the stage controller takes over while it is inactive.
 */
#include "stages/objects/base/NumberLock.h"

#include "core/GameController.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "stages/LockWheels.h"

namespace soramine {

NumberLock::NumberLock(LockDesign design) : design_(std::move(design)) {
    Locknums.assign(design_.positions.size(), 0);
}

void NumberLock::Describe(eng::ClassBuilder<NumberLock>& c) {
    c.Inherit<RoomObject>()
        .Field("LockSprites", &NumberLock::LockSprites)
        .Field("LocknumsObj", &NumberLock::LocknumsObj)
        .Op("KeyCheck", &NumberLock::KeyCheck);
}

void NumberLock::TurnWheel(std::size_t wheel) {
    BlockInput(nullptr);
    if (wheel >= Locknums.size()) return;
    TurnLockWheel(Locknums, LockSprites, LocknumsObj, static_cast<int>(wheel), design_.positions[wheel]);
    KeyCheck();
}

bool NumberLock::Matches() const {
    return Locknums == design_.solution;
}

void NumberLock::KeyCheck() {
    // Any turn restarts the second but leaves a pending success pending: a match followed by
    // another turn 0.6 s later succeeds 1.6 s after the match.
    addTime = 0;
    PlaySe(design_.sound);
    std::string positions;
    for (int n : Locknums)
        positions += (positions.empty() ? "" : ", ") + std::to_string(n);
    log().Line(className(), " KeyCheck ", positions);
    if (Matches()) {
        isadtime = true;
        OnSolutionShown();
    }
    // A check can run while the object is already inactive, when OnDisable has passed and will not
    // start the count.
    if (isadtime && !gameObject().activeInHierarchy()) CountWhileInactive();
}

bool NumberLock::TickDelay(float dt) {
    if (!isadtime) return false;
    addTime += dt;
    if (addTime < kSuccessDelay) return false;
    isadtime = false;
    OnLockSuccess();
    return true;
}

void NumberLock::Update(float dt) {
    TickDelay(dt);
}

void NumberLock::OnDisable() {
    if (isadtime) CountWhileInactive();
}

// A close-up shut within the second must not hold the success back until it is opened again.
void NumberLock::CountWhileInactive() {
    // One routine at a time, or each frame's time would be added twice.
    if (waitingInactive_ || destroyPending() || gameObject().destroyPending()) return;
    GameController* controller = Controller();
    if (!controller) return;
    waitingInactive_ =
        controller->StartRoutine("RoomLockWait", WaitWhileInactive(eng::Ref<NumberLock>(this)));
}

eng::Routine NumberLock::WaitWhileInactive(eng::Ref<NumberLock> lock) {
    for (;;) {
        co_await eng::NextFrame();
        NumberLock* self = lock.get();
        // The component was destroyed during the wait; the Ref keeps the routine from touching it.
        if (!self) co_return;
        // Active again: its own Update counts from here.
        if (!self->isadtime || self->gameObject().activeInHierarchy() ||
            self->TickDelay(self->world().clock().deltaTime())) {
            // Lets the next deactivation with a success pending start a new routine.
            self->waitingInactive_ = false;
            co_return;
        }
    }
}

}  // namespace soramine
