/*
 * Gathers the ads configuration from the stored settings and the app constants, with a default
 * wherever a value is absent. Nothing is cached here, so a changed setting is seen by the next
 * call.
 */
#include "services/ads/AdsSettings.h"

#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "flow/AppConstants.h"
#include "flow/MainController.h"

namespace soramine::ads_settings {

namespace {

// The app's setting (stored setting, else the packed configuration), else `fallback`.
std::string Read(eng::World& world, const char* key, const std::string& fallback) {
    // An empty value counts as not set, so storing an empty id brings back the default.
    std::string value = AppConstants::Setting(world, key);
    return value.empty() ? fallback : value;
}

}  // namespace

// The match is exact and case-sensitive: "fail" gives Fail, but "FAIL" falls through to Fill.
AdsMode ParseMode(const std::string& text) {
    if (text == "nofill") return AdsMode::NoFill;
    if (text == "fail") return AdsMode::Fail;
    return AdsMode::Fill;
}

AdsMode Mode(eng::World& world) {
    eng::Settings* settings = world.settings();
    // A world without settings behaves like one with no stored mode.
    return ParseMode(settings ? settings->GetString(kModeKey, "fill") : "fill");
}

AdUnitIds DefaultUnitIds() {
    return AdUnitIds{"soramine-android-rewarded", "soramine-android-interstitial", "soramine-android-banner",
                     "soramine-android-rectangle"};
}

AdUnitIds UnitIds(eng::World& world) {
    AdUnitIds defaults = DefaultUnitIds();
    return AdUnitIds{Read(world, kAndroidRewardedKey, defaults.rewarded),
                     Read(world, kAndroidInterstitialKey, defaults.interstitial),
                     Read(world, kAndroidBannerKey, defaults.banner),
                     Read(world, kAndroidRectBannerKey, defaults.rectBanner)};
}

bool ApplyCheck(eng::World& world) {
    // Without the app constants there has been no start-up reply either.
    MainController* constants = MainController::Registered(world);
    // With no registered controller the flag reads as false, so asking is possible before start-up
    // has finished.
    return constants && constants->APPLY_CHECK;
}

void SetApplyCheck(eng::World& world, bool on) {
    MainController::Instance(world).APPLY_CHECK = on;
}

}  // namespace soramine::ads_settings
