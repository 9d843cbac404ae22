/*
 * Gets the window's X11 handles from SDL, has Xlib convert the title to a text property and sets
 * that as WM_NAME, or stores the plain UTF-8 bytes when the conversion is incomplete; without X11
 * support it just returns false.
 */
#include "platform/sdl/X11WindowName.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace eng {

bool X11WindowName::Apply(SDL_Window* window, const std::string& title) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (window == nullptr) return false;
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    if (display == nullptr) return false;

    char* list[] = {const_cast<char*>(title.c_str())};
    XTextProperty property{};
    // Success is 0; a positive count means characters that compound text cannot carry.
    const int status = Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property);
    if (status == Success) {
        XSetWMName(display, xwindow, &property);
    } else {
        const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
        XChangeProperty(display, xwindow, XA_WM_NAME, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    }
    // A positive status still allocates the converted text, so it is freed even when the UTF-8
    // branch ran.
    if (status >= 0 && property.value != nullptr) XFree(property.value);
    XFlush(display);
    return true;
#else
    (void)window;
    (void)title;
    return false;
#endif
}

}  // namespace eng
