#pragma once

namespace eng {

// Easing curves: map linear progress t in [0, 1] to eased progress. Every curve gives exactly 0 at
// t <= 0 and exactly 1 at t >= 1, so a tween's last frame lands on its end value.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,  // the default for tweens
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,   // dips below 0 before rising
    OutBack,  // overshoots 1 before settling
};

float Eased(Ease ease, float t);

}  // namespace eng
