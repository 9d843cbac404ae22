#pragma once

#include <string>

struct SDL_Window;

namespace eng {

// The window's title in the X11 property WM_NAME, which window managers and tools without
// _NET_WM_NAME read. SDL writes it as Latin-1 text of the title's UTF-8 bytes (garbled for
// Japanese); this writes it as ICCCM text: STRING when the title is Latin-1, COMPOUND_TEXT
// otherwise, and UTF8_STRING when neither can carry every character.
class X11WindowName {
public:
    // False when the window is not an X11 window (Wayland, the dummy driver) or nothing was set.
    static bool Apply(SDL_Window* window, const std::string& title);
};

}  // namespace eng
