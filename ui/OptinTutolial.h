#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace eng {
class GameObject;
}

namespace soramine {

// The ad-consent window: its child "Button" completes the step once; its child "hands" (the
// pointing hand) slides up, pauses and starts again for as long as the window exists.
class OptinTutolial : public eng::Component {
    ENG_COMPONENT(OptinTutolial)
public:
    static constexpr float kHandTopY = -166;
    static constexpr float kSlideSeconds = 2;
    static constexpr float kPauseSeconds = 1;
    static constexpr float kHandStartX = 154, kHandStartY = -790;

    static void Describe(eng::ClassBuilder<OptinTutolial>& c) {
        c.Field("OptinWindowObj", &OptinTutolial::OptinWindowObj)
            .Field("TapEventObj", &OptinTutolial::TapEventObj)
            .Op("AnimationStart", &OptinTutolial::AnimationStart)
            .RoutineOp("HandsAnimation", &OptinTutolial::HandsAnimation);
    }

    eng::Ref<eng::GameObject> OptinWindowObj;
    eng::Ref<eng::GameObject> TapEventObj;
    bool isTapStart = false;
    bool isOptinTutolialComplete = false;

    void AnimationStart();
    eng::Routine HandsAnimation();

    void Start() override;
};

}  // namespace soramine
