#include "platform/sdl/SdlPlatformServices.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace eng {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool SdlPlatformServices::IsOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else if (StartsWithNoCase(url, "mailto:")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty()) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

bool SdlPlatformServices::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        log_.Line("not opening \"", url, "\": only http, https and mailto addresses are opened");
        return false;
    }
    std::string copy(url);
    if (SDL_OpenURL(copy.c_str()) != 0) {
        log_.Line("cannot open ", copy, ": ", SDL_GetError());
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
