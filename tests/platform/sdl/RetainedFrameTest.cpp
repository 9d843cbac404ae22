#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/render/RetainedFrame.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace eng::test {
namespace {

TextDraw Words(const std::string& text, Rect box, Vec2 at, std::optional<Rect> clip = std::nullopt) {
    TextDraw t;
    t.runs = {{text, 36, kWhite}};
    t.local = box;
    t.transform.tx = at.x;
    t.transform.ty = at.y;
    t.clip = clip;
    return t;
}

// A room-like screen: ground, picture, items (one turned, one half shown by a mask, one filling),
// a text window with words, a line, and a marker under a light overlay.
DrawList Screen() {
    DrawList list;
    list.background = {0.05f, 0.05f, 0.1f, 1};
    SpriteDraw turned = Sprite("quadrants", {-60, -60, 120, 120});
    turned.transform = Affine::Compose({-150, 250, 0}, 20, {1, 1, 1});
    SpriteDraw masked = Sprite("wide", {-100, -50, 200, 100});
    masked.transform.ty = 20;
    masked.clip = Rect{-60, -40, 120, 90};
    SpriteDraw bar = Sprite("white", {-200, -15, 400, 30}, {1, 0.5f, 0, 0.8f});
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = 0.4f;
    bar.transform.ty = -120;
    LineDraw line;
    line.points = {{-250, -200}, {0, -170}, {250, -220}};
    line.width = 6;
    line.color = {0, 1, 1, 1};
    SpriteDraw marker = Sprite("quadrants", {-12, -12, 24, 24});
    marker.transform = Affine::Compose({250, -480, 0}, 0, {1, 1, 1});
    list.commands = {
        Solid({-320, -560, 640, 1120}, {0.9f, 0.85f, 0.7f, 1}),
        Sprite("room", {-300, -100, 600, 500}),
        turned,
        masked,
        bar,
        line,
        Solid({-300, -540, 600, 260}, {0, 0, 0, 0.6f}),
        Words("引き出しの奥に鍵がある。", {-280, -120, 560, 120}, {0, -400}, Rect{-300, -540, 600, 260}),
        marker,
        OverlayDraw{{1, 0.9f, 0.8f, 0.1f}}};
    return list;
}

template <typename T>
T& At(DrawList& list, std::size_t i) {
    return std::get<T>(list.commands[i]);
}

struct Change {
    const char* name;
    std::function<void(DrawList&)> apply;
    double share;  // at most this part of the output redrawn; 0: all of it
};

const std::vector<Change>& Changes() {
    static const std::vector<Change> changes = {
        {"the marker bobs", [](DrawList& l) { At<SpriteDraw>(l, 8).transform.ty += 3; }, 0.01},
        {"the marker bobs by a fraction", [](DrawList& l) { At<SpriteDraw>(l, 8).transform.ty += 0.4f; },
         0.3},
        {"a turned sprite sways",
         [](DrawList& l) {
             At<SpriteDraw>(l, 2).transform = Affine::Compose({-150, 250, 0}, 23, {1, 1, 1});
         },
         0.3},
        {"a sprite fades", [](DrawList& l) { At<SpriteDraw>(l, 2).tint.a = 0.3f; }, 0.3},
        {"the masked sprite moves under its mask",
         [](DrawList& l) { At<SpriteDraw>(l, 3).transform.tx += 37; }, 0.3},
        {"the bar fills", [](DrawList& l) { At<SpriteDraw>(l, 4).fillAmount = 0.7f; }, 0.3},
        {"one more character shows", [](DrawList& l) { At<TextDraw>(l, 7).visibleChars = 5; }, 0.3},
        {"the text changes", [](DrawList& l) { At<TextDraw>(l, 7).runs[0].text = "鍵は机の上。"; }, 0.3},
        {"the line bends", [](DrawList& l) { At<LineDraw>(l, 5).points[1].y += 40; }, 0.3},
        {"an item goes", [](DrawList& l) { l.commands.erase(l.commands.begin() + 4); }, 0.3},
        {"an item comes between others",
         [](DrawList& l) {
             l.commands.insert(l.commands.begin() + 3, Solid({-40, 100, 80, 80}, {0, 0.5f, 0, 0.7f}));
         },
         0.3},
        {"two overlapping items change places", [](DrawList& l) { std::swap(l.commands[2], l.commands[3]); },
         0.3},
        {"the overlay darkens", [](DrawList& l) { std::get<OverlayDraw>(l.commands.back()).color.a = 0.4f; },
         0},
    };
    return changes;
}

// Draws every change through a kept frame (the old list whole, then the new one partly) and
// through a fresh one (the new list whole) on the same renderer; one line per change that redrew
// too much or left a pixel different, empty when all agree.
std::string CompareWithFullRedraws(SDL_Renderer* renderer, SdlCanvasRenderer& canvas, int w, int h) {
    std::ostringstream faults;
    for (const Change& c : Changes()) {
        DrawList before = Screen(), after = Screen();
        At<TextDraw>(before, 7).visibleChars = 4;
        At<TextDraw>(after, 7).visibleChars = 4;
        c.apply(after);

        RetainedFrame kept(renderer, canvas), fresh(renderer, canvas);
        kept.Draw(before, true);
        RetainedFrame::Drawn drawn = kept.Draw(after, false);
        long area = 0;
        for (const SDL_Rect& r : drawn.rects)
            area += static_cast<long>(r.w) * r.h;
        if (drawn.full != (c.share == 0))
            faults << c.name << ": redrew " << (drawn.full ? "all" : "a part") << "\n";
        if (!drawn.full && (drawn.rects.empty() || static_cast<double>(area) > c.share * w * h))
            faults << c.name << ": redrew " << area << " pixels in " << drawn.rects.size() << " rectangles\n";
        fresh.Draw(after, true);

        std::vector<std::uint8_t> a = kept.ReadPixels(), b = fresh.ReadPixels();
        if (a.empty() || a.size() != b.size()) {
            faults << c.name << ": no frame to read\n";
            continue;
        }
        std::size_t differing = 0, first = 0;
        for (std::size_t i = 0; i < a.size(); i += 4) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) {
                if (differing++ == 0) first = i / 4;
            }
        }
        if (differing > 0) {
            faults << c.name << ": " << differing << " pixels differ, the first at "
                   << first % static_cast<std::size_t>(w) << ", " << first / static_cast<std::size_t>(w)
                   << "\n";
        }
    }
    // And the kept frame holds what drawing straight to the window gives.
    RetainedFrame kept(renderer, canvas);
    kept.Draw(Screen(), true);
    std::vector<std::uint8_t> a = kept.ReadPixels(), b(a.size());
    SDL_SetRenderTarget(renderer, nullptr);
    canvas.Render(Screen());
    if (a.empty() || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, b.data(), w * 4) != 0) {
        faults << "cannot read the window back\n";
    } else {
        std::size_t differing = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            differing += i % 4 != 3 && a[i] != b[i];
        if (differing > 0)
            faults << "the kept frame differs from a direct drawing in " << differing << " bytes\n";
    }
    return faults.str();
}

// Run in a child process under the offscreen driver's OpenGL renderer (GL drivers leave
// allocations behind that the leak checker would blame on us). The software renderer samples
// clipped turned and scaled copies differently, so it always redraws whole and is not asked.
std::string CompareInChild(int w, int h) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(fds[0]);
        std::string report;
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        FolderSpriteSource sprites = FixtureSprites();
        Log log;
        SdlWindowOptions options;
        options.width = w;
        options.height = h;
        options.vsync = false;
        std::string why;
        auto window = SdlWindow::Open(sprites, log, options, why);
        SDL_RendererInfo info{};
        if (!window) {
            report = "skip: no offscreen window here: " + why;
        } else if (SDL_GetRendererInfo(window->renderer(), &info) != 0 ||
                   (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
            report = "skip: the offscreen driver fell back to software";
        } else if (window->outputWidth() != w || window->outputHeight() != h) {
            report = "skip: the offscreen window is not the size asked";
        } else {
            report = CompareWithFullRedraws(window->renderer(), window->canvas(), w, h);
        }
        ssize_t written = write(fds[1], report.data(), report.size());
        close(fds[1]);
        std::_Exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the drawing process failed: " + report;
    return report;
}

class RetainedFrameTest : public testing::TestWithParam<SDL_Point> {};

// Redrawing only what changed leaves the same pixels as drawing the new list whole.
TEST_P(RetainedFrameTest, PartialRedrawIsPixelForPixelAFullOne) {
    std::string report = CompareInChild(GetParam().x, GetParam().y);
    if (report.rfind("skip: ", 0) == 0) GTEST_SKIP() << report.substr(6);
    EXPECT_EQ(report, "");
}

// One pixel per canvas unit; a fractional scale; letterbox bars at the sides.
INSTANTIATE_TEST_SUITE_P(Sizes, RetainedFrameTest,
                         testing::Values(SDL_Point{640, 1120}, SDL_Point{451, 789}, SDL_Point{700, 1000}));

// The software renderer has no exact clipped copies: it draws every frame whole.
TEST(RetainedFrame, SoftwareRendererRedrawsWhole) {
    FolderSpriteSource sprites = FixtureSprites();
    Log log;
    auto canvas = MakeCanvas(sprites, log, 320, 560);
    ASSERT_NE(canvas, nullptr);
    RetainedFrame kept(canvas->renderer(), canvas->canvas());
    DrawList before = Screen(), after = Screen();
    At<SpriteDraw>(after, 8).transform.ty += 3;
    EXPECT_TRUE(kept.Draw(before, false).full);
    EXPECT_TRUE(kept.Draw(after, false).full);
}

}  // namespace
}  // namespace eng::test
