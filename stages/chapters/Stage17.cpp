/*
 * Takes the player from collecting four ink cartridges to a printed card. A cartridge used on the
 * printer raises its colour's flag, and InkCheck waits for all four before it swaps the panels and
 * tells the Printer object that its ink is in. The printer's success event then locks the bar and
 * the text area and starts PrintCard, which slides the card out and makes the text area tappable
 * again.
 */
#include "stages/chapters/Stage17.h"

#include "core/GameController.h"
#include "core/ItemController.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "stages/objects/living/Printer.h"

namespace soramine {

namespace {

constexpr int kHospitalRoom = 6;  // a sheet's LocationMove only; the chapter itself stays at home

void Hide(const eng::Ref<eng::GameObject>& object) {
    if (object) object->SetActive(false);
}

}  // namespace

void Stage17::Describe(eng::ClassBuilder<Stage17>& c) {
    c.Inherit<StageScript>()
        .Field("Panel1", &Stage17::Panel1)
        .Field("Panel2", &Stage17::Panel2)
        .Field("printer", &Stage17::printer)
        .Field("PrinterObj", &Stage17::PrinterObj)
        .Field("BlackInk_item", &Stage17::BlackInk_item)
        .Field("YellowInk_item", &Stage17::YellowInk_item)
        .Field("BlueInk_item", &Stage17::BlueInk_item)
        .Field("PinkInk_item", &Stage17::PinkInk_item)
        .Field("CardMask", &Stage17::CardMask)
        .Field("Print", &Stage17::Print)
        .Field("Check01_Obj", &Stage17::Check01_Obj)
        .Field("Check02_Obj", &Stage17::Check02_Obj)
        .Field("Check03_Obj", &Stage17::Check03_Obj)
        .Field("Check04_Obj", &Stage17::Check04_Obj)
        .Field("Check01_Obj2", &Stage17::Check01_Obj2)
        .Field("Check02_Obj2", &Stage17::Check02_Obj2)
        .Field("Check03_Obj2", &Stage17::Check03_Obj2)
        .Field("Check04_Obj2", &Stage17::Check04_Obj2)
        .Field("SerifArea", &Stage17::SerifArea)
        .Op("OnPointerDownMemoEvent", &Stage17::OnPointerDownMemoEvent)
        .Op("OnPointerDownInkuGetEvent", &Stage17::OnPointerDownInkuGetEvent)
        .Op("OnPointerDownPanelEvent", &Stage17::OnPointerDownPanelEvent)
        .Op("OnPointerDownPaneltouchiEvent", &Stage17::OnPointerDownPaneltouchiEvent)
        .Op("OnprinterSucess", &Stage17::OnprinterSucess)
        .RoutineOp("PrintCard", &Stage17::PrintCard);
}

Stage17::Stage17()
    : StageScript(
          StageShape{.music = "stage_sub2",
                     .clearScene = "Stage17_Mini1",
                     .locationMove = LocationMovePlan{.delay = 0.1f, .view = kHospitalRoom, .fade = true}}) {}

// ---------------------------------------------------------------- the manual and the inks

void Stage17::PickUp(eng::GameObject* obj, const std::string& label) {
    if (!obj || !itemcontroller) return;
    itemcontroller->ItemGet(obj);
    Serif(label);
}

void Stage17::OnPointerDownMemoEvent(eng::GameObject* obj) {
    PickUp(obj, "kitchen_memo入手");
    if (itemcontroller) itemcontroller->InitItem();
}

// The parent and the name are read before the pick-up, because a successful one leaves the object
// pending destruction. An object named "pink" would give the label "pink入手".
void Stage17::OnPointerDownInkuGetEvent(eng::GameObject* obj) {
    if (!obj) return;
    // The cartridge's place in the close-up goes with it; the label is built from its name.
    eng::GameObject* place = obj->parent();
    const std::string label = obj->name() + "入手";
    PickUp(obj, label);
    // A full bar leaves the cartridge where it lay: its place must stay, or the ink is lost.
    if (place && obj->destroyPending()) world().Destroy(place);
    if (itemcontroller) itemcontroller->InitItem();
}

// ---------------------------------------------------------------- the printer

void Stage17::OnPointerDownPanelEvent(eng::GameObject* obj) {
    if (itemcontroller && obj) itemcontroller->UpWindowOpen(obj);
    // Opening the panel again after the fourth ink repeats the swap. InkCheck sets fixed states
    // and toggles nothing, so the same panel results.
    InkCheck();
}

void Stage17::OnPointerDownPaneltouchiEvent(eng::GameObject* /*obj*/) {
    // One row per colour, with pointers to members so that a single loop can handle all four. The
    // colour's flag, bar item and two marks must belong together: a wrong pairing would hide
    // another slot's marks or leave a colour's flag unset.
    struct Slot {
        const char* cartridge;
        const char* label;
        bool Stage17::*done;
        eng::Ref<eng::GameObject> Stage17::*item;
        eng::Ref<eng::GameObject> Stage17::*mark;
        eng::Ref<eng::GameObject> Stage17::*mark2;
    };
    // The mark numbers do not follow the row order: 01 is blue, 02 yellow, 03 pink and 04 black.
    static constexpr Slot kSlots[] = {
        {"yellow", "黄色インクSuccess", &Stage17::YellowInkSuccess, &Stage17::YellowInk_item,
         &Stage17::Check02_Obj, &Stage17::Check02_Obj2},
        {"pink", "ピンクインクSuccess", &Stage17::PinkInkSuccess, &Stage17::PinkInk_item,
         &Stage17::Check03_Obj, &Stage17::Check03_Obj2},
        {"black", "黒インクSuccess", &Stage17::blackInkSuccess, &Stage17::BlackInk_item,
         &Stage17::Check04_Obj, &Stage17::Check04_Obj2},
        {"blue", "青インクSuccess", &Stage17::BlueInkSuccess, &Stage17::BlueInk_item, &Stage17::Check01_Obj,
         &Stage17::Check01_Obj2},
    };
    eng::GameObject* selected = SelectedItem();
    // With nothing selected, the empty-ink line is spoken only while at least one colour is still
    // missing.
    if (!selected) {
        if (!AllInksIn()) Serif("Allインク切れ");
        return;
    }
    for (const Slot& slot : kSlots) {
        // The whole name has to match. With "pink" selected, the first row is skipped and the
        // second sets PinkInkSuccess, hides both Check03 marks and leaves the loop.
        if (selected->name() != slot.cartridge) continue;
        PlaySe("decision28");
        Serif(slot.label);
        if (itemcontroller) {
            const eng::Ref<eng::GameObject>& item = this->*slot.item;
            // Prefers the bar item wired to this colour and falls back to the selected object when
            // that Ref is empty.
            itemcontroller->ItemUsed(item ? item.get() : selected);
        }
        Hide(this->*slot.mark);
        Hide(this->*slot.mark2);
        // Must be set before InkCheck below, which reads the flags; otherwise the fourth cartridge
        // would not light the panel.
        this->*slot.done = true;
        if (itemcontroller) itemcontroller->InitItem();
        InkCheck();
        return;
    }
    // Any other item does nothing.
}

// Does nothing until the last flag is set, so callers need not know which colour came last.
void Stage17::InkCheck() {
    if (!AllInksIn()) return;
    GameController::OnPointterEvent(world(), nullptr);
    Hide(Panel1);
    if (Panel2) Panel2->SetActive(true);
    if (printer) printer->isInkSucess = true;
}

void Stage17::SetSerifTappable(bool on) {
    if (!SerifArea) return;
    if (auto* button = SerifArea->GetComponent<eng::Button>()) button->SetInteractable(on);
}

void Stage17::OnprinterSucess() {
    if (CardMask) CardMask->SetActive(true);
    Hide(Panel2);
    PlaySe("decision28");
    Serif("印刷開始");
    if (itemcontroller) {
        itemcontroller->ItemAllInteractableNO();
        itemcontroller->UPWindowCloseBtnHide();
    }
    // Nothing in this chapter turns the text area back on except the end of PrintCard, so that
    // routine has to run to its end.
    SetSerifTappable(false);
    if (PrinterObj) {
        if (eng::GameObject* ready = PrinterObj->FindChild("panel02")) ready->SetActive(false);
        PrinterObj->SetActive(false);
    }
    StartRoutine("PrintCard", PrintCard());
}

// Waits 1 second, then slides for 3, so the closing line comes about 4 seconds after the start.
// The second wait uses the same constant as the slide; change them together or the line will come
// before the card stops or well after it.
eng::Routine Stage17::PrintCard() {
    co_await eng::WaitSeconds(kPrintWaitSeconds);
    if (CardMask) CardMask->SetActive(true);
    if (Print) {
        // The target is relative to where the card lies now: from (100, 50) it would go to (31,
        // -23), with z unchanged. A second run would move it by the same amount again.
        const eng::Vec3 from = Print->transform().localPosition;
        world().tweens().MoveLocal(Print.get(), {from.x + kPrintSlide.x, from.y + kPrintSlide.y, from.z},
                                   kPrintSlideSeconds);
    }
    co_await eng::WaitSeconds(kPrintSlideSeconds);
    Serif("印刷完了");
    SetSerifTappable(true);
}

}  // namespace soramine
