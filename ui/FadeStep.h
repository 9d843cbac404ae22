#pragma once

namespace soramine {

// The opacity step shared by the per-frame fades (myFade, myFadeSprite, textmyFade).
enum class FadeStepResult { Running, FadedOut, FadedIn };

// One frame: fade-out lowers `alfa` by `speed` and ends at or below 0; otherwise fade-in raises
// it and ends at or above 1. Neither direction: nothing moves. At the end `alfa` is reset to the
// opposite bound unless `keepEnd`.
inline FadeStepResult StepFadeAlpha(bool fadeOut, bool fadeIn, float speed, bool keepEnd, float& alfa) {
    if (fadeOut) {
        alfa -= speed;
        if (alfa <= 0) {
            if (!keepEnd) alfa = 1;
            return FadeStepResult::FadedOut;
        }
    } else if (fadeIn) {
        alfa += speed;
        if (alfa >= 1) {
            if (!keepEnd) alfa = 0;
            return FadeStepResult::FadedIn;
        }
    }
    return FadeStepResult::Running;
}

}  // namespace soramine
