#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace tweentest {

inline constexpr float kStep = 1.0f / 60.0f;

// A real world stepped at the fixed 1/60 s, and objects to animate.
struct TweenFixture : ::testing::Test {
    eng::World world;
    eng::TweenManager& tweens = world.tweens();

    eng::GameObject& Make(std::string name = "Target") { return world.CreateObject(std::move(name)); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kStep);
    }

    // Steps until the tween is no longer active; the number of frames that took, or -1 past `limit`.
    int FramesUntilDone(const eng::TweenHandle& tween, int limit = 10000) {
        for (int i = 1; i <= limit; ++i) {
            world.Step(kStep);
            if (!tween.IsActive()) return i;
        }
        return -1;
    }
};

}  // namespace tweentest
