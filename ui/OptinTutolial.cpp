/*
 * Start wires the consent button, while the hand runs in a loop of two methods: AnimationStart
 * slides it up, and the end of the slide starts HandsAnimation, which pauses, puts the hand back
 * and calls AnimationStart again. Start does not begin that loop; a call to AnimationStart does.
 */
#include "ui/OptinTutolial.h"

#include "engine/object/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"

namespace soramine {

void OptinTutolial::Start() {
    eng::GameObject* buttonObject = gameObject().FindChild("Button");
    eng::Button* button = buttonObject ? buttonObject->GetComponent<eng::Button>() : nullptr;
    if (!button) {
        log().Line("OptinTutolial: ", gameObject().name(), " has no consent button");
        return;
    }
    eng::Ref<OptinTutolial> self(this);
    eng::Ref<eng::Button> consent(button);
    button->AddListener([self, consent] {
        if (OptinTutolial* window = self.get()) window->isOptinTutolialComplete = true;
        // One click only.
        if (eng::Button* b = consent.get()) b->SetEnabled(false);
    });
}

void OptinTutolial::AnimationStart() {
    eng::GameObject* hands = gameObject().FindChild("hands");
    // Without the hand no tween is made, so the loop ends here.
    if (!hands) return;
    eng::Ref<OptinTutolial> self(this);
    world().tweens().MoveLocalY(hands, kHandTopY, kSlideSeconds).OnComplete([self] {
        if (OptinTutolial* window = self.get())
            window->StartRoutine("HandsAnimation", window->HandsAnimation());
    });
}

eng::Routine OptinTutolial::HandsAnimation() {
    co_await eng::WaitSeconds(kPauseSeconds);
    if (eng::GameObject* hands = gameObject().FindChild("hands")) {
        // Put back before the next slide, which otherwise would have no way left to go from
        // kHandTopY.
        hands->transform().localPosition = {kHandStartX, kHandStartY, 0};
    }
    AnimationStart();
    isTapStart = true;
}

}  // namespace soramine
