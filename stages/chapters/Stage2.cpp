/*
 * Joins two photo halves into one picture and then handles the bicycle lock. Each pick-up raises a
 * flag, and whichever comes second fades in the tutorial view. Using either half on the other's
 * close-up destroys the separate pieces and delivers the whole photo a moment later. The sheet's
 * room changes are flags as well, acted on by the triggers set in the constructor.
 */
#include "stages/chapters/Stage2.h"

#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "ui/myFade.h"

namespace soramine {

namespace {

constexpr float kTutorialFadeSpeed = 0.05f;
constexpr int kLivingRoom = 0;
constexpr int kBicycleParking = 5;

}  // namespace

void Stage2::Describe(eng::ClassBuilder<Stage2>& c) {
    c.Inherit<StageScript>()
        .Field("SC03_Wall", &Stage2::SC03_Wall)
        .Field("WallPhoto", &Stage2::WallPhoto)
        .Field("CloseBtn", &Stage2::CloseBtn)
        .Field("Lockkeys", &Stage2::Lockkeys)
        .Field("SC06_Key", &Stage2::SC06_Key)
        .Field("Photo1", &Stage2::Photo1)
        .Field("Photo2", &Stage2::Photo2)
        .Field("Photo1Item", &Stage2::Photo1Item)
        .Field("Photo2Item", &Stage2::Photo2Item)
        .Field("GouseiPhotoItem", &Stage2::GouseiPhotoItem)
        .Field("TutoroalView", &Stage2::TutoroalView)
        .Field("TutoroalViewClose", &Stage2::TutoroalViewClose)
        .Op("OnPointerDownFreezerPhotoEvent", &Stage2::OnPointerDownFreezerPhotoEvent)
        .Op("OnPointerDownWallPhotoEvent", &Stage2::OnPointerDownWallPhotoEvent)
        .Op("OnKeyDownEvent", &Stage2::OnKeyDownEvent)
        .Op("OnKeyClearEvent", &Stage2::OnKeyClearEvent)
        .Op("Room_move", &Stage2::Room_move)
        .Op("Send_Jite", &Stage2::Send_Jite)
        .Op("PhotoGousei1", &Stage2::PhotoGousei1)
        .Op("PhotoGousei2", &Stage2::PhotoGousei2)
        .Op("TutorialClose", &Stage2::TutorialClose);
}

Stage2::Stage2() : StageScript(StageShape{.music = "stage_sub2", .clearScene = "Stage2_Mini1"}) {
    // Waits for the block to end, then closes the close-up window before moving to the living room
    // and calling for the move buttons.
    OnTrigger(TriggerAt::BlockEnd, isRoom_move, [this] {
        if (itemcontroller) itemcontroller->UpWindowClose();
        if (ScreenController* screen = Screen()) screen->ScreenMove(kLivingRoom);
        if (gamecontroller) gamecontroller->MoveBtnparentActive();
    });
    // This move waits for the next row instead of the block's end, and ToTheBicycle adds another
    // 0.2 seconds.
    OnTrigger(TriggerAt::NextRow, isJitenMove, [this] { StartRoutine("JitenMove", ToTheBicycle()); });
}

void Stage2::OnStageStart() {
    if (TutoroalView) TutoroalView->SetActive(false);
}

// ---------------------------------------------------------------- the two photos

void Stage2::OnPointerDownFreezerPhotoEvent(eng::GameObject* obj) {
    if (!obj || !itemcontroller) return;
    itemcontroller->ItemGet(obj);
    Serif("冷蔵庫の写真_入手");
    isPhoto2_get = true;
    PhotoChack();
}

void Stage2::OnPointerDownWallPhotoEvent(eng::GameObject* obj) {
    if (!obj || !itemcontroller) return;
    itemcontroller->ItemGet(obj);
    Serif("玄関の写真_入手");
    // Both the photo on the wall and its close-up go, so neither can be used to take it again.
    if (SC03_Wall) world().Destroy(SC03_Wall.get());
    if (WallPhoto) world().Destroy(WallPhoto.get());
    isPhoto1_get = true;
    PhotoChack();
}

// Both pick-up handlers call this, so the photos can be found in either order. The first call
// returns because the other flag is still false.
void Stage2::PhotoChack() {
    if (!isPhoto1_get || !isPhoto2_get || !TutoroalView) return;
    TutoroalView->SetActive(true);
    // The close button stays hidden until the fade has finished, so the view cannot be closed with
    // it halfway through. The callback holds a Ref because it runs after this method has returned.
    if (TutoroalViewClose) TutoroalViewClose->SetActive(false);
    auto* fade = TutoroalView->AddComponent<myFade>();
    fade->speed = kTutorialFadeSpeed;
    fade->isFadeIn = true;
    fade->onCompleteFadeIn = [self = eng::Ref<Stage2>(this)] {
        if (self && self->TutoroalViewClose) self->TutoroalViewClose->SetActive(true);
    };
}

void Stage2::TutorialClose() {
    if (TutoroalView) TutoroalView->SetActive(false);
}

// The arguments are crossed on purpose: on the close-up of one photo, the other photo has to be
// selected.
void Stage2::PhotoGousei1() {
    CombineWhenSelected(Photo2);
}

void Stage2::PhotoGousei2() {
    CombineWhenSelected(Photo1);
}

// Compares names, not objects: a selected item "a" matches only a close-up named "a_item".
// Renaming either one without the other stops the photos from combining.
void Stage2::CombineWhenSelected(const eng::Ref<eng::GameObject>& expected) {
    const std::string selected = SelectedItemName();
    if (selected.empty() || !expected || selected + "_item" != expected->name()) return;
    PhotoGouseiGet();
}

// Removes both close-ups and both bar items, whichever photo was used on which. Refs that are
// already empty are skipped.
void Stage2::PhotoGouseiGet() {
    for (const eng::Ref<eng::GameObject>* piece : {&Photo1, &Photo2, &Photo1Item, &Photo2Item}) {
        if (*piece) world().Destroy(piece->get());
    }
    if (itemcontroller) itemcontroller->InitItem();
    StartRoutine("PickUpWholePhoto", PickUpWholePhoto());
    Serif("合成写真_入手");
}

eng::Routine Stage2::ToTheBicycle() {
    co_await eng::WaitSeconds(0.2);
    if (ScreenController* screen = Screen()) screen->ScreenMove(kBicycleParking);
}

eng::Routine Stage2::PickUpWholePhoto() {
    co_await eng::WaitSeconds(0.1);
    // Checked after the wait, since either may have gone by then.
    if (itemcontroller && GouseiPhotoItem) itemcontroller->ItemGet(GouseiPhotoItem.get());
}

// ---------------------------------------------------------------- the bicycle lock

void Stage2::OnKeyDownEvent(eng::GameObject* obj) {
    if (itemcontroller) itemcontroller->UpWindowOpen(obj);
    // The first tap only speaks the line and hides the close button. The wheels start taking taps
    // from the second one, when the loop below switches on each wheel's image; later taps switch
    // them on again with no further change.
    if (isFirsttap) {
        if (CloseBtn) CloseBtn->SetActive(false);
        Serif("自転車の鍵");
        isFirsttap = false;
        return;
    }
    for (const auto& wheel : Lockkeys) {
        if (!wheel) continue;
        if (auto* image = wheel->GetComponent<eng::Image>()) image->SetRaycastTarget(true);
    }
}

void Stage2::OnKeyClearEvent() {
    if (gamecontroller) gamecontroller->EscapeStageClearEvent();
    Serif("自転車解錠");
    if (SC06_Key) SC06_Key->SetActive(false);
}

}  // namespace soramine
