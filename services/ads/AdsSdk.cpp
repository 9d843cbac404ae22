/*
 * Keeps one ads SDK per world in a world extension; Of fills an empty slot with an AdsLocalSdk,
 * while Install replaces whatever is there.
 */
#include "services/ads/AdsSdk.h"

#include "engine/scene/World.h"
#include "services/ads/AdsLocalSdk.h"

namespace soramine {

namespace {

struct SdkSlot {
    std::unique_ptr<AdsSdk> sdk;
};

}  // namespace

AdsSdk& AdsSdk::Of(eng::World& world) {
    auto& slot = world.Extension<SdkSlot>();
    if (!slot.sdk) slot.sdk = std::make_unique<AdsLocalSdk>(world);
    return *slot.sdk;
}

void AdsSdk::Install(eng::World& world, std::unique_ptr<AdsSdk> sdk) {
    world.Extension<SdkSlot>().sdk = std::move(sdk);
}

}  // namespace soramine
