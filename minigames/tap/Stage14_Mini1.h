#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "minigames/MiniGameScript.h"

namespace soramine {

// Chapter 14 ends at her bicycle with the pump from the maintenance box: the pressure needle
// swings up and down its dial, and a push on the pump's handle counts only while the needle is
// high. Each push sends the handle down and back up; six counted pushes fill the tire.
class Stage14_Mini1 : public MiniGameScript {
    ENG_COMPONENT(Stage14_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage14_Mini1>& c);

    // The needle's swing (local y), each way in one second, and the height from which a push counts.
    static constexpr float kGaugeTop = 191;
    static constexpr float kGaugeBottom = -196;
    static constexpr float kHitFrom = 150;
    // The handle's push: down to 28 in a second and back up to 214 in another.
    static constexpr float kHandleDown = 28;
    static constexpr float kHandleUp = 214;
    static constexpr float kStep = 0.2f;

    Stage14_Mini1();

    eng::Ref<eng::GameObject> Guage;  // the moving needle
    bool isGuageSucess = false;       // the needle is in the hit zone
    bool isCleaeFlg = false;

    void Update(float dt) override;
    // Bound to the pump's handle, with the handle.
    void TopTouchi(eng::GameObject* obj);
    eng::Routine Minigame1Clear();

protected:
    void OnGameStart() override;

private:
    void OnPushDone(eng::GameObject* handle);
};

}  // namespace soramine
