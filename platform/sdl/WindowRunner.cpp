#include "platform/sdl/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "engine/log/Log.h"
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
    double slept = 0;  // seconds the loop chose to sleep before this frame
    std::string_view reason;
    while (window.PumpEvents(world.input())) {
        auto frameStart = SteadyClock::now();
        if (window.inBackground() != background) {
            background = window.inBackground();
            if (config.backgroundChanged) config.backgroundChanged(world, background);
        }
        // A sleep chosen because nothing was running is time the game lets pass; a stall is not.
        double dt =
            std::clamp(std::chrono::duration<double>(frameStart - last).count(), 0.0, kLongestStep + slept);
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

        const double now = world.clock().time();
        double wake = window.wantsRedraw() ? now : world.NextChangeAt();
        if (config.quitAfter) wake = std::min(wake, *config.quitAfter);
        if (!shot && config.screenshotAt) wake = std::min(wake, *config.screenshotAt);
        const std::string_view why = wake > now ? std::string_view("idle") : world.AwakeReason();
        if (why != reason && why != "input") {
            reason = why;
            world.log().Line("window loop: ", why.empty() ? "a redraw" : why);
        }
        if (wake <= now + 1e-9) {
            window.WaitUntil(frameStart + kFrame);
            slept = 0;
            continue;
        }
        // Nothing runs every frame: sleep until input comes or the next timed wait is due.
        std::optional<SteadyClock::time_point> deadline;
        if (std::isfinite(wake)) {
            deadline = std::max(frameStart + kFrame,
                                SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                         std::chrono::duration<double>(wake - now)));
        }
        window.WaitUntil(frameStart + kFrame);  // never faster than the frame rate
        window.WaitForEvent(deadline);
        slept = std::chrono::duration<double>(SteadyClock::now() - frameStart).count();
    }
    return status;
}

}  // namespace eng
