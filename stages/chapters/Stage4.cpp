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

constexpr float kWindowSeconds = 0.5f;
constexpr int kHospitalRoom = 6;

}  // namespace

void Stage4::Describe(eng::ClassBuilder<Stage4>& c) {
    c.Inherit<StageScript>()
        .Field("CloseBtn", &Stage4::CloseBtn)
        .Field("Memo", &Stage4::Memo)
        .Field("box0", &Stage4::box0)
        .Field("itemFocusOnSprite", &Stage4::itemFocusOnSprite)
        .Field("itemFocusOffSprite", &Stage4::itemFocusOffSprite)
        .Field("PhoneUpWindow", &Stage4::PhoneUpWindow)
        .Field("LockSprites", &Stage4::LockSprites)
        .Field("Locknums", &Stage4::Locknums)
        .Field("LocknumsObj", &Stage4::LocknumsObj)
        .Op("OnPointerDownMemoEvent", &Stage4::OnPointerDownMemoEvent)
        .Op("ItemUse", &Stage4::ItemUse)
        .Op("PhoneUpWindowClose", &Stage4::PhoneUpWindowClose)
        .Op("OnPointerDownRimokonEvent", &Stage4::OnPointerDownRimokonEvent)
        .Op("LockNo1_3", &Stage4::LockNo1_3)
        .Op("LockNo1_4", &Stage4::LockNo1_4)
        .Op("LockNo2_3", &Stage4::LockNo2_3)
        .Op("LockNo2_4", &Stage4::LockNo2_4)
        .Op("LockNo3_3", &Stage4::LockNo3_3)
        .Op("LockNo3_4", &Stage4::LockNo3_4);
}

Stage4::Stage4() : StageScript(StageShape{.music = "stage_sub", .startView = kHospitalRoom}) {}

// ---------------------------------------------------------------- the phone in the bar

void Stage4::SetFrame(const std::string& sprite) {
    if (!box0) return;
    if (auto* image = box0->GetComponent<eng::Image>()) image->SetSprite(sprite);
}

void Stage4::ItemUse(eng::GameObject* obj) {
    SetFrame(itemFocusOffSprite);
    auto& [selected, opened] = isItem1_Stat;
    if (!selected && !opened) {
        selected = true;
        SetFrame(itemFocusOnSprite);
        ItemFocusObj = obj;
        return;
    }
    if (selected) {
        selected = false;
        opened = true;
        SetFrame(itemFocusOnSprite);
        if (PhoneUpWindow) {
            PhoneUpWindow->SetActive(true);
            world().tweens().MoveLocalY(PhoneUpWindow.get(), kWindowUpY, kWindowSeconds);
        }
        return;
    }
    SetFrame(itemFocusOffSprite);
    isItem1_Stat = {};
    ItemFocusObj.reset();
}

void Stage4::PhoneUpWindowClose() {
    if (!PhoneUpWindow) return;
    world()
        .tweens()
        .MoveLocalY(PhoneUpWindow.get(), kWindowAwayY, kWindowSeconds)
        .OnComplete([window = PhoneUpWindow] {
            if (window) window->SetActive(false);
        });
}

// ---------------------------------------------------------------- the alarm clock

void Stage4::TurnCell(int cell) {
    if (TurnLockWheel(Locknums, LockSprites, LocknumsObj, cell) < 0) return;
    PlaySe("btn");
    RestartDelay(AlarmsSet());
}

bool Stage4::AlarmsSet() const {
    if (Locknums.size() < kCells) return false;
    return Locknums[2] == 0 && Locknums[3] == 0 && Locknums[6] == 1 && Locknums[7] == 5 &&
           Locknums[10] == 3 && Locknums[11] == 0;
}

void Stage4::OnDelayElapsed() {
    log().Write("クリア");
    if (!PhoneUpWindow) return;
    world()
        .tweens()
        .MoveLocalY(PhoneUpWindow.get(), kWindowAwayY, kWindowSeconds)
        .OnComplete([self = eng::Ref<Stage4>(this)] {
            if (!self) return;
            if (self->itemcontroller) self->itemcontroller->UpWindowClose();
            self->Serif("時計セット");
            if (ScreenController* screen = self->Screen(); screen && screen->blocker)
                screen->blocker->SetActive(true);
        });
}

// ---------------------------------------------------------------- the room

void Stage4::OnPointerDownMemoEvent(eng::GameObject* obj) {
    GameController::OnPointterEvent(world(), obj);
    if (itemcontroller) itemcontroller->UpWindowOpen(Memo.get());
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
