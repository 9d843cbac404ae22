/*
 * Fades a text label from a colour copied at Start, which Update writes back until StepFadeAlpha
 * reports an end. A finished fade-out may also destroy the object; a finished fade-in leaves it in
 * place.
 */
#include "ui/textmyFade.h"

#include "engine/object/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "ui/FadeStep.h"

namespace soramine {

void textmyFade::Start() {
    if (eng::Text* text = GetComponent<eng::Text>()) {
        eng::Color c = text->color();
        red = c.r, green = c.g, blue = c.b, alfa = c.a;
    } else {
        log().Line("textmyFade: ", gameObject().name(), " has no text to fade");
    }
    ismyFadeEnd = false;
}

void textmyFade::Update(float dt) {
    if (!ismyFadeEnd) {
        eng::Text* text = GetComponent<eng::Text>();
        if (!text) {
            // Ending here keeps a missing label from being looked up again on every update.
            ismyFadeEnd = true;
            if (isFadeOut && isFinishDestroy) world().Destroy(&gameObject());
        } else {
            text->SetColor({red, green, blue, alfa});
            FadeStepResult step = StepFadeAlpha(isFadeOut, isFadeIn, speed, false, alfa);
            if (step != FadeStepResult::Running) {
                ismyFadeEnd = true;
                if (step == FadeStepResult::FadedOut && isFinishDestroy) world().Destroy(&gameObject());
            }
            // addTime does not yet include this update's dt: with a timeout of 3, the message
            // waits for an update that begins with at least 3 accumulated.
            if (addTime >= static_cast<float>(timeout) && !istimeoutFlg) {
                istimeoutFlg = true;
                log().Write("タイムアウト");
            }
        }
    }
    addTime += dt;
}

}  // namespace soramine
