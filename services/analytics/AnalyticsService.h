#pragma once

#include <filesystem>
#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Singleton.h"

namespace soramine {

// The analytics service's scene object. Placed in the boot scene, it lives for the run; while it
// exists, design events are recorded: each is appended as one JSON line to "analytics.jsonl" in
// the save folder. Without it events are skipped.
class AnalyticsService : public eng::Singleton<AnalyticsService> {
    ENG_COMPONENT(AnalyticsService)
public:
    static void Describe(eng::ClassBuilder<AnalyticsService>&) {}

    static constexpr const char* kFileName = "analytics.jsonl";

    bool isInitialised = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // {"time": seconds since the epoch, "event": "design", "id": id}.
    void RecordDesignEvent(const std::string& id);

    // The service of the world, or null when there is none (never makes one).
    static AnalyticsService* Present(eng::World& world);
    std::filesystem::path file() const;

private:
    bool registered_ = false;
};

}  // namespace soramine
