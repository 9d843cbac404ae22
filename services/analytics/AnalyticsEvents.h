#pragma once

#include <functional>
#include <string>

namespace eng {
class World;
}

namespace soramine {

// Design events ("InterstitiailCall", "RewardCall", stage name + "_Clear", ...). The analytics
// wrapper installs the sink that records them; while none is installed events are skipped, as
// they are when the analytics object is missing from the scene.
namespace analytics {

using Sink = std::function<void(const std::string& id)>;

void FireDesignEvent(eng::World& world, const std::string& id);
// Replaces the world's sink; an empty one switches recording off.
void SetSink(eng::World& world, Sink sink);

}  // namespace analytics

}  // namespace soramine
