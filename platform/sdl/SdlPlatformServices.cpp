/*
 * Passes addresses and text to SDL, turning its status codes into a bool and a log line on
 * failure.
 */
#include "platform/sdl/SdlPlatformServices.h"

#include <SDL.h>

#include <string>

#include "engine/net/Url.h"

namespace eng {

bool SdlPlatformServices::IsOpenableUrl(std::string_view url) {
    // The qualifier selects the free function; without it the call would find this method and
    // recurse.
    return eng::IsOpenableUrl(url);
}

bool SdlPlatformServices::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        log_.Line("not opening \"", UrlForLog(url), "\": only http, https and mailto addresses are opened");
        return false;
    }
    // SDL expects a terminated string, which a string_view does not promise.
    std::string copy(url);
    if (SDL_OpenURL(copy.c_str()) != 0) {
        log_.Line("cannot open ", UrlForLog(url), ": ", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlPlatformServices::CopyToClipboard(std::string_view text) {
    std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        log_.Line("cannot copy to the clipboard: ", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace eng
