#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "stages/StageScript.h"

namespace soramine {

// Chapter 20, the ring: at home he reads her list in the old album, and its last line sends him to
// the laptop. The shop page keeps their order for the pair rings; the buy button asks for a
// four-digit number, the ages they were when they met, his first: 2-1-1-9 confirms the order.
class Stage20 : public StageScript {
    ENG_COMPONENT(Stage20)
public:
    static void Describe(eng::ClassBuilder<Stage20>& c);

    static constexpr std::size_t kDigits = 4;
    static constexpr float kScreenAwayY = 1228;
    static constexpr float kScreenSeconds = 0.5f;

    Stage20();

    eng::Ref<eng::GameObject> CompleteView;  // the shop page once the order is confirmed
    eng::Ref<eng::GameObject> BaseView;      // the shop page before it
    eng::Ref<eng::GameObject> BuyView;       // the buy button's page
    eng::Ref<eng::GameObject> PcUpWindow;    // the laptop's screen; its "TapArea" holds the code
    bool isPCView_syokai = false;            // the buy page has been opened once
    bool isSendPcray = false;
    std::vector<int> Locknums = std::vector<int>(kDigits, 0);
    std::vector<std::string> LockSprites;
    std::vector<eng::Ref<eng::GameObject>> LocknumsObj;

    // Sheet event (block end); the buy button sets it too.
    void SendPcray() { isSendPcray = true; }
    // From the item bar: the laptop's screen has slid in.
    void PcviewSuccess();
    void BuyBtn();
    void PcUpWindowClose();
    void LockNo1() { TurnDigit(0); }
    void LockNo2() { TurnDigit(1); }
    void LockNo3() { TurnDigit(2); }
    void LockNo4() { TurnDigit(3); }

    // The code reads 2, 1, 1, 9.
    bool CodeRight() const;
    // The code's page takes taps: after the buy page's block, until the order is confirmed.
    bool CodeOpen() const;

protected:
    void OnDelayElapsed() override;

private:
    void TurnDigit(int cell);
    void SetCodeOpen(bool on);
};

}  // namespace soramine
