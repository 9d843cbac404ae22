#include "flow/MainController.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetPack.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"

namespace soramine {

namespace {

// The configuration of the world's asset pack, read once per pack.
struct AppConfig {
    const eng::AssetPack* source = nullptr;
    bool read = false;
    std::map<std::string, std::string, std::less<>> values;
};

const AppConfig& ConfigOf(eng::World& world) {
    AppConfig& config = world.Extension<AppConfig>();
    eng::AssetPack* pack = world.assets();
    if (config.read && config.source == pack) return config;
    config = AppConfig{};
    config.source = pack;
    config.read = pack != nullptr;
    if (!pack) return config;
    auto text = pack->ReadText(MainController::kConfigEntry);
    if (!text) {
        world.log().Line("設定ファイルがありません: ", MainController::kConfigEntry);
        return config;
    }
    nlohmann::json json = nlohmann::json::parse(text.value(), nullptr, false);
    if (!json.is_object()) {
        world.log().Line("設定ファイルが読めません: ", MainController::kConfigEntry);
        return config;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            config.values[key] = value.get<std::string>();
        else
            world.log().Line("設定 ", key, " は文字列ではないので使いません");
    }
    return config;
}

}  // namespace

std::string MainController::Setting(eng::World& world, std::string_view key) {
    if (eng::Settings* stored = world.settings()) {
        std::string value = stored->GetString(key);
        if (!value.empty()) return value;
    }
    const AppConfig& config = ConfigOf(world);
    auto it = config.values.find(key);
    return it == config.values.end() ? std::string() : it->second;
}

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
    std::string* ids[] = {&iOS_REWARDED_ID,   &iOS_INTERSTITIAL_ID,  &iOS_BANNER_ID,
                          &iOS_RECTBANNER_ID, &ANDROID_REWARDED_ID,  &ANDROID_INTERSTITIAL_ID,
                          &ANDROID_BANNER_ID, &ANDROID_RECTBANNER_ID};
    for (std::size_t i = 0; i < kAdUnitKeys.size(); ++i)
        *ids[i] = Setting(w, kAdUnitKeys[i]);
    SHEET_ID = Setting(w, kSheetIdKey);
}

void MainController::Awake() {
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
    LoadSettings();
    log().Write("アセットバンドル読み込んだ");
    isReady = true;
}

}  // namespace soramine
