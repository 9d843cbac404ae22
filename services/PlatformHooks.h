#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"

namespace eng {
class World;
}

namespace soramine {

// What the platform lends the outside services of one world: opening an address in the player's
// own programs, the clipboard, the device language, whether there is a network, and the options of
// every HTTPS request the services make. The window front end installs SDL's URL opener and
// clipboard; tests install recorders. Without a hook nothing is opened or copied (with a log line).
struct PlatformHooks {
    std::function<bool(std::string_view url)> openUrl;
    std::function<bool(std::string_view text)> copyToClipboard;
    // Puts the window into full screen or out of it; unset without a window.
    std::function<void(bool on)> setFullScreen;
    // The device language as its English name ("Japanese", "English"); empty: from the environment.
    std::string language;
    bool networkAvailable = true;
    eng::HttpOptions http;

    static PlatformHooks& Of(eng::World& world);
};

namespace platform {

// Opens an https, http or mailto address through the hook. Anything else (an empty address, a
// file path, another scheme, spaces or control characters) is refused: false and a log line.
bool OpenUrl(eng::World& world, std::string_view url);
using eng::IsOpenableUrl;

bool CopyToClipboard(eng::World& world, std::string_view text);

// The options of an HTTPS request of this world: the hook's, with the setting "CA_FILE" (a PEM
// file of certificate authorities trusted beside the system's) when it is set.
eng::HttpOptions HttpOptionsOf(eng::World& world);

// The device language's English name: the hook's value, else the environment's locale
// (LC_ALL, LC_MESSAGES, LANG), else "Unknown".
std::string DeviceLanguage(eng::World& world);
// "ja_JP.UTF-8" -> "Japanese"; an unknown or empty locale -> "Unknown".
std::string LanguageNameOfLocale(std::string_view locale);

}  // namespace platform

}  // namespace soramine
