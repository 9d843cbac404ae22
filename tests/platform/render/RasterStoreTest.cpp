/*
 * Checks that sprites rasterised in one run are read back from a folder in the next. Each GameRun
 * builds a new canvas over a given folder and draws the same two sprites, so its rasterised count
 * tells whether the pixels came from disk (0) or had to be made (up to 2). The tests then damage a
 * file, block the folder or exceed its size limit, and compare the pixels, the counts and the log
 * lines with those of an undisturbed run.
 */
#include "platform/render/RasterStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/temp/TempDir.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened reads as an empty vector.
Bytes ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Replaces the whole contents, so a shortened vector leaves a shortened file, as the truncation
// cases need.
void WriteFile(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Exact comparison, alpha included. Pictures of different sizes are unequal before any pixel is
// read.
bool Same(const Pixels& a, const Pixels& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const Rgba p = a.At(x, y), q = b.At(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
        }
    }
    return true;
}

// One run of the game: a fresh canvas (and sprite cache) over the same raster folder.
struct GameRun {
    // The order of the members matters: they are destroyed in reverse, so the canvas goes before
    // the sprites and the log it was given, and the listener is removed while the log still
    // exists.
    Log log;
    LogLines lines{log};
    FolderSpriteSource sprites = FixtureSprites();
    std::unique_ptr<SoftwareCanvas> canvas;

    explicit GameRun(const fs::path& folder) {
        CanvasRendererOptions options;
        options.sprites.rasterFolder = folder;
        canvas = MakeCanvas(sprites, log, 640, 1120, options);
    }
    Pixels Draw() {
        DrawList list;
        list.background = kBlack;
        list.commands = {Sprite("quadrants", {-150, -100, 300, 200}), Sprite("white", {100, 300, 40, 40})};
        canvas->Render(list);
        return Pixels(canvas->surface());
    }
    std::size_t rasterised() const { return canvas->canvas().sprites().rasterised(); }
};

TEST(RasterStore, ALaterRunDrawsTheSamePixelsWithoutRasterising) {
    TempDir folder;
    // The lambda ends the first run, canvas and all, before the second one opens the folder. The
    // returned Pixels is a copy and outlives the canvas.
    Pixels first = [&] {
        GameRun run(folder.path());
        Pixels drawn = run.Draw();
        EXPECT_EQ(run.rasterised(), 2u);
        return drawn;
    }();
    EXPECT_EQ(NamesIn(folder.path()).size(), 2u);  // one file per sprite and size, no temporary left

    GameRun again(folder.path());
    EXPECT_TRUE(Same(again.Draw(), first));
    EXPECT_EQ(again.rasterised(), 0u);
    EXPECT_TRUE(again.lines.lines().empty());

    // Without a folder the pictures are the same too.
    Log log;
    FolderSpriteSource sprites = FixtureSprites();
    auto plain = MakeCanvas(sprites, log);
    DrawList list;
    list.background = kBlack;
    list.commands = {Sprite("quadrants", {-150, -100, 300, 200}), Sprite("white", {100, 300, 40, 40})};
    plain->Render(list);
    EXPECT_TRUE(Same(Pixels(plain->surface()), first));
}

TEST(RasterStore, ABadOrStaleFileIsRasterisedAgainWithALogLine) {
    const struct {
        const char* label;
        // Edits the file's bytes in place. The reason below is the text that the log line must
        // then contain.
        std::function<void(Bytes&)> spoil;
        const char* reason;
    } cases[] = {
        {"a flipped pixel", [](Bytes& b) { b[b.size() / 2] ^= 0x10; }, "checksum does not match"},
        {"cut short", [](Bytes& b) { b.resize(b.size() - 7); }, "wrong size"},
        {"only a few bytes", [](Bytes& b) { b.resize(5); }, "not a raster"},
        {"empty", [](Bytes& b) { b.clear(); }, "not a raster"},
        {"another picture", [](Bytes& b) { b[8] ^= 0xFF; }, "is stale"},
        {"a size that lies", [](Bytes& b) { b[16] = 0xFF, b[17] = 0xFF, b[18] = 0xFF; }, "wrong size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir folder;
        Pixels first = GameRun(folder.path()).Draw();
        fs::path spoilt;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            // At four bytes a pixel, the 300 x 200 quadrants take 240,000 bytes and the 40 x 40
            // white sprite 6,400, so this threshold picks out the first.
            if (fs::file_size(entry.path()) > 200 * 1000) spoilt = entry.path();  // the quadrants
        }
        ASSERT_FALSE(spoilt.empty());
        Bytes bytes = ReadFile(spoilt);
        c.spoil(bytes);
        WriteFile(spoilt, bytes);

        GameRun again(folder.path());
        EXPECT_TRUE(Same(again.Draw(), first));
        // Only the damaged sprite is made again; the white one still comes from its file.
        EXPECT_EQ(again.rasterised(), 1u);
        ASSERT_EQ(again.lines.lines().size(), 1u);
        EXPECT_NE(again.lines.lines()[0].find("sprite raster cache"), std::string::npos)
            << again.lines.lines()[0];
        EXPECT_NE(again.lines.lines()[0].find("\"quadrants\""), std::string::npos) << again.lines.lines()[0];
        EXPECT_NE(again.lines.lines()[0].find(c.reason), std::string::npos) << again.lines.lines()[0];

        GameRun mended(folder.path());  // the file was made again
        EXPECT_TRUE(Same(mended.Draw(), first));
        EXPECT_EQ(mended.rasterised(), 0u);
    }
}

TEST(RasterStore, AFolderThatCannotBeWrittenOnlyCostsTime) {
    TempDir folder;
    const fs::path blocked = folder.path() / "rasters";
    WriteFile(blocked, Bytes{'x'});  // a file where the folder should be
    GameRun run(blocked);
    Pixels drawn = run.Draw();
    EXPECT_EQ(run.rasterised(), 2u);
    EXPECT_EQ(run.lines.CountContaining("sprite raster cache: cannot write"), 1);  // said once
    GameRun again(blocked);
    EXPECT_TRUE(Same(again.Draw(), drawn));
    EXPECT_EQ(again.rasterised(), 2u);
}

TEST(RasterStore, AFolderOverItsLimitIsTrimmedOldestFirst) {
    TempDir folder;
    const fs::path old = folder.path() / "0000000000000000-1x1.raster";
    WriteFile(old, Bytes(600, 0));
    // An explicit age makes the order certain, since two files written in quick succession could
    // carry the same time.
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(24));
    const fs::path recent = folder.path() / "0000000000000001-1x1.raster";
    WriteFile(recent, Bytes(300, 0));
    Log log;
    // The files hold 600 + 300 = 900 bytes, under the limit of 1000, so opening the store removes
    // nothing.
    RasterStore within(folder.path(), log, 1000);
    EXPECT_TRUE(fs::exists(old));
    // Now 900 exceeds 800. Removing the older file leaves 300, which is below the target of 400,
    // so the newer one stays. Constructing the store is enough to trim the folder.
    RasterStore over(folder.path(), log, 800);  // trimmed to 400
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(recent));
}

}  // namespace
}  // namespace eng::test
