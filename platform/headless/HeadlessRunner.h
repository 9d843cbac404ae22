#pragma once

#include <functional>
#include <optional>
#include <string>

namespace eng {

class World;

// Runs a world without a window: fixed 1/60 s steps, as fast as the machine allows, each one after
// the background work out has reported (see World::Step), so a run repeats exactly.
class HeadlessRunner {
public:
    struct Config {
        std::optional<double> quitAfter;  // seconds of game time
        std::optional<double> screenshotAt;
        std::function<bool(World&)> takeScreenshot;  // returns false when the picture could not be written
        // Called once per frame before the step; returns false to stop (a walkthrough that ended).
        std::function<bool(World&)> beforeFrame;
        std::function<void(World&)> afterFrame;  // e.g. advancing the silent audio device
    };

    // Returns 0, or 1 when a screenshot failed or a frame threw a content error.
    static int Run(World& world, const Config& config);
};

}  // namespace eng
