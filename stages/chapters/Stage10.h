#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "stages/StageScript.h"

namespace soramine {

// Chapter 10, work in her room: he sets off from the front door with his laptop, she has changed
// its password while he dozed, and "where I am" is the hint. Her room number, 1051, logs him in,
// and her quiz takes over the screen.
class Stage10 : public StageScript {
    ENG_COMPONENT(Stage10)
public:
    static void Describe(eng::ClassBuilder<Stage10>& c);

    static constexpr std::size_t kDigits = 4;

    Stage10();

    eng::Ref<eng::GameObject> DumyLock;        // the unlocked screen
    eng::Ref<eng::GameObject> WhiteScreenObj;  // fades in before the laptop's screen
    eng::Ref<eng::GameObject> Pc;              // the laptop's screen; "pass1" .. "pass4" under it
    bool isHospitalMove = false;
    bool isPc = false;
    std::vector<int> Locknums = std::vector<int>(kDigits, 0);
    std::vector<std::string> LockSprites;
    std::vector<eng::Ref<eng::GameObject>> LocknumsObj;

    // Sheet events: the next row, and the block's end.
    void SendMove() { isHospitalMove = true; }
    void SendPc() { isPc = true; }
    // The four password fields.
    void LockNo1_1() { TurnDigit(0); }
    void LockNo1_2() { TurnDigit(1); }
    void LockNo1_3() { TurnDigit(2); }
    void LockNo1_4() { TurnDigit(3); }

    void TranceMoveComplete() override;

    // The fields read 1, 0, 5, 1.
    bool Unlocked() const;

protected:
    void OnDelayElapsed() override;

private:
    void TurnDigit(int cell);
    eng::Routine PcShow();
    void FadeIn(eng::GameObject* obj);

    bool frozen_ = false;  // the right code is shown: the fields no longer turn
};

}  // namespace soramine
