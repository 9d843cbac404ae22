#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/DrawList.h"

namespace eng {

class SdlWindow;
class World;

// The desktop main loop: real time, input from the window, a redraw only when the picture changed,
// and a wait until the next frame. While nothing runs every frame (World::NextChangeAt) it sleeps
// until input comes, the next timed change is due or another thread posts a result, so a still
// screen costs no CPU at all.
//
// Run loops until the window closes. The browser, which calls the page once per animation frame and
// cannot block, calls Frame alone and never Wait.
class WindowRunner {
public:
    struct Config {
        std::optional<double> quitAfter;  // seconds of game time
        std::optional<double> screenshotAt;
        std::function<bool(World&)> takeScreenshot;
        std::function<void(World&)> afterFrame;
        // The window went to the background (lost the focus, minimised) or came back.
        std::function<void(World&, bool background)> backgroundChanged;
    };

    WindowRunner(World& world, SdlWindow& window, Config config);
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // Input, one step of real time, the picture; false once the run is over.
    bool Frame();
    // Waits until the next frame is due: a frame's time at least, longer while nothing runs.
    void Wait();
    // 0 when the window was closed, 1 on a content error or a failed screenshot.
    int status() const { return status_; }

    // Returns 0 when the window was closed, 1 on a content error or a failed screenshot.
    static int Run(World& world, SdlWindow& window, const Config& config);

private:
    using SteadyClock = std::chrono::steady_clock;

    World& world_;
    SdlWindow& window_;
    Config config_;
    SteadyClock::time_point last_;
    SteadyClock::time_point frameStart_;
    bool shot_ = false;
    bool over_ = false;
    int status_ = 0;
    DrawList list_;
    bool background_ = false;
    double slept_ = 0;  // seconds the loop chose to sleep before this frame
    double wake_ = 0;   // game time the next frame is due, as the last frame found it
    std::string reason_;
};

}  // namespace eng
