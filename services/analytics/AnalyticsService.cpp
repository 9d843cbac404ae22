/*
 * Installs itself as the world's design-event sink and turns each event that arrives into a line
 * in a file. Awake must run before Start: only the instance that KeepSingleInstance accepted
 * installs the sink, so a duplicate neither records nor, when destroyed, removes the sink of the
 * kept one.
 */
#include "services/analytics/AnalyticsService.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/scene/World.h"
#include "services/analytics/AnalyticsEvents.h"

namespace soramine {

void AnalyticsService::Awake() {
    if (registered_) return;
    registered_ = KeepSingleInstance();
}

void AnalyticsService::Start() {
    if (!registered_ || isInitialised) return;
    isInitialised = true;
    log().Write("Analytics 初期化");
    eng::Ref<AnalyticsService> self(this);
    // The sink holds a Ref, not a bare pointer, so an event fired once the component is gone is
    // dropped.
    analytics::SetSink(world(), [self](const std::string& id) {
        if (AnalyticsService* service = self.get()) service->RecordDesignEvent(id);
    });
}

void AnalyticsService::OnDestroy() {
    if (isInitialised) analytics::SetSink(world(), nullptr);
}

AnalyticsService* AnalyticsService::Present(eng::World& world) {
    // The scene search covers a service that is present but not registered yet.
    if (AnalyticsService* registered = Registered(world)) return registered;
    return world.FindObjectOfType<AnalyticsService>();
}

std::filesystem::path AnalyticsService::file() const {
    const std::filesystem::path& folder = world().saveFolder();
    return folder.empty() ? std::filesystem::path() : folder / kFileName;
}

void AnalyticsService::RecordDesignEvent(const std::string& id) {
    const std::filesystem::path path = file();
    if (path.empty()) return;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    nlohmann::json line = {{"time", seconds}, {"event", "design"}, {"id", id}};
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // The replace handler substitutes invalid UTF-8 in the id, where the default handler would
    // throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) log().Line("analytics: cannot append to ", kFileName);
}

}  // namespace soramine
