#include "platform/sdl/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/render/SceneDrawer.h"
#include "engine/scene/LayoutError.h"
#include "engine/scene/World.h"
#include "platform/sdl/SdlWindow.h"

namespace eng {

int WindowRunner::Run(World& world, SdlWindow& window, const Config& config) {
    using SteadyClock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    constexpr double kLongestStep = 0.1;  // after a stall (a dragged window), do not leap ahead
    auto last = SteadyClock::now();
    bool shot = false;
    int status = 0;
    DrawList list;
    // Replies come when they come; the player's time does not stop for them.
    world.SetRealTime(true);
    bool background = false;
    while (window.PumpEvents(world.input())) {
        auto frameStart = SteadyClock::now();
        if (window.inBackground() != background) {
            background = window.inBackground();
            if (config.backgroundChanged) config.backgroundChanged(world, background);
        }
        double dt = std::clamp(std::chrono::duration<double>(frameStart - last).count(), 0.0, kLongestStep);
        last = frameStart;
        try {
            world.Step(static_cast<float>(dt));
        } catch (const LayoutError& e) {
            std::fprintf(stderr, "soramine: %s\n", e.what());
            return 1;
        }
        if (config.afterFrame) config.afterFrame(world);
        if (!shot && config.screenshotAt && world.clock().time() + 1e-9 >= *config.screenshotAt) {
            shot = true;
            if (config.takeScreenshot && !config.takeScreenshot(world)) status = 1;
        }
        if (config.quitAfter && world.clock().time() + 1e-9 >= *config.quitAfter) break;
        list.Clear();
        SceneDrawer::Draw(world, list);
        window.Present(list);
        window.WaitUntil(frameStart + kFrame);
    }
    return status;
}

}  // namespace eng
