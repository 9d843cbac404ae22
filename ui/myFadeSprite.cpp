/*
 * Fades a SpriteRenderer from the colour it had at Start. Each Update writes the stored colour
 * first and then steps the alpha, so the picture shows the value from before that step. Once the
 * end flag is set, only addTime still changes.
 */
#include "ui/myFadeSprite.h"

#include "engine/object/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/SpriteRenderer.h"
#include "ui/FadeStep.h"

namespace soramine {

void myFadeSprite::Start() {
    if (eng::SpriteRenderer* sprite = GetComponent<eng::SpriteRenderer>()) {
        eng::Color c = sprite->color();
        red = c.r, green = c.g, blue = c.b, alfa = c.a;
    } else {
        log().Line("myFadeSprite: ", gameObject().name(), " has no picture to fade");
    }
    ismyFadeEnd = false;
}

void myFadeSprite::Update(float dt) {
    if (!ismyFadeEnd) {
        eng::SpriteRenderer* sprite = GetComponent<eng::SpriteRenderer>();
        if (!sprite) {
            // Without a renderer the fade ends at once, but a fade-out that should remove its
            // object still does so.
            ismyFadeEnd = true;
            if (isFadeOut && isFinishDestroy) world().Destroy(&gameObject());
        } else {
            sprite->SetColor({red, green, blue, alfa});
            // dt is not passed to the step, so the length of the fade depends on the number of
            // updates.
            FadeStepResult step = StepFadeAlpha(isFadeOut, isFadeIn, speed, false, alfa);
            if (step != FadeStepResult::Running) {
                ismyFadeEnd = true;
                if (step == FadeStepResult::FadedOut && isFinishDestroy) world().Destroy(&gameObject());
            }
            if (addTime >= static_cast<float>(timeout) && !istimeoutFlg) {
                istimeoutFlg = true;
                log().Write("タイムアウト");
            }
        }
    }
    addTime += dt;
}

}  // namespace soramine
