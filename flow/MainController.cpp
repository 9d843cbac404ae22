/*
 * Fills the app's constants from the settings and tracks when the asset pack can be used. Awake
 * claims the single instance and reads the settings; Start, and then Update, call TakeAssetPack
 * until the world has a pack. At that point the settings are read again and isReady turns true,
 * which opens myresources.
 */
#include "flow/MainController.h"

#include "engine/assets/AssetPack.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"

namespace soramine {

std::string MainController::AttributionApiKey() const {
    return Setting(world(), kAttributionKeyKey);
}

eng::AssetPack* MainController::myresources() const {
    return isReady ? world().assets() : nullptr;
}

void MainController::LoadSettings() {
    eng::World& w = world();
    BUNDLE = Setting(w, kBundleKey);
    DOMAIN = Setting(w, kDomainKey);
    MAIL_ADDRESS = Setting(w, kMailKey);
    iOS_STORE_URL = Setting(w, kIosStoreKey);
    ANDROID_STORE_URL = Setting(w, kAndroidStoreKey);
    LINE_URL = Setting(w, kLineKey);
    TWITTER_URL = Setting(w, kTwitterKey);
    PRIVASY_URL = Setting(w, kPrivacyKey);
    // Paired by position with kAdUnitKeys: entry 0 fills iOS_REWARDED_ID and entry 7
    // ANDROID_RECTBANNER_ID, so a change of order must be made in both.
    std::string* ids[] = {&iOS_REWARDED_ID,   &iOS_INTERSTITIAL_ID,  &iOS_BANNER_ID,
                          &iOS_RECTBANNER_ID, &ANDROID_REWARDED_ID,  &ANDROID_INTERSTITIAL_ID,
                          &ANDROID_BANNER_ID, &ANDROID_RECTBANNER_ID};
    for (std::size_t i = 0; i < kAdUnitKeys.size(); ++i)
        *ids[i] = Setting(w, kAdUnitKeys[i]);
    SHEET_ID = Setting(w, kSheetIdKey);
}

void MainController::Awake() {
    // An instance that is not kept leaves initialised_ false, so its Start and Update do nothing.
    if (initialised_ || !KeepSingleInstance()) return;
    initialised_ = true;
    LoadSettings();
}

void MainController::Start() {
    if (!initialised_) return;
    TakeAssetPack();
}

void MainController::Update(float) {
    if (initialised_ && !isReady) TakeAssetPack();
}

void MainController::TakeAssetPack() {
    if (isReady) return;
    // The platform opens "myresources" from the read-only data folder before the first scene;
    // until it has lent the pack to the world there is nothing to take.
    eng::AssetPack* pack = world().assets();
    if (!pack) {
        if (!waitLogged_) log().Write("アセットバンドルを待っています");
        waitLogged_ = true;
        return;
    }
    // The read in Awake may have run before the pack with the configuration was there. Reading
    // again before isReady is set means that whoever waits for isReady sees the pack's values.
    LoadSettings();
    log().Write("アセットバンドル読み込んだ");
    isReady = true;
}

}  // namespace soramine
