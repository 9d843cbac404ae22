#pragma once

#include <functional>
#include <optional>

namespace eng {

class SdlWindow;
class World;

// The desktop main loop: real time, input from the window, a redraw only when the picture changed,
// and a wait until the next frame. While nothing runs every frame (World::NextChangeAt) it sleeps
// until input comes or the next timed wait is due, so a still screen costs no CPU at all.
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

    // Returns 0 when the window was closed, 1 on a content error or a failed screenshot.
    static int Run(World& world, SdlWindow& window, const Config& config);
};

}  // namespace eng
