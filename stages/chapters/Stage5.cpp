/*
 * Runs the puzzle of the heater's remote: remote and battery are picked up into the bar, and the
 * battery is then used on the remote's back. isRemocon3 decides what the remote's close-up does:
 * before the battery is in, it shows the empty back; afterwards it operates the remote. Fitting
 * the battery also starts a routine that operates the remote without another tap.
 */
#include "stages/chapters/Stage5.h"

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/scene/World.h"
#include "ui/myFadeSprite.h"

namespace soramine {

namespace {

constexpr int kHospitalRoom = 6;
// Compared with the selected item's object name, so renaming that object means changing this too.
constexpr const char* kBattery = "電池";

}  // namespace

void Stage5::Describe(eng::ClassBuilder<Stage5>& c) {
    c.Inherit<StageScript>()
        .Field("woman01", &Stage5::woman01)
        .Field("Rimokon02", &Stage5::Rimokon02)
        .Field("Rimokon03", &Stage5::Rimokon03)
        .Op("Sendalerm", &Stage5::Sendalerm)
        .Op("RemoconDownEvent", &Stage5::RemoconDownEvent)
        .Op("RemoconDownAction", &Stage5::RemoconDownAction)
        .Op("BatteryDownEvent", &Stage5::BatteryDownEvent)
        .Op("Remocon02DownEvent", &Stage5::Remocon02DownEvent)
        .Op("RemoconCompleate", &Stage5::RemoconCompleate)
        .RoutineOp("SwitchOnAfterBattery", &Stage5::SwitchOnAfterBattery);
}

Stage5::Stage5()
    : StageScript(StageShape{.music = "stage_sub",
                             .clearScene = "Stage5_Mini1",
                             .alarmAtStart = true,
                             .startView = kHospitalRoom}) {
    // She pulls the blanket over her head; the alarm, rung quietly, is over.
    OnTrigger(TriggerAt::NextRow, isSendalerm, [this] {
        // The fade is added only if she does not have one yet, so a repeated event does not stack
        // a second.
        if (woman01 && !woman01->GetComponent<myFadeSprite>())
            woman01->AddComponent<myFadeSprite>()->isFadeOut = true;
        Sound().volumeSE.vol = 1.0f;
    });
}

void Stage5::RemoconDownEvent(eng::GameObject* obj) {
    // Without an object or a bar nothing is picked up, so the line announcing it is held back as
    // well.
    if (!obj || !itemcontroller) return;
    itemcontroller->ItemGet(obj);
    Serif("リモコン_入手");
}

void Stage5::BatteryDownEvent(eng::GameObject* obj) {
    if (!obj || !itemcontroller) return;
    itemcontroller->ItemGet(obj);
    Serif("電池_入手");
}

void Stage5::RemoconDownAction() {
    if (!isRemocon3) {
        if (Rimokon02) Rimokon02->SetActive(true);
        Serif("リモコン裏面");
        PlaySe("btn");
        return;
    }
    // Ends the same way as SwitchOnAfterBattery, with the view closed and the same line.
    if (itemcontroller) itemcontroller->UpWindowClose();
    Serif("リモコン操作");
}

void Stage5::Remocon02DownEvent(eng::GameObject* /*obj*/) {
    // What counts is the item selected in the bar, not the object tapped. With none selected the
    // tap does nothing.
    eng::GameObject* item = SelectedItem();
    if (!item) return;
    if (item->name() != kBattery) {
        // Nothing is used up.
        Serif("リモコン裏面");
        return;
    }
    if (itemcontroller) itemcontroller->ItemUsed(item);
    Serif("電池セット");
    if (Rimokon03) Rimokon03->SetActive(true);
    // From here on RemoconDownAction takes its operating branch.
    isRemocon3 = true;
    if (itemcontroller) {
        // Keeps the view open and the bar still for the second before the routine closes the view
        // itself.
        itemcontroller->UPWindowCloseBtnHide();
        itemcontroller->ItemAllInteractableNO();
    }
    ScreenController* screen = Screen();
    if (screen && screen->blocker) screen->blocker->SetActive(false);
    StartRoutine("SwitchOnAfterBattery", SwitchOnAfterBattery());
}

eng::Routine Stage5::SwitchOnAfterBattery() {
    if (ScreenController* screen = Screen(); screen && screen->blocker) screen->blocker->SetActive(true);
    // Leaves the fitted battery in view for a second before the view closes.
    co_await eng::WaitSeconds(1.0);
    if (itemcontroller) itemcontroller->UpWindowClose();
    Serif("リモコン操作");
}

void Stage5::RemoconCompleate() {
    // Both backs are destroyed, not just hidden, so neither can be shown again; a missing one is
    // skipped.
    for (eng::GameObject* piece : {Rimokon03.get(), Rimokon02.get()}) {
        if (piece) world().Destroy(piece);
    }
}

}  // namespace soramine
