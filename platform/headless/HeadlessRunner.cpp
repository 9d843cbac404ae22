#include "platform/headless/HeadlessRunner.h"

#include <cstdio>

#include "engine/scene/LayoutError.h"
#include "engine/scene/World.h"

namespace eng {

int HeadlessRunner::Run(World& world, const Config& config) {
    bool shot = false;
    int status = 0;
    auto takeShotIfDue = [&] {
        if (shot || !config.screenshotAt || world.clock().time() + 1e-9 < *config.screenshotAt) return;
        shot = true;
        if (config.takeScreenshot && !config.takeScreenshot(world)) status = 1;
    };
    while (true) {
        takeShotIfDue();
        if (config.quitAfter && world.clock().time() + 1e-9 >= *config.quitAfter) break;
        if (config.beforeFrame && !config.beforeFrame(world)) break;
        try {
            world.Step(Clock::kFixedStep);
        } catch (const LayoutError& e) {
            std::fprintf(stderr, "soramine: %s\n", e.what());
            return 1;
        }
        if (config.afterFrame) config.afterFrame(world);
    }
    // A screenshot asked for later than the run lasted is still taken, of the last frame.
    if (config.screenshotAt && !shot && config.takeScreenshot && !config.takeScreenshot(world)) status = 1;
    return status;
}

}  // namespace eng
