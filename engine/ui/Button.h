#pragma once

#include <functional>
#include <vector>

#include "engine/object/Binding.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class Image;

// A clickable control. A click runs the layout's `onClick` bindings (persistent), then the
// listeners added at run time. A button that is not interactable takes the press and does
// nothing with it. While pressed, and while not interactable, its target image is tinted.
class Button : public Component, public PointerHandler {
    ENG_COMPONENT(Button)
public:
    static void Describe(ClassBuilder<Button>& c) {
        c.Field("interactable", &Button::interactable_)
            .Field("onClick", &Button::onClick_)
            .Field("targetGraphic", &Button::targetGraphic_)
            .Field("pressedTint", &Button::pressedTint_)
            .Field("disabledTint", &Button::disabledTint_)
            .Op("Click", &Button::Click);
    }

    PointerHandler* AsPointerHandler() override { return this; }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);

    // Run-time listeners; RemoveAllListeners leaves the layout's bindings alone.
    void AddListener(std::function<void()> listener);
    void RemoveAllListeners();
    std::size_t listenerCount() const { return listeners_.size(); }
    const std::vector<Binding>& persistentListeners() const { return onClick_; }

    // Runs every listener now, as a click would (scripts, tests); ignores `interactable`.
    void Click();

    bool isPressed() const { return pressCount_ > 0; }

    void Start() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    Image* TargetImage() const;
    void ApplyTint();

    bool interactable_ = true;
    std::vector<Binding> onClick_;
    Ref<GameObject> targetGraphic_;  // empty: the Image on this object
    Color pressedTint_ = kWhite;
    Color disabledTint_ = kWhite;
    std::vector<std::function<void()>> listeners_;
    int pressCount_ = 0;  // fingers holding it
};

}  // namespace eng
