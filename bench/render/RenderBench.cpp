// Frame cost of the headless software renderer on a stage-like screen: one 640 x 840 room view,
// 30 sprites (items, buttons, some turned or fading), 5 boxes of Japanese text and a fade overlay,
// drawn into 640 x 1120. "Warm" frames reuse the caches, as every frame after the first does;
// "Cold" frames start from a fresh renderer, so every sprite is rasterised and every glyph made.

#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "platform/render/FolderSpriteSource.h"
#include "platform/render/PngWriter.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/sdl/SdlWindow.h"

namespace {

using namespace eng;

// Sprite and background names are paths inside `folder` without an extension. `sprites` must not
// be empty, because StageScreen divides by its size.
struct Art {
    std::filesystem::path folder;
    std::string background;
    std::vector<std::string> sprites;
};

Art FixtureArt() {
    return {SORAMINE_SOURCE_DIR "/tests/fixtures/render", "room", {"quadrants", "white", "wide"}};
}

// The game's own art, when it has been drawn: a room view and whatever small pictures exist.
std::optional<Art> GameArt() {
    std::filesystem::path root = SORAMINE_SOURCE_DIR "/data/art";
    std::error_code ec;
    // The room view is the one required picture. Without it the result is empty and Register falls
    // back to the fixtures.
    if (!std::filesystem::exists(root / "stage1" / "rooms" / "living1.svg", ec)) return std::nullopt;
    Art art{root, "stage1/rooms/living1", {}};
    for (const char* dir : {"ui", "items", "stage1"}) {
        // With `ec` passed, a folder that is missing gives an empty range instead of an exception,
        // so each of the three folders is optional.
        for (const auto& e : std::filesystem::directory_iterator(root / dir, ec)) {
            if (e.path().extension() == ".svg") {
                // A file items/key.svg would be stored as "items/key", the same form as the
                // background's name.
                art.sprites.push_back(std::string(dir) + "/" + e.path().stem().string());
            }
        }
    }
    // Directory order is unspecified. Sorting gives every run the same sprites in the same places,
    // so timings can be compared.
    std::sort(art.sprites.begin(), art.sprites.end());
    if (art.sprites.empty()) return std::nullopt;
    return art;
}

// Coordinates have their origin at the screen's centre with y upwards, and commands are listed
// from back to front. WindowFrame relies on the overlay being the last command.
DrawList StageScreen(const Art& art) {
    DrawList list;
    list.background = kBlack;
    // Header bar, view, text window and item bar, as the stage layout places them.
    SpriteDraw header;
    header.local = {-320, -50, 640, 100};
    header.transform.ty = 510;
    header.tint = {0.25f, 0.2f, 0.18f, 1};
    list.commands.push_back(header);

    SpriteDraw view;
    view.sprite = art.background;
    // Rectangles are relative to the transform: 840 high around y = 40 covers -380 to 460, so the
    // view ends where the header (460 to 560) begins.
    view.local = {-320, -420, 640, 840};
    view.transform.ty = 40;
    list.commands.push_back(view);

    for (int i = 0; i < 30; ++i) {
        SpriteDraw s;
        // Cycles through however many names there are: with the three fixtures, i = 4 takes index
        // 1, "white".
        s.sprite = art.sprites[static_cast<std::size_t>(i) % art.sprites.size()];
        float size = 60.0f + static_cast<float>(i % 5) * 20.0f;
        s.local = {-size / 2, -size / 2, size, size};
        s.preserveAspect = true;
        float x = -240.0f + static_cast<float>(i % 5) * 120.0f;
        // The first 25 sprites make five rows, 150 apart, from 380 down to -220; the last five lie
        // at -430, below the view. For example, i = 12 is column 2 of row 2, at (0, 80).
        float y = i < 25 ? 380.0f - static_cast<float>(i / 5) * 150.0f : -430.0f;
        // Sprites 0, 7, 14, 21 and 28 are turned, and 0, 6, 12, 18 and 24 are faded below, so
        // sprite 0 tests both at once.
        s.transform = Affine::Compose({x, y, 0}, i % 7 == 0 ? 15.0f : 0.0f, {1, 1, 1});
        if (i % 6 == 0) s.tint.a = 0.6f;  // fading
        list.commands.push_back(s);
    }

    // `r` is relative to `at`. The first two boxes both stand at (0, 510), but one spans x from
    // -300 to 0 and the other 0 to 300, so they share the header without overlapping.
    auto box = [&](Rect r, Vec2 at, std::vector<TextRun> runs, HAlign h, VAlign v) {
        TextDraw t;
        t.local = r;
        t.transform.tx = at.x;
        t.transform.ty = at.y;
        t.runs = std::move(runs);
        t.halign = h;
        t.valign = v;
        list.commands.push_back(t);
    };
    box({-300, -40, 300, 80}, {0, 510}, {{"キッチン", 32, kWhite}}, HAlign::Left, VAlign::Middle);
    box({0, -40, 300, 80}, {0, 510}, {{"第1章　朝の約束", 24, {1, 0.9f, 0.7f, 1}}}, HAlign::Right,
        VAlign::Middle);
    // One box of four runs, so that changes of colour and size within a text, and the forced line
    // break after the third run, are part of the cost.
    box({-290, -90, 580, 180}, {0, -270},
        {{"冷蔵庫の扉に、小さなメモが貼ってある。", 28, kWhite},
         {"「パンは二枚まで」", 28, {1, 0.6f, 0.6f, 1}},
         {"と書かれていた。誰の字だろう？\n", 28, kWhite},
         {"もう一度よく見てみよう。", 24, {0.8f, 0.8f, 0.8f, 1}}},
        HAlign::Left, VAlign::Top);
    box({-120, -30, 240, 60}, {-150, -520}, {{"ヒント", 30, kWhite}}, HAlign::Center, VAlign::Middle);
    box({-120, -30, 240, 60}, {150, -520}, {{"メニュー", 30, kWhite}}, HAlign::Center, VAlign::Middle);

    list.commands.push_back(OverlayDraw{{0, 0, 0, 0.3f}});
    return list;
}

// On failure this marks the benchmark as skipped and returns null, so callers must test the result
// before drawing. They declare `sprites` and `log` ahead of the canvas so that both outlive it.
std::unique_ptr<SoftwareCanvas> MakeCanvas(SpriteSource& sprites, Log& log, benchmark::State& state) {
    std::string error;
    auto canvas = SoftwareCanvas::Create(sprites, log, error);
    if (!canvas) state.SkipWithError(error.c_str());
    return canvas;
}

void WarmFrame(benchmark::State& state, const Art& art) {
    FolderSpriteSource sprites(art.folder);
    Log log;
    auto canvas = MakeCanvas(sprites, log, state);
    if (!canvas) return;
    DrawList list = StageScreen(art);
    // An untimed first frame fills the caches; without it the first measured pass would be a cold
    // one.
    canvas->Render(list);
    for (auto _ : state) {
        canvas->Render(list);
        benchmark::DoNotOptimize(canvas->surface().pixels);
    }
}

void ColdFrame(benchmark::State& state, const Art& art) {
    FolderSpriteSource sprites(art.folder);
    Log log;
    DrawList list = StageScreen(art);
    for (auto _ : state) {
        state.PauseTiming();
        auto canvas = MakeCanvas(sprites, log, state);
        // MakeCanvas has already called SkipWithError, which is what allows leaving the loop
        // early.
        if (!canvas) return;
        state.ResumeTiming();
        canvas->Render(list);
        benchmark::DoNotOptimize(canvas->surface().pixels);
        state.PauseTiming();
        // Destroyed by hand while the clock is stopped; left to the end of the scope, the
        // destructor would be timed as well.
        canvas.reset();
        state.ResumeTiming();
    }
}

// Writing a drawn screen as a PNG: SDL_image's default level against the screenshot writer.
void SavePng(benchmark::State& state, const Art& art, bool fast) {
    FolderSpriteSource sprites(art.folder);
    Log log;
    auto canvas = MakeCanvas(sprites, log, state);
    if (!canvas) return;
    canvas->Render(StageScreen(art));
    // The flag becomes "0" or "1" in the name, so the two variants write to separate files.
    auto file = std::filesystem::temp_directory_path() / ("soramine-bench-" + std::to_string(fast) + ".png");
    for (auto _ : state) {
        if (fast)
            PngWriter::Write(canvas->surface(), file);
        else
            IMG_SavePNG(const_cast<SDL_Surface*>(&canvas->surface()), file.string().c_str());
    }
    // Size of the last file written, reported so that speed can be weighed against compression.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}

// One presented frame in a real window (under Xvfb: software OpenGL), the CPU of every thread
// counted. Full: the whole list drawn again; small: one item the size of the ▽ marker moves.
void WindowFrame(benchmark::State& state, const Art& art, bool full) {
    FolderSpriteSource sprites(art.folder);
    Log log;
    SdlWindowOptions options;
    // Nearly the shape of the 640 x 1120 screen, at about 0.853 of its size.
    options.width = 546;
    options.height = 956;
    // With vsync on, Present could wait for the display and the wait would be measured.
    options.vsync = false;
    std::string error;
    auto window = SdlWindow::Open(sprites, log, options, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    World world;
    Input& input = world.input();
    window->PumpEvents(input);
    DrawList list = StageScreen(art);
    SpriteDraw marker;
    marker.local = {-12, -12, 24, 24};
    marker.transform.tx = 250;
    marker.transform.ty = -340;
    // Inserted just before the final overlay, which makes the marker the second to last command.
    list.commands.insert(list.commands.end() - 1, marker);
    // This reference points into the vector, so no command may be added to the list from here on.
    SpriteDraw& moving = std::get<SpriteDraw>(list.commands[list.commands.size() - 2]);
    window->Present(list);
    int step = 0;
    for (auto _ : state) {
        if (full) window->RequestRedraw();
        // y runs from -340 to -333 and then jumps back, so the marker's position differs from the
        // previous frame in every pass.
        moving.transform.ty = -340.0f + static_cast<float>(step++ % 8);
        window->Present(list);
        window->PumpEvents(input);
    }
}

// Opening a renderer: the fontconfig lookup and the font file.
void CreateCanvas(benchmark::State& state) {
    Art art = FixtureArt();
    FolderSpriteSource sprites(art.folder);
    Log log;
    // The canvas is destroyed at the end of each pass, so the time covers closing as well as
    // opening.
    for (auto _ : state) {
        auto canvas = MakeCanvas(sprites, log, state);
        benchmark::DoNotOptimize(canvas.get());
    }
}

// RegisterBenchmark keeps its own copies of the arguments, so these local Art values may go away
// before the benchmarks run.
void Register() {
    Art fixtures = FixtureArt();
    benchmark::RegisterBenchmark("WarmFrame/fixtures", WarmFrame, fixtures)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ColdFrame/fixtures", ColdFrame, fixtures)->Unit(benchmark::kMillisecond);
    if (auto art = GameArt()) {
        benchmark::RegisterBenchmark("WarmFrame/game_art", WarmFrame, *art)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("ColdFrame/game_art", ColdFrame, *art)->Unit(benchmark::kMillisecond);
    }
    for (bool fast : {false, true}) {
        benchmark::RegisterBenchmark(fast ? "SavePng/screenshot_writer" : "SavePng/sdl_image", SavePng,
                                     GameArt().value_or(fixtures), fast)
            ->Unit(benchmark::kMillisecond);
    }
    for (bool full : {true, false}) {
        benchmark::RegisterBenchmark(full ? "WindowFrame/full" : "WindowFrame/small_change", WindowFrame,
                                     GameArt().value_or(fixtures), full)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
    }
    benchmark::RegisterBenchmark("CreateCanvas", CreateCanvas)->Unit(benchmark::kMillisecond);
}

}  // namespace

// Registration is done at run time because the set of benchmarks depends on which art exists, and
// it has to precede RunSpecifiedBenchmarks. Initialize removes the options it knows, so anything
// left over is reported and ends the program with 1.
int main(int argc, char** argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
