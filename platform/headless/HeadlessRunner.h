#pragma once

#include <functional>
#include <optional>
#include <string>

namespace eng {

class World;

// Runs a world without a window: fixed 1/60 s steps, as fast as the machine allows, each one after
// the background work out has reported (see World::Step), so a run repeats exactly.
//
// Run loops until the end; a front end that cannot block (the browser's) calls Frame itself, as
// many times as it likes per turn, and Finish once Frame has said the run is over.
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

    HeadlessRunner(World& world, Config config);

    // One frame; false once the run is over (then Frame does nothing more).
    bool Frame();
    // Takes a screenshot asked for later than the run lasted; returns the exit status: 0, or 1
    // when a screenshot failed or a frame threw a content error.
    int Finish();

    // Returns 0, or 1 when a screenshot failed or a frame threw a content error.
    static int Run(World& world, const Config& config);

private:
    void TakeShotIfDue();

    World& world_;
    Config config_;
    bool shot_ = false;
    bool over_ = false;
    bool contentError_ = false;
    int status_ = 0;
};

}  // namespace eng
