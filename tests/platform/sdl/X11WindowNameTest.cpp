// The window's title as X11 window managers and tools read it: the legacy WM_NAME as well as
// _NET_WM_NAME, in a real X server (Xvfb) when one can be started here.
#include "platform/sdl/X11WindowName.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/SdlWindow.h"
#include "tests/platform/render/RenderTestSupport.h"

// Last: the X11 headers define macros (None, Status ...) that would clash with the ones above.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace eng::test {
namespace {

// An Xvfb of its own on a display it picks, for as long as the object lives.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x1120x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        char number[16] = {};
        ssize_t got = pid_ > 0 ? read(ready[0], number, sizeof number - 1) : -1;
        close(ready[0]);
        if (got > 0) name_ = ":" + std::string(number, static_cast<std::size_t>(got - 1));
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;  // ":N", empty when no server started
};

// The text of `property`, decoded from whatever encoding it was written in.
std::string Decoded(Display* display, XTextProperty& property) {
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) != Success || count < 1) return "?";
    std::string text = list[0];
    XFreeStringList(list);
    return text;
}

// What a window manager reads of a window titled "ソラミネ", and of one retitled with a
// character compound text cannot carry; empty when both read right, else what was wrong.
std::string TitleProblems(const std::string& server) {
    FolderSpriteSource sprites = FixtureSprites();
    Log log;
    SdlWindowOptions options;
    options.width = 320;
    options.height = 560;
    options.vsync = false;
    options.softwareRenderer = true;
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(sprites, log, options, error);
    if (!window) return "no window: " + error;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window->window(), &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return "not an X11 window";
    Display* display = XOpenDisplay(server.c_str());
    if (!display) return "cannot open " + server;
    const ::Window id = info.info.x11.window;
    std::string problems;

    XTextProperty name{};
    if (XGetWMName(display, id, &name) == 0) {
        problems += "no WM_NAME; ";
    } else {
        char* type = XGetAtomName(display, name.encoding);
        if (std::string(type) != "COMPOUND_TEXT") problems += std::string("WM_NAME is ") + type + "; ";
        XFree(type);
        if (const std::string text = Decoded(display, name); text != "ソラミネ")
            problems += "WM_NAME reads " + text + "; ";
        XFree(name.value);
    }
    XTextProperty netName{};
    if (XGetTextProperty(display, id, &netName, XInternAtom(display, "_NET_WM_NAME", False)) == 0) {
        problems += "no _NET_WM_NAME; ";
    } else {
        const std::string text(reinterpret_cast<const char*>(netName.value), netName.nitems);
        if (text != "ソラミネ") problems += "_NET_WM_NAME reads " + text + "; ";
        XFree(netName.value);
    }
    // A title compound text cannot carry whole is written as UTF-8, never garbled.
    if (!X11WindowName::Apply(window->window(), "ソラミネ 🌙")) problems += "the second title was not set; ";
    XTextProperty emoji{};
    if (XGetWMName(display, id, &emoji) != 0) {
        if (const std::string text = Decoded(display, emoji); text != "ソラミネ 🌙")
            problems += "the second WM_NAME reads " + text + "; ";
        XFree(emoji.value);
    }
    XCloseDisplay(display);
    return problems;
}

TEST(X11WindowName, WmNameAndNetWmNameBothCarryTheJapaneseTitle) {
    VirtualDisplay server;
    if (server.name().empty()) GTEST_SKIP() << "no Xvfb here";
    const char* display = std::getenv("DISPLAY");
    const std::string previousDisplay = display ? display : "";
    setenv("DISPLAY", server.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // In a child process: SDL's X11 start-up keeps allocations (the session bus) to the end of the
    // process, which the leak checker would report; the child ends without running it.
    EXPECT_EXIT(
        {
            const std::string problems = TitleProblems(server.name());
            if (!problems.empty()) std::fprintf(stderr, "%s\n", problems.c_str());
            std::fflush(stderr);
            _exit(problems.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    unsetenv("SDL_VIDEODRIVER");
    if (previousDisplay.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", previousDisplay.c_str(), 1);
}

TEST(X11WindowName, DoesNothingOutsideX11) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("ソラミネ", 0, 0, 100, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    EXPECT_FALSE(X11WindowName::Apply(window, "ソラミネ"));
    EXPECT_FALSE(X11WindowName::Apply(nullptr, "ソラミネ"));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace eng::test
