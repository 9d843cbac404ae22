/*
 * Swaps the tap between its two pictures and keeps the water sound going with a routine. Both tap
 * handlers exchange the parts; the one that turns the water on starts the loop, and the other ends
 * it through StopWater, which set-up also uses so that the room begins silent.
 */
#include "stages/objects/hospital/Wash.h"
#include "core/MessageNames.h"

namespace soramine {

namespace {
constexpr const char* kWaterSound = "senganloop";
}

void Wash::Describe(eng::ClassBuilder<Wash>& c) {
    c.Inherit<RoomObject>()
        .Op("OnPointerDownWashOffEvent", &Wash::OnPointerDownWashOffEvent)
        .Op("OnPointerDownWashOnEvent", &Wash::OnPointerDownWashOnEvent)
        .RoutineOp("SenganSeLoop", &Wash::SenganSeLoop);
}

void Wash::SetUpContents() {
    ShowPart("wash_off", true);
    ShowPart("wash_on", false);
    StopWater();
}

eng::Routine Wash::SenganSeLoop() {
    for (;;) {
        PlaySe(kWaterSound);
        co_await eng::WaitSeconds(kLoopInterval);
    }
}

void Wash::StopWater() {
    // The routine is stopped before the sound, so that no further pass plays it again.
    StopRoutine("SenganSeLoop");
    StopSe(kWaterSound);
}

void Wash::OnPointerDownWashOffEvent(eng::GameObject* obj) {
    BlockInput(obj);
    ShowPart("wash_on", true);
    ShowPart("wash_off", false);
    // Ending a loop that may still be running keeps two of them from overlapping.
    StopRoutine("SenganSeLoop");
    StartRoutine("SenganSeLoop", SenganSeLoop());
}

void Wash::OnPointerDownWashOnEvent(eng::GameObject* obj) {
    BlockInput(obj);
    ShowPart("wash_off", true);
    ShowPart("wash_on", false);
    StopWater();
    if (IsStage(16)) Forward(msg::OnPointerDownWashOnEvent, obj);
}

}  // namespace soramine
