/*
 * Start copies the graphic's colour into red, green, blue and alfa, and Update works from that
 * copy: each frame it writes the copy to the graphic, then lets StepFadeAlpha move alfa for the
 * next one. A finished step or a missing graphic sets ismyFadeEnd, which stops the fading and
 * makes the component idle. With neither direction flag set, the same colour is written again each
 * frame and the fade stays unfinished.
 */
#pragma once

#include <string_view>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/scene/World.h"
#include "ui/FadeStep.h"

namespace soramine {

// The per-frame fade of myFade for any graphic with color()/SetColor() (a picture renderer, a
// text label), without callbacks. `speed` is the opacity step per frame.
template <class Graphic>
class ColorFade : public eng::Component {
public:
    static void Describe(eng::ClassBuilder<ColorFade>& c) {
        c.Field("isFadeOut", &ColorFade::isFadeOut)
            .Field("isFadeIn", &ColorFade::isFadeIn)
            .Field("isFinishDestroy", &ColorFade::isFinishDestroy)
            .Field("timeout", &ColorFade::timeout);
    }

    bool isFadeOut = false;
    bool isFadeIn = false;
    bool isFinishDestroy = false;
    float red = 1, green = 1, blue = 1, alfa = 1;
    bool ismyFadeEnd = false;
    float addTime = 0;
    int timeout = 3;
    bool istimeoutFlg = false;
    float speed = 0.01f;

    void Start() override {
        if (Graphic* graphic = GetComponent<Graphic>()) {
            eng::Color c = graphic->color();
            red = c.r, green = c.g, blue = c.b, alfa = c.a;
        } else {
            log().Line(className(), ": ", gameObject().name(), " has nothing to fade");
        }
        ismyFadeEnd = false;
    }

    // After its fade only the clock it no longer reads runs on.
    bool IsIdle() const override { return ismyFadeEnd; }

    void Update(float dt) override {
        if (!ismyFadeEnd) {
            Graphic* graphic = GetComponent<Graphic>();
            if (!graphic) {
                // With nothing to fade, the fade counts as done at once, so an object meant to
                // vanish after its fade-out still goes.
                ismyFadeEnd = true;
                if (isFadeOut && isFinishDestroy) world().Destroy(&gameObject());
            } else {
                // Written before the step, so the value that ends the fade, and its reset to the
                // opposite bound, stay off the graphic: a fade-out from 0.5 with speed 0.25 shows
                // 0.5, then 0.25, and ends there.
                graphic->SetColor({red, green, blue, alfa});
                FadeStepResult step = StepFadeAlpha(isFadeOut, isFadeIn, speed, false, alfa);
                if (step != FadeStepResult::Running) {
                    ismyFadeEnd = true;
                    if (step == FadeStepResult::FadedOut && isFinishDestroy) world().Destroy(&gameObject());
                }
                // Passing the time-out is only logged, once; the fade itself goes on.
                if (addTime >= static_cast<float>(timeout) && !istimeoutFlg) {
                    istimeoutFlg = true;
                    log().Write("タイムアウト");
                }
            }
        }
        addTime += dt;
    }
};

}  // namespace soramine
