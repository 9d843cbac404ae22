#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "stages/StageScript.h"

namespace soramine {

// Chapter 5, a bad day in her hospital room: his phone alarm wakes them, she hides under the
// blanket with a fever, and the heater's remote needs the spare battery from her pouch.
class Stage5 : public StageScript {
    ENG_COMPONENT(Stage5)
public:
    static void Describe(eng::ClassBuilder<Stage5>& c);

    Stage5();

    eng::Ref<eng::GameObject> woman01;  // she sits up in bed until the alarm's line
    bool isSendalerm = false;
    eng::Ref<eng::GameObject> Rimokon02;  // the remote's back, its battery bay empty
    bool isRemocon3 = false;              // the battery is in
    eng::Ref<eng::GameObject> Rimokon03;  // the back with the battery in

    // Sheet event.
    void Sendalerm() { isSendalerm = true; }
    // The remote and the battery in the room.
    void RemoconDownEvent(eng::GameObject* obj);
    void BatteryDownEvent(eng::GameObject* obj);
    // The remote's close-up, and its back.
    void RemoconDownAction();
    void Remocon02DownEvent(eng::GameObject* obj);
    void RemoconCompleate();

private:
    eng::Routine SwitchOnAfterBattery();
};

}  // namespace soramine
