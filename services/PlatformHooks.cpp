/*
 * Gives the services of one world their way out to the device: opening addresses, copying text,
 * request options and the language name. The functions that take a world look up its PlatformHooks
 * on each call, so a hook set later takes effect at the next call. Opening and copying return the
 * hook's own result, or log and return false when it is unset.
 */
#include "services/PlatformHooks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/net/Url.h"
#include "engine/scene/World.h"
#include "flow/AppConstants.h"

namespace soramine {

PlatformHooks& PlatformHooks::Of(eng::World& world) {
    return world.Extension<PlatformHooks>();
}

namespace platform {

namespace {

// Host and path only: a query (a mail body, ids) has no place in a log.
std::string_view WithoutQuery(std::string_view url) {
    return url.substr(0, url.find_first_of("?#"));
}

}  // namespace

eng::HttpOptions HttpOptionsOf(eng::World& world) {
    // This is a copy, so the CA file set below does not change the options kept in the hooks.
    eng::HttpOptions options = PlatformHooks::Of(world).http;
    if (std::string caFile = AppConstants::Setting(world, AppConstants::kCaFileKey); !caFile.empty())
        options.caFile = caFile;
    return options;
}

bool OpenUrl(eng::World& world, std::string_view url) {
    if (!IsOpenableUrl(url)) {
        world.log().Line("開けないアドレスです: \"", WithoutQuery(url), "\"");
        return false;
    }
    PlatformHooks& hooks = PlatformHooks::Of(world);
    // Calling an empty std::function throws, so an unset hook has to be caught here.
    if (!hooks.openUrl) {
        world.log().Line("アドレスを開く手段がありません: ", WithoutQuery(url));
        return false;
    }
    return hooks.openUrl(url);
}

bool CopyToClipboard(eng::World& world, std::string_view text) {
    PlatformHooks& hooks = PlatformHooks::Of(world);
    if (!hooks.copyToClipboard) {
        world.log().Line("クリップボードがありません");
        return false;
    }
    return hooks.copyToClipboard(text);
}

std::string LanguageNameOfLocale(std::string_view locale) {
    // "ja_JP.UTF-8", "en-US", "pt_BR@euro": the language is the letters before the first mark.
    std::string code;
    for (char c : locale) {
        // The cast matters: std::isalpha is undefined for negative char values, which bytes of
        // non-ASCII text can have.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kNames{{
        {"ja", "Japanese"},   {"en", "English"}, {"zh", "Chinese"},   {"ko", "Korean"},
        {"fr", "French"},     {"de", "German"},  {"es", "Spanish"},   {"it", "Italian"},
        {"pt", "Portuguese"}, {"ru", "Russian"}, {"nl", "Dutch"},     {"sv", "Swedish"},
        {"fi", "Finnish"},    {"da", "Danish"},  {"no", "Norwegian"}, {"nb", "Norwegian"},
        {"pl", "Polish"},     {"tr", "Turkish"}, {"th", "Thai"},      {"vi", "Vietnamese"},
        {"id", "Indonesian"}, {"ar", "Arabic"},
    }};
    for (const auto& [key, name] : kNames) {
        // The whole code must match: "fil_PH" gives "fil", which is not taken for "fi" and ends as
        // "Unknown".
        if (code == key) return std::string(name);
    }
    return "Unknown";
}

std::string DeviceLanguage(eng::World& world) {
    PlatformHooks& hooks = PlatformHooks::Of(world);
    if (!hooks.language.empty()) return hooks.language;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // Unset, empty, "C" and "POSIX" values pass the search on; the first other value decides,
        // even when its language is unknown. With LC_ALL=C and LANG=de_DE.UTF-8 the result is
        // "German".
        if (value && *value && std::string_view(value) != "C" && std::string_view(value) != "POSIX")
            return LanguageNameOfLocale(value);
    }
    return "Unknown";
}

}  // namespace platform

}  // namespace soramine
