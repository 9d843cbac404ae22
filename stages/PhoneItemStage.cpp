/*
 * Answers taps on the phone item and slides its screen in and out. ItemUse steps through a cycle
 * held in isItem1_Stat, and its second step lowers PhoneUpWindow. Closing goes through
 * PhoneUpWindowClose and SendPhoneScreenAway, which leave that cycle untouched, so the first tap
 * after a close takes the resetting branch.
 */
#include "stages/PhoneItemStage.h"

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace soramine {

void PhoneItemStage::Describe(eng::ClassBuilder<PhoneItemStage>& c) {
    c.Inherit<StageScript>()
        .Field("box0", &PhoneItemStage::box0)
        .Field("itemFocusOnSprite", &PhoneItemStage::itemFocusOnSprite)
        .Field("itemFocusOffSprite", &PhoneItemStage::itemFocusOffSprite)
        .Field("PhoneUpWindow", &PhoneItemStage::PhoneUpWindow)
        .Op("ItemUse", &PhoneItemStage::ItemUse)
        .Op("PhoneUpWindowClose", &PhoneItemStage::PhoneUpWindowClose);
}

void PhoneItemStage::SetFrame(const std::string& sprite) {
    if (!box0) return;
    if (auto* image = box0->GetComponent<eng::Image>()) image->SetSprite(sprite);
}

// The pair [selected, opened] goes from {false, false} to {true, false}, then {false, true}, then
// back to {false, false}. ItemFocusObj is set on the first tap and kept until the third.
void PhoneItemStage::ItemUse(eng::GameObject* obj) {
    SetFrame(itemFocusOffSprite);
    // Bound by reference, so the assignments below change the member itself.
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
        OnPhoneScreenOpen();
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

void PhoneItemStage::PhoneUpWindowClose() {
    OnPhoneScreenClose();
    SendPhoneScreenAway({});
}

void PhoneItemStage::SendPhoneScreenAway(std::function<void()> whenGone) {
    // Without a window there is no tween to wait for, so the follow-up runs at once.
    if (!PhoneUpWindow) {
        if (whenGone) whenGone();
        return;
    }
    world()
        .tweens()
        .MoveLocalY(PhoneUpWindow.get(), kWindowAwayY, kWindowSeconds)
        .OnComplete(
            [window = PhoneUpWindow, self = eng::Ref<PhoneItemStage>(this), whenGone = std::move(whenGone)] {
                // The window is switched off only after the slide ends, so it stays visible on its
                // way out. Both references are tested because either object may be gone by then.
                if (window) window->SetActive(false);
                if (self && whenGone) whenGone();
            });
}

}  // namespace soramine
