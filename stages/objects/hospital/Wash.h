#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/time/Routine.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The washbasin's tap in her hospital room: "wash_off" turns the water on ("wash_on") and the
// water sound runs until it is turned off again; turning it off in stage 16 goes to the stage
// script, which washes what is selected.
class Wash : public RoomObject {
    ENG_COMPONENT(Wash)
public:
    static constexpr float kLoopInterval = 0.7f;

    static void Describe(eng::ClassBuilder<Wash>& c);

    void OnPointerDownWashOffEvent(eng::GameObject* obj);
    void OnPointerDownWashOnEvent(eng::GameObject* obj);
    eng::Routine SenganSeLoop();

protected:
    void SetUpContents() override;

private:
    void StopWater();
};

}  // namespace soramine
