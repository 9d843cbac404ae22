/*
 * Drives the chapter through flags and tap handlers. The Send ops only raise a flag; the triggers
 * registered in the constructor watch those flags and act at a block's end or at the next row. One
 * chain lifts the black cover and, once it is gone, wakes her and changes the music. The other
 * starts when the bread is put in the toaster and runs through two flags, baking and done, before
 * the picture changes to toast.
 */
#include "stages/chapters/Stage1.h"

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/ui/SpriteRenderer.h"

namespace soramine {

namespace {

constexpr const char* kBread = "パン";

}  // namespace

void Stage1::Describe(eng::ClassBuilder<Stage1>& c) {
    c.Inherit<StageScript>()
        .Field("SerifArea", &Stage1::SerifArea)
        .Field("TutorialView", &Stage1::TutorialView)
        .Field("Bgblack", &Stage1::Bgblack)
        .Field("Toaster", &Stage1::Toaster)
        .Field("BreadPlate", &Stage1::BreadPlate)
        .Field("ToasterInSprite", &Stage1::ToasterInSprite)
        .Field("ToasterToastSprite", &Stage1::ToasterToastSprite)
        .Op("OnPointerDownPanEvent", &Stage1::OnPointerDownPanEvent)
        .Op("OnToasterUpDownEvent", &Stage1::OnToasterUpDownEvent)
        .Op("NoDoor", &Stage1::NoDoor)
        .Op("Sendbgblack", &Stage1::Sendbgblack)
        .Op("SendTutorial", &Stage1::SendTutorial)
        .Op("SendToastBake", &Stage1::SendToastBake)
        .Op("TutorialShow", &Stage1::TutorialShow)
        .Op("TutorialClose", &Stage1::TutorialClose);
}

Stage1::Stage1() : StageScript(StageShape{.music = "erica_short", .clearScene = "Stage1_Mini1"}) {
    // Wake is handed over as the callback of the fade, so the spoken line and the new music wait
    // until the cover is gone.
    OnTrigger(TriggerAt::BlockEnd, isFadebgblack, [this] { FadeOutCover(Bgblack, [this] { Wake(); }); });
    OnTrigger(TriggerAt::BlockEnd, isSendTutorial, [this] { TutorialShow(); });
    // The bread bakes through the pause row; the row after it is the timer's ding. The ding's
    // trigger is checked first, so the one armed at the pause acts only at the next row.
    OnTrigger(TriggerAt::NextRow, isToastDone, [this] {
        ShowToaster(ToasterToastSprite);
        PlaySe("toaster_chin");
    });
    // This step only arms the ding. SendToastBake raises isToastBaking, the next row sets
    // isToastDone here, and the row after that shows the toast. Registered ahead of the ding, it
    // would let both act on one row and leave no time for baking.
    OnTrigger(TriggerAt::NextRow, isToastBaking, [this] { isToastDone = true; });
}

void Stage1::OnStageStart() {
    // The panel starts hidden whatever state the scene gives it; TutorialShow opens it later.
    if (TutorialView) TutorialView->SetActive(false);
}

void Stage1::Wake() {
    if (ScreenController* screen = Screen()) screen->BlockerShow();
    if (gamecontroller) gamecontroller->MoveBtnHide();
    Serif("起きる");
    ShrinkSerifArea(SerifArea.get());
    SoundManager& sound = Sound();
    // The opening track from the constructor's StageShape is stopped before the waking track
    // begins.
    sound.stopBGM();
    sound.playBGM("stage_sub2");
}

void Stage1::OnPointerDownPanEvent(eng::GameObject* obj) {
    if (!obj) return;
    if (itemcontroller) itemcontroller->ItemGet(obj);
    // The room's table shows what its close-up shows: the bread has gone from both.
    if (BreadPlate) BreadPlate->SetActive(false);
    Serif("パン_入手");
}

void Stage1::OnToasterUpDownEvent() {
    // Three outcomes: with nothing selected the toaster gets its own line, with another item
    // selected nothing happens, and with the bread selected baking starts.
    eng::GameObject* selected = SelectedItem();
    if (!selected) {
        Serif("トースターアップ");
        return;
    }
    // The match is on the object's name, so the bread item must be named exactly as kBread.
    if (selected->name() != kBread) return;
    itemcontroller->ItemUsed(selected);
    ShowToaster(ToasterInSprite);
    if (gamecontroller) gamecontroller->EscapeStageClearEvent();
    Serif("パン焼く");
}

void Stage1::NoDoor() {
    Serif("ドア");
}

void Stage1::Sendbgblack() {
    isFadebgblack = true;
}

void Stage1::SendTutorial() {
    isSendTutorial = true;
}

void Stage1::SendToastBake() {
    isToastBaking = true;
}

void Stage1::ShowToaster(const std::string& sprite) {
    // An empty sprite name keeps the present picture, so an unfilled field does not blank the
    // toaster.
    if (sprite.empty() || !Toaster) return;
    if (auto* picture = Toaster->GetComponent<eng::SpriteRenderer>()) picture->SetSprite(sprite);
}

void Stage1::TutorialShow() {
    if (TutorialView) TutorialView->SetActive(true);
    PlaySe("keyboard1");
}

void Stage1::TutorialClose() {
    if (TutorialView) TutorialView->SetActive(false);
    PlaySe("keyboard1");
}

}  // namespace soramine
