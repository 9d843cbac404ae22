/*
 * Runs SdlWindow and the desktop services against real SDL, by default under its dummy video
 * driver. One group draws the same scene through a window's renderer and through the software
 * canvas and compares the pixels; the GPU variant does so in a child process that sends its
 * numbers back over a pipe. The other group opens a window for each test, mostly pushes events
 * into SDL's queue, and checks the pumping, presenting and waiting that follow. Tests that cannot
 * get a window skip instead of failing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/scene/World.h"
#include "platform/sdl/SdlPlatformServices.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace eng::test {
namespace {

class Window : public testing::Test {
protected:
    // SDL picks its driver when video starts, so this has to come before the first window is
    // opened. A driver named in the environment is left alone.
    static void SetUpTestSuite() {
        // Never open a real window from the tests.
        if (std::getenv("SDL_VIDEODRIVER") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    void SetUp() override {
        SdlWindowOptions options;
        options.width = 320;
        options.height = 560;
        options.vsync = false;
        std::string error;
        window_ = SdlWindow::Open(sprites_, log_, options, error);
        // Skipping in SetUp also keeps the test body from running, so the tests use window_
        // without checking it.
        if (!window_) GTEST_SKIP() << "no window here: " << error;
    }
    // SDL copies the event into its queue. A failed assertion here leaves only this helper, not
    // the calling test.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    SDL_Event WindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        e.window.windowID = SDL_GetWindowID(window_->window());
        return e;
    }

    // Declared before window_ and so destroyed after it: the window is opened with these sprites
    // and this log.
    FolderSpriteSource sprites_ = FixtureSprites();
    Log log_;
    World world_;
    std::unique_ptr<SdlWindow> window_;
};

// Mixes solid, turned, partly filled, text, line and overlay drawing. Index 1 must stay the turned
// sprite: the presenting test moves it through std::get, which throws for another type.
DrawList SmallScene() {
    DrawList list;
    list.background = {0.1f, 0.1f, 0.2f, 1};
    SpriteDraw turned = Sprite("quadrants", {-100, -100, 200, 200});
    turned.transform = Affine::Compose({-60, 200, 0}, 30, {1, 1, 1});
    SpriteDraw bar = Sprite("white", {-200, -20, 400, 40}, {1, 0.5f, 0, 0.8f});
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = 0.6f;
    TextDraw text;
    text.local = {-280, -300, 560, 200};
    text.runs = {{"同じ絵になるか", 40, kWhite}, {"確かめる", 56, {0.3f, 1, 0.3f, 1}}};
    LineDraw line;
    line.points = {{-250, -400}, {0, -350}, {250, -420}};
    line.width = 8;
    line.color = {0, 1, 1, 1};
    list.commands = {Solid({-320, -560, 640, 1120}, {0.9f, 0.85f, 0.7f, 1}),
                     turned,
                     bar,
                     text,
                     line,
                     OverlayDraw{{0, 0, 0, 0.25f}}};
    return list;
}

struct Comparison {
    std::string renderer;
    double meanDifference = 0;
    int farPixels = 0;  // differing by more than 48 in some channel
    int pixels = 0;
};

// Draws SmallScene through a window of the given video driver and through the software canvas.
// Nothing if no window with a renderer can be made under that driver.
std::optional<Comparison> CompareWithSoftware(const char* driver, std::string& why) {
    FolderSpriteSource sprites = FixtureSprites();
    Log log;
    DrawList list = SmallScene();
    // Override priority beats a driver set in the environment. The driver is picked while the
    // window opens, so the hint is reset right after, before any return, and does not bind later
    // tests.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    SdlWindowOptions options;
    options.width = 320;
    options.height = 560;
    options.vsync = false;
    auto window = SdlWindow::Open(sprites, log, options, why);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!window) return std::nullopt;

    window->canvas().Render(list);
    // The output may not have the size asked for, so the buffer and the software canvas both
    // follow what the window reports, and pixels pair up one to one.
    int w = window->outputWidth(), h = window->outputHeight();
    std::vector<std::uint8_t> shown(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (SDL_RenderReadPixels(window->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, shown.data(), w * 4) != 0) {
        why = std::string("cannot read the window back: ") + SDL_GetError();
        return std::nullopt;
    }
    Pixels windowPx(w, h, std::move(shown));
    auto soft = SoftwareCanvas::Create(sprites, log, why, w, h);
    if (!soft) return std::nullopt;
    soft->Render(list);
    Pixels softPx(soft->surface());

    Comparison c;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window->renderer(), &info);
    c.renderer = info.name;
    c.pixels = w * h;
    long total = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgba a = windowPx.At(x, y), b = softPx.At(x, y);
            // Alpha is left out. For (10, 20, 30) against (12, 20, 90) d is 60, which adds 60 to
            // the total and counts as one far pixel.
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            total += d;
            c.farPixels += d > 48 ? 1 : 0;
        }
    }
    c.meanDifference = static_cast<double>(total) / c.pixels;
    return c;
}

// Each limit catches what the other misses. At 320 x 560 there are 179200 pixels: 2000 of them off
// by 100 give a mean of about 1.1, within the first limit, but break the second, which allows at
// most 1791. A faint shift of 2 everywhere passes the second and breaks the first.
void ExpectSamePicture(const Comparison& c) {
    EXPECT_LT(c.meanDifference, 1.5) << c.renderer;
    EXPECT_LT(c.farPixels, c.pixels / 100) << c.renderer;
}

// The dummy driver's window renderer: SDL's software renderer on the window surface.
TEST(WindowRenderer, DrawsTheSamePictureAsTheSoftwareCanvas) {
    std::string why;
    auto c = CompareWithSoftware("dummy", why);
    if (!c) GTEST_SKIP() << "no window renderer here: " << why;
    ExpectSamePicture(*c);
}

// The offscreen driver gives a GPU renderer (OpenGL over EGL) where Mesa is installed. Run in a
// child process: GL drivers leave allocations behind that the leak checker would blame on us.
TEST(WindowRenderer, GpuRendererDrawsTheSamePictureAsTheSoftwareCanvas) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        std::string why;
        auto c = CompareWithSoftware("offscreen", why);
        // One line of text: renderer, mean, far pixels and pixel count, or "- " and the reason
        // when nothing was compared. Test results recorded in the child would be lost, so it only
        // reports and the parent judges.
        std::string report = c ? c->renderer + " " + std::to_string(c->meanDifference) + " " +
                                     std::to_string(c->farPixels) + " " + std::to_string(c->pixels)
                               : "- " + why;
        ssize_t written = write(fds[1], report.data(), report.size());
        close(fds[1]);
        // Ends the child without running exit handlers; a short write turns into status 1, which
        // fails the parent's check.
        std::_Exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    // The parent must drop its own write end, or read would never see the end of the data and the
    // loop below would hang.
    close(fds[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the drawing process failed: " << report;
    if (report.rfind("- ", 0) == 0) GTEST_SKIP() << "no offscreen window here: " << report.substr(2);
    std::istringstream in(report);
    Comparison c;
    in >> c.renderer >> c.meanDifference >> c.farPixels >> c.pixels;
    ASSERT_TRUE(in) << report;
    if (c.renderer == "software") GTEST_SKIP() << "the offscreen driver fell back to software";
    ExpectSamePicture(c);
}

// Present tells whether it drew. It draws for a list unlike the last one, and once after a request
// to redraw even if the list is the same; the four true results are the four that presented()
// counts.
TEST_F(Window, PresentsOnlyWhenSomethingChanged) {
    Input& input = world_.input();
    window_->PumpEvents(input);  // whatever the window said about itself on opening
    DrawList list = SmallScene();
    EXPECT_TRUE(window_->Present(list));
    EXPECT_FALSE(window_->Present(list));
    EXPECT_FALSE(window_->Present(list));

    DrawList moved = list;
    std::get<SpriteDraw>(moved.commands[1]).transform.tx += 1;
    EXPECT_TRUE(window_->Present(moved));
    EXPECT_FALSE(window_->Present(moved));

    Push(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
    // True means the window stays open, not that a redraw is due; the exposure is remembered until
    // the next Present.
    EXPECT_TRUE(window_->PumpEvents(input));
    EXPECT_TRUE(window_->Present(moved));
    EXPECT_FALSE(window_->Present(moved));

    window_->RequestRedraw();
    EXPECT_TRUE(window_->Present(moved));
    EXPECT_EQ(window_->presented(), 4u);
}

TEST_F(Window, PumpsPointerAndKeysIntoInput) {
    Input& input = world_.input();
    window_->PumpEvents(input);
    input.BeginFrame();
    EXPECT_EQ(input.screenWidth(), static_cast<float>(window_->outputWidth()));
    EXPECT_EQ(input.screenHeight(), static_cast<float>(window_->outputHeight()));

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 200;
    Push(down);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    Push(key);
    SDL_Event f11 = key;
    f11.key.keysym.sym = SDLK_F11;
    Push(f11);
    bool wasFull = window_->fullscreen();
    float sx = static_cast<float>(window_->outputWidth()) / 320.0f;  // before F11 changes the size
    EXPECT_TRUE(window_->PumpEvents(input));
    input.BeginFrame();

    ASSERT_EQ(input.frameSamples().size(), 1u);
    EXPECT_EQ(input.frameSamples()[0].finger, 0);
    EXPECT_FLOAT_EQ(input.frameSamples()[0].screen.x, 100 * sx);
    ASSERT_EQ(input.frameKeys().size(), 1u);  // F11 belongs to the window
    EXPECT_EQ(input.frameKeys()[0].key, "Space");
    EXPECT_NE(window_->fullscreen(), wasFull);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(window_->PumpEvents(input));
    EXPECT_FALSE(window_->PumpEvents(input));  // stays closed
}

TEST_F(Window, ClosingTheWindowEndsTheLoop) {
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_FALSE(window_->PumpEvents(world_.input()));
}

// How little processor time the wait costs is measured in bench/ (idle cost); here only that it waits.
TEST_F(Window, WaitsUntilTheDeadlineEvenWithEventsQueued) {
    window_->PumpEvents(world_.input());
    for (bool queued : {false, true}) {
        SCOPED_TRACE(queued ? "with an event waiting" : "idle");
        if (queued) {
            SDL_Event user{};
            user.type = SDL_USEREVENT;
            Push(user);
        }
        auto t0 = std::chrono::steady_clock::now();
        // The event queued in the second round is never pumped, and it must not cut the wait
        // short.
        window_->WaitUntil(t0 + std::chrono::milliseconds(300));
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Allows 5 ms less than the 300 asked. There is no upper limit, as a busy machine may wake
        // late.
        EXPECT_GE(wall, 0.295);
    }
}

TEST_F(Window, ClipboardTakesSharedText) {
    // The fixture is needed although window_ is not named: SDL's clipboard works only once video
    // is started.
    SdlPlatformServices services(log_);
    ASSERT_TRUE(services.CopyToClipboard("ソラミネをプレイ中！ https://example.com/"));
    char* text = SDL_GetClipboardText();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "ソラミネをプレイ中！ https://example.com/");
    SDL_free(text);
}

// The cases spell out the rule: an http, https or mailto scheme, with HTTP in capitals accepted,
// something after it, and no space or line break. An address without a scheme is refused, not
// completed.
TEST(PlatformServices, OpensOnlyWebAndMailAddresses) {
    struct Case {
        const char* url;
        bool openable;
    };
    for (const Case& c : std::vector<Case>{{"https://example.com/app?id=1&x=%20", true},
                                           {"HTTP://example.com/", true},
                                           {"mailto:support@example.com?subject=%E3%81%82", true},
                                           {"https://", false},
                                           {"file:///etc/passwd", false},
                                           {"javascript:alert(1)", false},
                                           {"https://example.com/ rm -rf", false},
                                           {"https://example.com/\n", false},
                                           {"example.com", false},
                                           {"", false}}) {
        EXPECT_EQ(SdlPlatformServices::IsOpenableUrl(c.url), c.openable) << c.url;
    }
    // Refused addresses never reach the system, and say why.
    Log log;
    LogLines lines(log);
    SdlPlatformServices services(log);
    EXPECT_FALSE(services.OpenUrl("file:///etc/passwd"));
    EXPECT_EQ(lines.CountContaining("file:///etc/passwd"), 1);
}

}  // namespace
}  // namespace eng::test
