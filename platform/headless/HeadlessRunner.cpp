#include "platform/headless/HeadlessRunner.h"

#include <cstdio>
#include <utility>

#include "engine/scene/LayoutError.h"
#include "engine/scene/World.h"

namespace eng {

HeadlessRunner::HeadlessRunner(World& world, Config config) : world_(world), config_(std::move(config)) {}

void HeadlessRunner::TakeShotIfDue() {
    if (shot_ || !config_.screenshotAt || world_.clock().time() + 1e-9 < *config_.screenshotAt) return;
    shot_ = true;
    if (config_.takeScreenshot && !config_.takeScreenshot(world_)) status_ = 1;
}

bool HeadlessRunner::Frame() {
    if (over_) return false;
    TakeShotIfDue();
    if ((config_.quitAfter && world_.clock().time() + 1e-9 >= *config_.quitAfter) ||
        (config_.beforeFrame && !config_.beforeFrame(world_))) {
        over_ = true;
        return false;
    }
    try {
        world_.Step(Clock::kFixedStep);
    } catch (const LayoutError& e) {
        std::fprintf(stderr, "soramine: %s\n", e.what());
        over_ = true;
        contentError_ = true;
        return false;
    }
    if (config_.afterFrame) config_.afterFrame(world_);
    return true;
}

int HeadlessRunner::Finish() {
    // A content error ends the run where it stands, without a last picture.
    if (contentError_) return 1;
    // A screenshot asked for later than the run lasted is still taken, of the last frame.
    if (config_.screenshotAt && !shot_) {
        shot_ = true;
        if (config_.takeScreenshot && !config_.takeScreenshot(world_)) status_ = 1;
    }
    return status_;
}

int HeadlessRunner::Run(World& world, const Config& config) {
    HeadlessRunner runner(world, config);
    while (runner.Frame()) {
    }
    return runner.Finish();
}

}  // namespace eng
