#include "stages/chapters/Stage8.h"

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/scene/World.h"

namespace soramine {

namespace {

constexpr const char* kDetergent = "senzai";
constexpr const char* kSoftener = "soft";
constexpr const char* kMiniGame = "Stage8_Mini1";
// Far outside every view: the move buttons cannot be reached while the wash is on.
constexpr float kOutOfSightX = -9990;

}  // namespace

void Stage8::Describe(eng::ClassBuilder<Stage8>& c) {
    c.Inherit<StageScript>()
        .Field("MoveArea", &Stage8::MoveArea)
        .Field("TrigerObj", &Stage8::TrigerObj)
        .Op("Sendalerm", &Stage8::Sendalerm)
        .Op("SendMoveMini", &Stage8::SendMoveMini)
        .Op("OnPointerDownSenzailEvent", &Stage8::OnPointerDownSenzailEvent)
        .Op("OnPointerDownSoftEvent", &Stage8::OnPointerDownSoftEvent)
        .Op("WashClearEvent", &Stage8::WashClearEvent)
        .Op("WashEvent", &Stage8::WashEvent);
}

Stage8::Stage8()
    : StageScript(StageShape{.music = "stage_sub2", .clearScene = kMiniGame, .alarmAtStart = true}) {
    // The alarm was rung quietly; the room's own sounds are at full volume again.
    OnTrigger(TriggerAt::NextRow, isSendalerm, [this] { Sound().volumeSE.vol = 1.0f; });
    OnTrigger(TriggerAt::BlockEnd, isMoveMini, [this] { HandOver(kMiniGame); });
}

void Stage8::PickUp(eng::GameObject* obj, const char* label) {
    if (!obj || !itemcontroller) return;
    itemcontroller->ItemGet(obj);
    Serif(label);
}

void Stage8::OnPointerDownSenzailEvent(eng::GameObject* obj) {
    PickUp(obj, "senzai_入手");
}

void Stage8::OnPointerDownSoftEvent(eng::GameObject* obj) {
    PickUp(obj, "soft_入手");
}

void Stage8::WashEvent() {
    GameController::OnPointterEvent(world(), nullptr);
    eng::GameObject* item = SelectedItem();
    const std::string name = item ? item->name() : std::string();
    if (name == kSoftener) {
        if (itemcontroller) itemcontroller->ItemUsed(item);
        isSoft = true;
        Serif("柔軟剤使用");
    } else if (name == kDetergent) {
        if (itemcontroller) itemcontroller->ItemUsed(item);
        isSenzai = true;
        Serif("洗剤使用");
    } else {
        // Nothing selected, or something that is not for the machine: nothing is used up.
        Serif("洗剤と柔軟剤");
    }
    if (!isSenzai || !isSoft) return;
    // Both are in: the settings come next, and the machine's own keypad takes the taps from now.
    Serif("設定スタート");
    if (TrigerObj) world().Destroy(TrigerObj.get());
}

void Stage8::WashClearEvent() {
    if (itemcontroller) itemcontroller->UpWindowClose();
    Serif("洗濯機クリア");
    if (MoveArea) {
        eng::Vec3& at = MoveArea->transform().localPosition;
        at.x = kOutOfSightX;
        at.y = 0;
    }
    if (ScreenController* screen = Screen(); screen && screen->blocker) screen->blocker->SetActive(true);
}

}  // namespace soramine
