#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "stages/StageScript.h"

namespace soramine {

// Chapter 15, the photo: her camera and its battery are in the top drawer of her bedside chest.
// The battery is empty; on the charger at the outlet it charges through the night, and the
// charged battery makes the camera whole for the photo of the two of them.
class Stage15 : public StageScript {
    ENG_COMPONENT(Stage15)
public:
    static void Describe(eng::ClassBuilder<Stage15>& c);

    static constexpr float kNightFadeSpeed = 0.01f;
    static constexpr double kNightSeconds = 1.0;

    Stage15();

    eng::Ref<eng::GameObject> BlackBg;       // the night over the room, faded in and out
    bool isBatteryMax = false;               // the battery has charged
    bool isSendfadeout = false;              // sheet event: the night passes at the block's end
    eng::Ref<eng::GameObject> Camera_item;   // the camera's icon in the bar
    eng::Ref<eng::GameObject> Battery_item;  // the charged battery's icon in the bar
    eng::Ref<eng::GameObject> BatteriUpObj;  // the battery on the charger
    eng::Ref<eng::GameObject> Battery2;      // the charged battery, to pick up from the charger

    // Sheet event (block end).
    void Sendfadeout() { isSendfadeout = true; }
    // Bound to the camera's close-up: with the charged battery the camera is complete.
    void OnDownCameraCheck(eng::GameObject* obj);
    // Bound to the battery on the charger: only once it has charged.
    void BatteryGet(eng::GameObject* obj);
    void CameraComplete();

    void TranceMoveComplete() override;

    eng::Routine NightPasses();

private:
    void NightFalls();
    void MorningComes();
};

}  // namespace soramine
