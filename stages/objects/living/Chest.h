#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/NumberLock.h"

namespace soramine {

// The low chest by the bedroom door (stages 17 to 24). Parts: "ChestOpen" (the left side open),
// "ChestrightOpen" (the right side open), "right" (the right door), "ChestKey" (the dial lock,
// four wheels of twelve positions, 11-8-10-4, solved in stage 19).
class Chest : public NumberLock {
    ENG_COMPONENT(Chest)
public:
    static LockDesign Design() { return {{12, 12, 12, 12}, {11, 8, 10, 4}, "stage6_daiyaru"}; }

    Chest() : NumberLock(Design()) {}
    static void Describe(eng::ClassBuilder<Chest>& c);

    eng::Ref<eng::GameObject> Danboru;  // the cardboard box shown when it is taken out
    bool isLockKaijyo = false;          // the dial shows the combination

    // "OnPointerDownChestEvent": opens the close-up.
    void OnPointerDownChestEvent2(eng::GameObject* obj);
    void OnPointerDownBlockEvent(eng::GameObject* obj);
    void OnPointerDownLeftDoorEvent(eng::GameObject* obj);
    void OnPointerDownLeftCloseEvent(eng::GameObject* obj);
    void OnPointerDownRightDoorEvent(eng::GameObject* obj);
    void OnPointerDownRightCloseEvent(eng::GameObject* obj);
    void OnPointerDownInkuGetEvent(eng::GameObject* obj);
    void OnPointerDownDanboruEvent(eng::GameObject* obj);

protected:
    void SetUpContents() override;
    void OnSolutionShown() override { isLockKaijyo = true; }
    void OnLockSuccess() override;

private:
    // From stage 19 the chest opens without the dial.
    bool Unlocked() { return StageIn(19, 24); }
};

}  // namespace soramine
