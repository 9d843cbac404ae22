/*
 * Turns pointer events into clicks and keeps the target image's tint in step with the button's
 * state. Presses and releases count fingers in pressCount_, and ApplyTint picks the tint from that
 * count and interactable_.
 */
#include "engine/ui/Button.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"

namespace eng {

void Button::SetInteractable(bool on) {
    interactable_ = on;
    ApplyTint();
}

void Button::AddListener(std::function<void()> listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void Button::RemoveAllListeners() {
    listeners_.clear();
}

void Button::Click() {
    // Listeners often rebind buttons (clear, then add); this click runs the set it started with.
    auto bindings = onClick_;
    auto listeners = listeners_;
    for (auto& binding : bindings)
        binding.Invoke();
    for (auto& listener : listeners)
        listener();
}

void Button::Start() {
    ApplyTint();
}

void Button::OnDisable() {
    // A disabled button is not sent the release, so without this it would still count as pressed
    // when enabled again.
    pressCount_ = 0;
    ApplyTint();
}

void Button::OnPointerDown(const PointerEvent&) {
    ++pressCount_;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
    // A release that arrives after OnDisable cleared the count must not take it to -1.
    if (pressCount_ > 0) --pressCount_;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable_) Click();
}

Image* Button::TargetImage() const {
    GameObject* target = targetGraphic_ ? targetGraphic_.get() : &gameObject();
    return target ? target->GetComponent<Image>() : nullptr;
}

void Button::ApplyTint() {
    Image* image = TargetImage();
    if (!image) return;
    // Tested first, so a held button that is not interactable shows the disabled tint.
    if (!interactable_)
        image->SetStateTint(disabledTint_);
    else if (pressCount_ > 0)
        image->SetStateTint(pressedTint_);
    else
        image->SetStateTint(kWhite);
}

}  // namespace eng
