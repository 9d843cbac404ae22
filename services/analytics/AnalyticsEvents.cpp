#include "services/analytics/AnalyticsEvents.h"

#include "engine/scene/World.h"

namespace soramine::analytics {

namespace {

struct SinkSlot {
    Sink sink;
};

}  // namespace

void FireDesignEvent(eng::World& world, const std::string& id) {
    // Copied first: the sink may replace itself.
    Sink sink = world.Extension<SinkSlot>().sink;
    if (sink) sink(id);
}

void SetSink(eng::World& world, Sink sink) {
    world.Extension<SinkSlot>().sink = std::move(sink);
}

}  // namespace soramine::analytics
