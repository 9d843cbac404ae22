#pragma once

#include <string_view>

#include "engine/log/Log.h"

namespace eng {

// What the desktop offers the game's outside services: opening a web or mail address in the
// user's own programs, and the clipboard (sharing copies its text there). Needs SDL video
// started (an open SdlWindow).
class SdlPlatformServices {
public:
    explicit SdlPlatformServices(Log& log) : log_(log) {}

    // Hands http, https and mailto addresses to the system through SDL_OpenURL (never a shell);
    // refuses anything else. False, with a log line, if it did not open.
    bool OpenUrl(std::string_view url);

    bool CopyToClipboard(std::string_view text);

    // An http://, https:// or mailto: address without spaces or control characters.
    static bool IsOpenableUrl(std::string_view url);

private:
    Log& log_;
};

}  // namespace eng
