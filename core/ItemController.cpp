/*
 * Moves item icons between a hidden store, the five boxes and removal, and keeps the close-up
 * window in step with them. ItemGet reparents an icon into a free box, ItemUse advances that box's
 * flag pair on each call, and ItemUsed destroys the icon and resets the flags. ItemUse has
 * StatMake clear the other boxes' flags first, so a box resumes its cycle only while no other box
 * has been used. Opening a close-up switches the room's colliders and image targets off, and
 * UpWindowClose switches them on again. InitItem must run before ItemGet, because placement goes
 * through ItemBoxs.
 */
#include "core/ItemController.h"

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/MessageNames.h"
#include "core/ScreenController.h"
#include "core/StageLookup.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "scenario/SerifController.h"

namespace soramine {

namespace {

// A box is free when it holds no icon (one being removed this frame no longer counts).
bool IsFree(const eng::GameObject& box) {
    for (auto& child : box.children()) {
        // An icon marked for destruction is still a child for the rest of the frame; without this
        // test a pick-up right after ItemUsed would pass over the box just emptied.
        if (!child->destroyPending()) return false;
    }
    return true;
}

}  // namespace

// Messages reach an operation by the string given here, so a renamed method must keep its string.
// Run-time state (ItemBoxs, ItemFocusObj, the flag pairs, isItemWindowEnable) is not registered.
void ItemController::Describe(eng::ClassBuilder<ItemController>& c) {
    c.Field("Hiddenbox", &ItemController::Hiddenbox)
        .Field("gamecontroller", &ItemController::gamecontroller)
        .Field("screencontroller", &ItemController::screencontroller)
        .Field("serifcontroller", &ItemController::serifcontroller)
        .Field("itemFocusOnSprite", &ItemController::itemFocusOnSprite)
        .Field("itemFocusOffSprite", &ItemController::itemFocusOffSprite)
        .Field("box0", &ItemController::box0)
        .Field("box1", &ItemController::box1)
        .Field("box2", &ItemController::box2)
        .Field("box3", &ItemController::box3)
        .Field("box4", &ItemController::box4)
        .Field("isPhoneObject", &ItemController::isPhoneObject)
        .Field("PhoneUpWindow", &ItemController::PhoneUpWindow)
        .Field("isPcObject", &ItemController::isPcObject)
        .Field("PCUpWindow", &ItemController::PCUpWindow)
        .Field("UpWindow", &ItemController::UpWindow)
        .Op("InitItem", &ItemController::InitItem)
        .Op("ItemGet", &ItemController::ItemGet)
        .Op("ItemUse", &ItemController::ItemUse)
        .Op("StatMake", &ItemController::StatMake)
        .Op("ItemUsed", &ItemController::ItemUsed)
        .Op("UpWindowOpen", &ItemController::UpWindowOpen)
        .Op("UpWindowClose", &ItemController::UpWindowClose)
        .Op("InitUpWindow", &ItemController::InitUpWindow)
        .Op("UPWindowCloseBtnHide", &ItemController::UPWindowCloseBtnHide)
        .Op("UPWindowCloseBtnShow", &ItemController::UPWindowCloseBtnShow)
        .Op("ItemAllInteractableNO", &ItemController::ItemAllInteractableNO)
        .Op("ItemAllInteractableYES", &ItemController::ItemAllInteractableYES);
}

// InitItem finds the boxes by name, so the bar must exist in the scene by now. It does not touch
// isItemWindowEnable, which is why that is cleared separately.
void ItemController::Start() {
    InitItem();
    isItemWindowEnable = false;
}

// The length test comes first so that name[3] exists. "box3" gives 3; "box5" fails the digit range
// and "box10" the length.
int ItemController::BoxIndex(const eng::GameObject* box) {
    if (!box) return -1;
    const std::string& name = box->name();
    if (name.size() != 4 || !name.starts_with("box") || name[3] < '0' || name[3] > '4') return -1;
    return name[3] - '0';
}

// Boxes count from 0 but the flag members from 1, so index 0 gives isItem1_Stat. The pointer leads
// to the member itself, so writing through it changes the box's state.
ItemController::BoxStat* ItemController::StatOf(int index) {
    switch (index) {
        case 0:
            return &isItem1_Stat;
        case 1:
            return &isItem2_Stat;
        case 2:
            return &isItem3_Stat;
        case 3:
            return &isItem4_Stat;
        case 4:
            return &isItem5_Stat;
        default:
            return nullptr;
    }
}

// Prefers the box0 to box4 field and falls back to the object InitItem found; the result is null
// when neither is set, which SetFrame accepts.
eng::GameObject* ItemController::BoxField(int index) const {
    const eng::Ref<eng::GameObject>* fields[kBoxCount] = {&box0, &box1, &box2, &box3, &box4};
    if (index < 0 || index >= kBoxCount) return nullptr;
    if (*fields[index]) return fields[index]->get();
    return ItemBoxs[static_cast<std::size_t>(index)].get();
}

// A SpriteRenderer takes precedence over an Image; a box with neither keeps its look.
void ItemController::SetFrame(eng::GameObject* box, const std::string& sprite) {
    if (!box) return;
    if (auto* renderer = box->GetComponent<eng::SpriteRenderer>())
        renderer->SetSprite(sprite);
    else if (auto* image = box->GetComponent<eng::Image>())
        image->SetSprite(sprite);
}

void ItemController::AllFramesOff() {
    for (int i = 0; i < kBoxCount; ++i)
        SetFrame(BoxField(i), itemFocusOffSprite);
}

// The loop stays within 0 to 4, where StatOf never returns null, so the result is used untested.
void ItemController::ClearAllStats() {
    for (int i = 0; i < kBoxCount; ++i)
        *StatOf(i) = BoxStat{};
}

void ItemController::PlaySe(const std::string& name) {
    SoundManager::Instance(world()).playSE(name, 0);
}

// Resets frames, flags and selection only: icons already lying in the boxes stay there.
void ItemController::InitItem() {
    eng::GameObject* bar = FindChildOf(world(), "UI", "Itembox");
    for (int i = 0; i < kBoxCount; ++i) {
        // Without the bar every entry becomes empty, so ItemGet finds no place and leaves items in
        // the room.
        ItemBoxs[static_cast<std::size_t>(i)] = bar ? bar->FindChild("box" + std::to_string(i)) : nullptr;
    }
    for (auto& box : ItemBoxs)
        SetFrame(box.get(), itemFocusOffSprite);
    ClearAllStats();
    ItemFocusObj.reset();
}

// ---------------------------------------------------------------- pick-up and use

void ItemController::ItemGet(eng::GameObject* item) {
    if (!item) return;
    PlaySe("decision28");
    // One name ties three objects together: the room object, its icon in Hiddenbox and, with
    // "_item" added, its close-up.
    const std::string name = item->name();
    eng::GameObject* icon = Hiddenbox ? Hiddenbox->FindChild(name) : nullptr;
    if (screencontroller && screencontroller->isMoveBtnEnable) screencontroller->MoveBtnInit();
    bool placed = false;
    if (icon) {
        // Boxes are tried from 0 upwards: with box0 and box1 taken, the icon goes to box2.
        // SetParent takes it out of Hiddenbox, so a later search there no longer finds this icon.
        for (auto& box : ItemBoxs) {
            if (!box || !IsFree(*box)) continue;
            icon->SetParent(box.get());
            // The position is relative to the parent, so it is zeroed after the move to put the
            // icon at the box's origin.
            icon->transform().localPosition = eng::Vec3{0, 0, 0};
            placed = true;
            break;
        }
    }
    // Drops the registered window first, so that UpWindowClose sends it no Init unless it is
    // registered again. The close-up then opens even if the item found no box.
    if (gamecontroller) gamecontroller->WindowActiveObj.reset();
    OpenItemCloseUp(name);
    // Only an item that reached the bar leaves the room; otherwise it would be lost for good.
    if (placed) {
        world().Destroy(item);
    } else if (icon) {
        log().Line("ItemGet: the item bar is full, ", name, " stays in the room");
    } else {
        log().Line("ItemGet: no icon named ", name, " in Hiddenbox, it stays in the room");
    }
}

// Hides all children before showing the wanted ones, so no earlier close-up stays visible. An item
// without a close-up gets just the background and the close button. Without UpWindow nothing
// happens and the room keeps its taps.
void ItemController::OpenItemCloseUp(const std::string& itemName) {
    if (!UpWindow) return;
    UpWindow->SetActive(true);
    for (std::size_t i = 0; i < UpWindow->childCount(); ++i)
        UpWindow->child(i)->SetActive(false);
    if (eng::GameObject* bg = UpWindow->FindChild("bg")) bg->SetActive(true);
    if (eng::GameObject* close = UpWindow->FindChild("closebtn")) close->SetActive(true);
    isItemWindowEnable = true;
    if (screencontroller) {
        screencontroller->ScreenNowColliderOff();
        screencontroller->ScreenNowImageRayTargetOff();
    }
    if (eng::GameObject* closeUp = UpWindow->FindChild(itemName + "_item")) closeUp->SetActive(true);
}

// Keeps the pair of the given box, so ItemUse can read how far its cycle has come. An object that
// is not a box changes nothing.
void ItemController::StatMake(eng::GameObject* obj) {
    const int keep = BoxIndex(obj);
    if (keep < 0) return;
    for (int i = 0; i < kBoxCount; ++i) {
        if (i != keep) *StatOf(i) = BoxStat{};
    }
}

// Takes the icon, whose parent must be the box. The pair runs {false,false}, {true,false},
// {false,true} and back: three calls for the icon in box2 select, enlarge and deselect it. A call
// for box1 in between resets box2, whose next call selects again.
void ItemController::ItemUse(eng::GameObject* obj) {
    if (!obj) return;
    eng::GameObject* box = obj->parent();
    // Runs before the box check, so an icon outside the boxes still turns all frames off, while
    // flags and selection stay as they are.
    AllFramesOff();
    const int index = BoxIndex(box);
    if (index < 0) return;
    StatMake(box);
    BoxStat& stat = *StatOf(index);

    if (!stat[0] && !stat[1]) {  // select
        stat[0] = true;
        SetFrame(box, itemFocusOnSprite);
        ItemFocusObj = obj;
        return;
    }
    // ItemFocusObj is not touched here, so the item remains the selected one while enlarged.
    if (stat[0] && !stat[1]) {  // enlarge
        stat[0] = false;
        stat[1] = true;
        // In box 0 the phone flag is tested before the PC flag and wins if both are set. Both
        // branches return early, so the frame stays off and UpWindow is not used.
        if (index == 0 && isPhoneObject) {
            PlaySe("serif_tap2");
            if (PhoneUpWindow) {
                PhoneUpWindow->SetActive(true);
                world().tweens().MoveLocalY(PhoneUpWindow.get(), 0, 0.5f);
            }
            return;
        }
        if (index == 0 && isPcObject) {
            PlaySe("serif_tap2");
            if (PCUpWindow) {
                PCUpWindow->SetActive(true);
                // Stops the tap area from receiving pointer hits before the window starts to
                // slide.
                eng::GameObject* tapArea = PCUpWindow->FindChild("TapArea");
                if (auto* image = tapArea ? tapArea->GetComponent<eng::Image>() : nullptr)
                    image->SetRaycastTarget(false);
                world()
                    .tweens()
                    .MoveLocalY(PCUpWindow.get(), -170, 0.5f)
                    .OnComplete([self = eng::Ref<ItemController>(this)] {
                        // This runs when the slide ends, half a second later. The component may be
                        // gone by then, so the captured reference is tested before use.
                        if (self && self->gamecontroller)
                            self->world().SendMessage(self->gamecontroller->StageName, msg::PcviewSuccess);
                    });
            }
            return;
        }
        // The close must come before the open: it hides the previous close-up, but also switches
        // the room's colliders back on, which UpWindowOpen then undoes.
        UpWindowClose();
        SetFrame(box, itemFocusOnSprite);
        UpWindowOpen(UpWindow ? UpWindow->FindChild(obj->name() + "_item") : nullptr);
        // Comes after UpWindowClose, which closes a speech area that is showing and would
        // otherwise take this text away.
        if (gamecontroller) gamecontroller->SerifShow(obj->name() + "_アイテムアップ");
        return;
    }
    // deselect
    SetFrame(box, itemFocusOffSprite);
    stat = BoxStat{};
    ItemFocusObj.reset();
}

// Takes the bar icon, not the box. All boxes return to the unselected state, and the emptied box
// counts as free at once.
void ItemController::ItemUsed(eng::GameObject* obj) {
    if (!obj) return;
    PlaySe("decision28");
    SetFrame(obj->parent(), itemFocusOffSprite);
    ClearAllStats();
    // Another icon held as the selection is kept.
    if (ItemFocusObj == obj) ItemFocusObj.reset();
    world().Destroy(obj);
}

// ---------------------------------------------------------------- close-up window

void ItemController::UpWindowOpen(eng::GameObject* obj) {
    // Unlike OpenItemCloseUp, this hides no other child; ItemUse therefore calls UpWindowClose
    // first. A null object opens the window alone.
    if (screencontroller) {
        if (screencontroller->isMoveBtnEnable) screencontroller->MoveBtnInit();
        screencontroller->ScreenNowColliderOff();
        screencontroller->ScreenNowImageRayTargetOff();
    }
    isItemWindowEnable = true;
    if (UpWindow) UpWindow->SetActive(true);
    if (obj) obj->SetActive(true);
}

// Each step tests its own objects, so this also works with no window open; it still restores the
// room and plays the sound.
void ItemController::UpWindowClose() {
    if (gamecontroller && gamecontroller->WindowActiveObj) {
        // "Init" first, then the clear: an Init that registers the object again is undone.
        eng::Ref<eng::GameObject> open = gamecontroller->WindowActiveObj;
        if (open->activeInHierarchy() && !open->destroyPending()) world().Deliver(*open, msg::Init);
        // The controller is tested again because the Init just delivered may have run code that
        // changed it.
        if (gamecontroller) gamecontroller->WindowActiveObj.reset();
    }
    if (UpWindow) {
        // Leaves the background and close button active inside the hidden window, since
        // UpWindowOpen activates only the window and one child. This also undoes
        // UPWindowCloseBtnHide.
        for (std::size_t i = 0; i < UpWindow->childCount(); ++i)
            UpWindow->child(i)->SetActive(false);
        if (eng::GameObject* bg = UpWindow->FindChild("bg")) bg->SetActive(true);
        if (eng::GameObject* close = UpWindow->FindChild("closebtn")) close->SetActive(true);
    }
    isItemWindowEnable = false;
    if (UpWindow) UpWindow->SetActive(false);
    if (screencontroller && !screencontroller->isMoveBtnEnable) {
        log().Line("MoveBtnShow");
        screencontroller->MoveBtnLoad();
    }
    if (serifcontroller && serifcontroller->SerifArea && serifcontroller->SerifArea->activeSelf()) {
        serifcontroller->SerifAreaClose();
    }
    if (screencontroller) {
        screencontroller->ScreenNowColliderOn();
        screencontroller->ScreenNowImageRayTargetOn();
    }
    PlaySe("keyboard1");
}

// Clears the flag alone; the window and the room's taps are not touched.
void ItemController::InitUpWindow() {
    isItemWindowEnable = false;
}

void ItemController::UPWindowCloseBtnHide() {
    if (eng::GameObject* close = UpWindow ? UpWindow->FindChild("closebtn") : nullptr)
        close->SetActive(false);
}

void ItemController::UPWindowCloseBtnShow() {
    if (eng::GameObject* close = UpWindow ? UpWindow->FindChild("closebtn") : nullptr) close->SetActive(true);
}

// Reaches only icons lying in a box now; one picked up later keeps the state its button had.
void ItemController::SetAllIconsInteractable(bool on) {
    for (auto& box : ItemBoxs) {
        if (!box) continue;
        for (auto& icon : box->children()) {
            if (auto* button = icon->GetComponent<eng::Button>()) button->SetInteractable(on);
        }
    }
}

void ItemController::ItemAllInteractableNO() {
    SetAllIconsInteractable(false);
}

void ItemController::ItemAllInteractableYES() {
    SetAllIconsInteractable(true);
}

}  // namespace soramine
