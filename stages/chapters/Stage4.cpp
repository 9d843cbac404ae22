/*
 * Scripts the alarm clock on her phone and two objects in the room. Every turn of a digit cell
 * hands the result of AlarmsSet to RestartDelay; when the delay elapses, the phone's screen is
 * sent away and the closing line follows. The memo opens in the item view, with a line of its own
 * the first time.
 */
#include "stages/chapters/Stage4.h"

#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "stages/LockWheels.h"

namespace soramine {

namespace {

constexpr int kHospitalRoom = 6;

}  // namespace

void Stage4::Describe(eng::ClassBuilder<Stage4>& c) {
    c.Inherit<PhoneItemStage>()
        .Field("CloseBtn", &Stage4::CloseBtn)
        .Field("Memo", &Stage4::Memo)
        .Field("LockSprites", &Stage4::LockSprites)
        .Field("Locknums", &Stage4::Locknums)
        .Field("LocknumsObj", &Stage4::LocknumsObj)
        .Op("OnPointerDownMemoEvent", &Stage4::OnPointerDownMemoEvent)
        .Op("OnPointerDownRimokonEvent", &Stage4::OnPointerDownRimokonEvent)
        .Op("LockNo1_3", &Stage4::LockNo1_3)
        .Op("LockNo1_4", &Stage4::LockNo1_4)
        .Op("LockNo2_3", &Stage4::LockNo2_3)
        .Op("LockNo2_4", &Stage4::LockNo2_4)
        .Op("LockNo3_3", &Stage4::LockNo3_3)
        .Op("LockNo3_4", &Stage4::LockNo3_4);
}

Stage4::Stage4() : PhoneItemStage(StageShape{.music = "stage_sub", .startView = kHospitalRoom}) {}

// ---------------------------------------------------------------- the alarm clock

void Stage4::TurnCell(int cell) {
    // A negative result stops here, with no sound and no new check.
    if (TurnLockWheel(Locknums, LockSprites, LocknumsObj, cell) < 0) return;
    PlaySe("btn");
    RestartDelay(AlarmsSet());
}

bool Stage4::AlarmsSet() const {
    // Locknums is a described field and may not have its default length; the check below reads up
    // to index 11.
    if (Locknums.size() < kCells) return false;
    // Each alarm takes four cells, the last two being its minutes: 2 and 3 read 00, 6 and 7 read
    // 15, 10 and 11 read 30. The hour cells are not checked.
    return Locknums[2] == 0 && Locknums[3] == 0 && Locknums[6] == 1 && Locknums[7] == 5 &&
           Locknums[10] == 3 && Locknums[11] == 0;
}

void Stage4::OnDelayElapsed() {
    log().Write("クリア");
    if (!PhoneUpWindow) return;
    // The item view closes in the callback, so it stays open while the screen is being sent away.
    SendPhoneScreenAway([this] {
        if (itemcontroller) itemcontroller->UpWindowClose();
        Serif("時計セット");
        if (ScreenController* screen = Screen(); screen && screen->blocker) screen->blocker->SetActive(true);
    });
}

// ---------------------------------------------------------------- the room

void Stage4::OnPointerDownMemoEvent(eng::GameObject* obj) {
    GameController::OnPointterEvent(world(), obj);
    if (itemcontroller) itemcontroller->UpWindowOpen(Memo.get());
    // Later readings only open the memo. The first also hides the close button and starts the
    // line, then sets the flag so that this happens once.
    if (isFirestmemo) return;
    if (CloseBtn) CloseBtn->SetActive(false);
    Serif("メモ発見");
    isFirestmemo = true;
}

void Stage4::OnPointerDownRimokonEvent(eng::GameObject* obj) {
    GameController::OnPointterEvent(world(), obj);
    if (gamecontroller) gamecontroller->SerifCommonShow("リモコンだ。今は必要ないだろう。");
}

}  // namespace soramine
