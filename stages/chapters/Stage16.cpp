/*
 * Runs a room with two independent tasks, wiping stains off a wall and washing a vase, which may
 * be finished in either order. The tap handlers decide what to do from the name of the item
 * selected in the bar, so the dry cloth or dirty vase has to be selected when the washing event
 * arrives. Washing removes the old bar item and hands its replacement to the item controller after
 * a short wait. Each task raises its own flag and calls ClearCheck, which closes the room once
 * both flags are set.
 */
#include "stages/chapters/Stage16.h"

#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/scene/World.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "ui/myFade.h"

namespace soramine {

namespace {

constexpr int kHospitalRoom = 6;

// Switches only the renderer, so the object itself stays active and can be shown again later. A
// missing object or renderer is passed over.
void ShowPicture(eng::GameObject* object, bool show) {
    if (!object) return;
    if (auto* picture = object->GetComponent<eng::SpriteRenderer>()) picture->SetEnabled(show);
}

}  // namespace

void Stage16::Describe(eng::ClassBuilder<Stage16>& c) {
    c.Inherit<StageScript>()
        .Field("Flower01_Obj", &Stage16::Flower01_Obj)
        .Field("Flower02Sprite", &Stage16::Flower02Sprite)
        .Field("Flower", &Stage16::Flower)
        .Field("Flower2", &Stage16::Flower2)
        .Field("Flower1_item", &Stage16::Flower1_item)
        .Field("Flower2_item", &Stage16::Flower2_item)
        .Field("Cloth_item1", &Stage16::Cloth_item1)
        .Field("ClothObj", &Stage16::ClothObj)
        .Field("Cloth2Obj", &Stage16::Cloth2Obj)
        .Op("OnPointerDowngetFlower1Event", &Stage16::OnPointerDowngetFlower1Event)
        .Op("OnPointerDownFlowerBaseEvent", &Stage16::OnPointerDownFlowerBaseEvent)
        .Op("OnPointerDownWashOnEvent", &Stage16::OnPointerDownWashOnEvent)
        .Op("OnPointerDownWallEvent", &Stage16::OnPointerDownWallEvent)
        .Op("GetCloth", &Stage16::GetCloth)
        .RoutineOp("PickUpLater", &Stage16::PickUpLater);
}

Stage16::Stage16()
    : StageScript(StageShape{.music = "stage_sub",
                             .clearScene = "Stage16_Mini1",
                             .locationMove = LocationMovePlan{.delay = 0.1f, .view = kHospitalRoom},
                             .locationMoveAtStart = true}) {}

void Stage16::GetCloth() {
    if (gamecontroller) gamecontroller->OnPointterEvent(ClothObj.get());
    // Once taken the cloth is no longer in the room.
    if (!ClothObj || !itemcontroller) return;
    itemcontroller->ItemGet(ClothObj.get());
    Serif("水布巾入手");
}

// Pairs each washable item with what comes back: "flower17_1" leads to Flower2 and "cloth" to
// Cloth2Obj. Any other selection, or none, falls through without a line.
void Stage16::OnPointerDownWashOnEvent(eng::GameObject* /*obj*/) {
    const std::string selected = SelectedItemName();
    if (selected == "flower17_1") {
        RemoveFromBar(Flower1_item);
        Serif("花瓶清掃");
        StartRoutine("PickUpLater", PickUpLater(Flower2));
    } else if (selected == "cloth") {
        RemoveFromBar(Cloth_item1);
        Serif("水布巾入手");
        StartRoutine("PickUpLater", PickUpLater(Cloth2Obj));
    }
}

// Takes the Ref by value because the coroutine outlives the call that started it and needs its own
// copy across the wait. The item is tested after the wait, not before it, since it may have gone
// in the meantime.
eng::Routine Stage16::PickUpLater(eng::Ref<eng::GameObject> item) {
    co_await eng::WaitSeconds(kPickUpDelay);
    if (item && itemcontroller) itemcontroller->ItemGet(item.get());
}

// Only "cloth2" wipes. The dry cloth gets its own line, and any other selection, including none,
// gets the line for having no cloth. The wet cloth is not removed here, so one cloth serves for
// all the stains.
void Stage16::OnPointerDownWallEvent(eng::GameObject* obj) {
    if (gamecontroller) gamecontroller->OnPointterEvent(obj);
    const std::string selected = SelectedItemName();
    if (selected == "cloth") {
        Serif("布巾濡れてない");
        return;
    }
    if (selected != "cloth2") {
        Serif("布巾なし壁");
        return;
    }
    // A stain already queued for destruction must not be counted a second time.
    if (!obj || obj->destroyPending()) return;
    if (auto* picture = obj->GetComponent<eng::SpriteRenderer>()) picture->SetSprite("");
    // The stain object lives on until its sparkle has faded. With the collider still on, another
    // tap in that time would start a second fade and could count the same stain twice.
    if (auto* collider = obj->GetComponent<eng::BoxCollider2D>()) collider->SetEnabled(false);
    PlaySe("kirari");
    eng::GameObject* shine = obj->FindChild("shine");
    if (!shine || !shine->GetComponent<eng::Image>()) {
        // Without a sparkle to fade the stain still counts, or the room could never be cleaned.
        StainWiped(obj);
        return;
    }
    shine->SetActive(true);
    auto* fade = shine->AddComponent<myFade>();
    fade->isFadeOut = true;
    fade->speed = kShineFadeSpeed;
    // Runs when the fade ends, long after this handler has returned, so it holds Refs instead of
    // raw pointers and counts nothing if the stage or the stain is gone.
    fade->onCompleteFadeOut = [self = eng::Ref<Stage16>(this), stain = eng::Ref<eng::GameObject>(obj)] {
        if (self && stain) self->StainWiped(stain.get());
    };
}

// The third stain takes wallcnt from 2 to 3, which equals kStains and sets isAllWall; the first
// two calls stop at the comparison. Each stain must therefore arrive here exactly once.
void Stage16::StainWiped(eng::GameObject* stain) {
    world().Destroy(stain);
    ++wallcnt;
    if (wallcnt != kStains) return;
    isAllWall = true;
    ClearCheck();
}

void Stage16::OnPointerDowngetFlower1Event(eng::GameObject* obj) {
    if (!obj || !itemcontroller) return;
    itemcontroller->ItemGet(obj);
    Serif("汚れた花瓶入手");
    // The spot is hidden, not destroyed, because OnPointerDownFlowerBaseEvent reuses it for the
    // clean vase.
    ShowPicture(Flower01_Obj.get(), false);
}

void Stage16::OnPointerDownFlowerBaseEvent() {
    const std::string selected = SelectedItemName();
    if (selected.empty()) return;
    if (selected != "flower17_2") {
        Serif("花瓶場所");
        return;
    }
    PlaySe("decision28");
    Serif("花瓶セット");
    if (Flower01_Obj) {
        if (auto* picture = Flower01_Obj->GetComponent<eng::SpriteRenderer>())
            picture->SetSprite(Flower02Sprite);
        ShowPicture(Flower01_Obj.get(), true);
    }
    if (Flower && itemcontroller) {
        itemcontroller->UpWindowOpen(Flower.get());
        // The close-up has a child with the same name as the bar item, which shows the vase
        // standing in place.
        if (eng::GameObject* set = Flower->FindChild("flower17_2")) set->SetActive(true);
    }
    RemoveFromBar(Flower2_item);
    isKabinClear = true;
    ClearCheck();
}

// InitItem runs even when the Ref is empty, so the bar is reset in either case.
void Stage16::RemoveFromBar(eng::Ref<eng::GameObject>& item) {
    if (item) world().Destroy(item.get());
    if (itemcontroller) itemcontroller->InitItem();
}

// Called after each task. If the third stain goes first, isKabinClear is still false and the call
// returns; setting the vase then passes both tests.
void Stage16::ClearCheck() {
    if (!isAllWall || !isKabinClear) return;
    Serif("掃除終了");
    if (itemcontroller) {
        itemcontroller->ItemAllInteractableNO();
        itemcontroller->UPWindowCloseBtnHide();
    }
    if (ScreenController* screen = Screen(); screen && screen->blocker) screen->blocker->SetActive(true);
}

}  // namespace soramine
