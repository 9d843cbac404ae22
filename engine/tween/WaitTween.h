#pragma once

#include "engine/time/Routine.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

// co_await WaitTween(handle): resumes on the first frame after the tween has completed, been
// killed or lost its target (at the earliest the next frame).
inline auto WaitTween(TweenHandle tween) {
    auto over = [tween] { return !tween.IsActive(); };
    return WaitUntil(over);
}

}  // namespace eng
