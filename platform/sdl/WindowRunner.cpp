#include "platform/sdl/WindowRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/log/Log.h"
#include "engine/net/MainThreadDispatcher.h"
#include "engine/render/SceneDrawer.h"
#include "engine/scene/LayoutError.h"
#include "engine/scene/World.h"
#include "platform/sdl/SdlWindow.h"

namespace eng {

namespace {

constexpr auto kFrame = std::chrono::microseconds(16667);
constexpr double kLongestStep = 0.1;  // after a stall (a dragged window), do not leap ahead

}  // namespace

WindowRunner::WindowRunner(World& world, SdlWindow& window, Config config)
    : world_(world), window_(window), config_(std::move(config)), last_(SteadyClock::now()) {
    // Replies come when they come; the player's time does not stop for them.
    world_.SetRealTime(true);
    // A result posted from another thread ends the sleep instead of being polled for. The hook
    // holds nothing, so it stays harmless should the runner go before the world.
    world_.dispatcher().SetWake([] { SdlWindow::Wake(); });
}

bool WindowRunner::Frame() {
    if (over_) return false;
    if (!window_.PumpEvents(world_.input())) {
        over_ = true;
        return false;
    }
    frameStart_ = SteadyClock::now();
    if (window_.inBackground() != background_) {
        background_ = window_.inBackground();
        if (config_.backgroundChanged) config_.backgroundChanged(world_, background_);
    }
    // A sleep chosen because nothing was running is time the game lets pass; a stall is not.
    double dt =
        std::clamp(std::chrono::duration<double>(frameStart_ - last_).count(), 0.0, kLongestStep + slept_);
    last_ = frameStart_;
    slept_ = 0;
    try {
        world_.Step(static_cast<float>(dt));
    } catch (const LayoutError& e) {
        std::fprintf(stderr, "soramine: %s\n", e.what());
        status_ = 1;
        over_ = true;
        return false;
    }
    if (config_.afterFrame) config_.afterFrame(world_);
    if (!shot_ && config_.screenshotAt && world_.clock().time() + 1e-9 >= *config_.screenshotAt) {
        shot_ = true;
        if (config_.takeScreenshot && !config_.takeScreenshot(world_)) status_ = 1;
    }
    if (config_.quitAfter && world_.clock().time() + 1e-9 >= *config_.quitAfter) {
        over_ = true;
        return false;
    }
    list_.Clear();
    SceneDrawer::Draw(world_, list_);
    window_.Present(list_);

    const double now = world_.clock().time();
    wake_ = window_.wantsRedraw() ? now : world_.NextChangeAt();
    if (config_.quitAfter) wake_ = std::min(wake_, *config_.quitAfter);
    if (!shot_ && config_.screenshotAt) wake_ = std::min(wake_, *config_.screenshotAt);
    const std::string_view why = wake_ > now ? std::string_view("idle") : world_.AwakeReason();
    if (why != reason_ && why != "input") {
        reason_ = why;
        world_.log().Line("window loop: ", why.empty() ? "a redraw" : why);
    }
    return true;
}

void WindowRunner::Wait() {
    const double now = world_.clock().time();
    if (wake_ <= now + 1e-9) {
        window_.WaitUntil(frameStart_ + kFrame);
        return;
    }
    // Nothing runs every frame: sleep until input comes or the next timed wait is due.
    std::optional<SteadyClock::time_point> deadline;
    if (std::isfinite(wake_)) {
        deadline = std::max(frameStart_ + kFrame,
                            SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                     std::chrono::duration<double>(wake_ - now)));
    }
    window_.WaitUntil(frameStart_ + kFrame);  // never faster than the frame rate
    window_.WaitForEvent(deadline);
    slept_ = std::chrono::duration<double>(SteadyClock::now() - frameStart_).count();
}

int WindowRunner::Run(World& world, SdlWindow& window, const Config& config) {
    WindowRunner runner(world, window, config);
    while (runner.Frame())
        runner.Wait();
    return runner.status();
}

}  // namespace eng
