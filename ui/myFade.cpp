/*
 * Fades an image by stepping a stored alpha once per update. Start copies the image's colour into
 * the component, and Update writes that copy back until the fade ends, so colour changes made
 * elsewhere in the meantime are overwritten. The result of StepFadeAlpha decides when to stop,
 * which callback to run and whether to destroy the object.
 */
#include "ui/myFade.h"

#include "engine/object/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "ui/FadeStep.h"

namespace soramine {

void myFade::Start() {
    if (eng::Image* image = GetComponent<eng::Image>()) {
        eng::Color c = image->color();
        red = c.r, green = c.g, blue = c.b, alfa = c.a;
    } else {
        log().Line("myFade: ", gameObject().name(), " has no image to fade");
    }
    ismyFadeEnd = false;
}

void myFade::Update(float dt) {
    if (!ismyFadeEnd) {
        eng::Image* image = GetComponent<eng::Image>();
        if (!image) {
            // Nothing to fade: end at once, and still go if the caller wanted the object gone.
            ismyFadeEnd = true;
            if (isFadeOut && isFinishDestroy) world().Destroy(&gameObject());
        } else {
            image->SetColor({red, green, blue, alfa});
            switch (StepFadeAlpha(isFadeOut, isFadeIn, speed, fadechain, alfa)) {
                case FadeStepResult::FadedOut:
                    // The end flag is set before the callback, which therefore sees a finished
                    // fade; destruction is requested only after the callback returns.
                    ismyFadeEnd = true;
                    if (onCompleteFadeOut) onCompleteFadeOut();
                    if (isFinishDestroy) world().Destroy(&gameObject());
                    break;
                case FadeStepResult::FadedIn:
                    ismyFadeEnd = true;
                    if (onCompleteFadeIn) onCompleteFadeIn();
                    break;
                case FadeStepResult::Running:
                    break;
            }
            // Passing the timeout only logs, once; the fade itself carries on.
            if (addTime >= static_cast<float>(timeout) && !istimeoutFlg) {
                istimeoutFlg = true;
                log().Write("タイムアウト");
            }
        }
    }
    addTime += dt;
}

}  // namespace soramine
