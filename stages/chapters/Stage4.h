#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "stages/PhoneItemStage.h"

namespace soramine {

// Chapter 4, in her hospital room: she hands him her phone to set three alarms for her medicine;
// the times are on the nurse's memo. The phone sits in the first slot of the bar and this script,
// not the bar, answers its taps: select, open the alarm clock, put away.
class Stage4 : public PhoneItemStage {
    ENG_COMPONENT(Stage4)
public:
    static void Describe(eng::ClassBuilder<Stage4>& c);

    static constexpr std::size_t kCells = 12;  // three alarms of four digits; only the minutes turn

    Stage4();

    bool isFirestmemo = false;
    eng::Ref<eng::GameObject> CloseBtn;
    eng::Ref<eng::GameObject> Memo;
    std::vector<std::string> LockSprites;
    std::vector<int> Locknums = std::vector<int>(kCells, 0);
    std::vector<eng::Ref<eng::GameObject>> LocknumsObj;

    void OnPointerDownMemoEvent(eng::GameObject* obj);
    void OnPointerDownRimokonEvent(eng::GameObject* obj);
    void LockNo1_3() { TurnCell(2); }
    void LockNo1_4() { TurnCell(3); }
    void LockNo2_3() { TurnCell(6); }
    void LockNo2_4() { TurnCell(7); }
    void LockNo3_3() { TurnCell(10); }
    void LockNo3_4() { TurnCell(11); }

    // The minutes of the three alarms read 00, 15 and 30.
    bool AlarmsSet() const;

protected:
    void OnDelayElapsed() override;

private:
    void TurnCell(int cell);
};

}  // namespace soramine
