#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

// A horizontal slider over this object's box: a press or a drag puts the value where the finger
// is, in whole steps from minValue to maxValue, and moves `handle` (and stretches `fill` from the
// left edge) to match. `changed` is raised with each new value the player makes, not for SetValue.
class Slider : public Component, public PointerHandler {
    ENG_COMPONENT(Slider)
public:
    static void Describe(ClassBuilder<Slider>& c) {
        c.Field("handle", &Slider::handle_)
            .Field("fill", &Slider::fill_)
            .Field("minValue", &Slider::min_)
            .Field("maxValue", &Slider::max_)
            .Field("step", &Slider::step_)
            .Field("value", &Slider::value_)
            .Field("interactable", &Slider::interactable_);
    }

    PointerHandler* AsPointerHandler() override { return this; }
    bool HandlesDrag() const override { return true; }

    int value() const { return value_; }
    int minValue() const { return min_; }
    int maxValue() const { return max_; }
    int step() const { return step_; }
    // Clamped and rounded to a step; moves the handle; raises nothing.
    void SetValue(int value);
    // As the player would: by `steps` steps, raising `changed` when the value moves.
    void Nudge(int steps);

    Event<int> changed;

    void Start() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    int Snap(int value) const;
    void Take(float canvasX);
    void Place();

    Ref<GameObject> handle_;
    Ref<GameObject> fill_;
    int min_ = 0;
    int max_ = 100;
    int step_ = 1;
    int value_ = 0;
    bool interactable_ = true;
};

}  // namespace eng
