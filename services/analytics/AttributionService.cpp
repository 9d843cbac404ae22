/*
 * Keeps one attribution service per world in a world extension, creating the local one on demand
 * if none was installed.
 */
#include "services/analytics/AttributionService.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace soramine {

namespace {

struct AttributionSlot {
    std::unique_ptr<AttributionService> service;
};

}  // namespace

bool AttributionService::IsApiKey(std::string_view key) {
    // Lower case, punctuation or a length of 31 or 33 all fail.
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

AttributionService& AttributionService::Of(eng::World& world) {
    AttributionSlot& slot = world.Extension<AttributionSlot>();
    if (!slot.service) slot.service = std::make_unique<LocalAttributionService>();
    return *slot.service;
}

void AttributionService::Install(eng::World& world, std::unique_ptr<AttributionService> service) {
    // The previous service is destroyed here, so a reference obtained from Of must not be kept
    // across this call.
    world.Extension<AttributionSlot>().service = std::move(service);
}

void LocalAttributionService::Connect(const std::string& /*apiKey*/) {
    connected_ = true;
}

}  // namespace soramine
