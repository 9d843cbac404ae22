/*
 * Looks up a text setting by key, first in the stored settings and then in the asset pack's
 * configuration file. The parsed file is kept as an extension of the world, so later lookups for
 * the same pack do not read it again.
 */
#include "flow/AppConstants.h"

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
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> values;
};

const AppConfig& ConfigOf(eng::World& world) {
    AppConfig& config = world.Extension<AppConfig>();
    eng::AssetPack* pack = world.assets();
    if (config.read && config.source == pack) return config;
    config = AppConfig{};
    config.source = pack;
    // Set before reading, so a missing or malformed file is logged once per pack and not at each
    // lookup. Without a pack it stays false.
    config.read = pack != nullptr;
    if (!pack) return config;
    auto text = pack->ReadText(AppConstants::kConfigEntry);
    if (!text) {
        world.log().Line("設定ファイルがありません: ", AppConstants::kConfigEntry);
        return config;
    }
    // With exceptions turned off, bad input gives a discarded value, which fails the object check
    // below.
    nlohmann::json json = nlohmann::json::parse(text.value(), nullptr, false);
    if (!json.is_object()) {
        world.log().Line("設定ファイルが読めません: ", AppConstants::kConfigEntry);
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

std::string AppConstants::Setting(eng::World& world, std::string_view key) {
    if (eng::Settings* stored = world.settings()) {
        std::string value = stored->GetString(key);
        // An empty stored value counts as unset and falls through to the file.
        if (!value.empty()) return value;
    }
    const AppConfig& config = ConfigOf(world);
    auto it = config.values.find(key);
    return it == config.values.end() ? std::string() : it->second;
}

}  // namespace soramine
