/*
 * Checks that a sprite read from a folder and from an sqlar pack has the same bytes, that the
 * pack's copy draws, and that an SVG's size is read from its root tag. The fixture file's bytes
 * are the reference: they are written into a temporary SQLite pack, which is closed, reopened
 * through AssetPack and handed to PackSpriteSource. The size test is a plain table of tag texts
 * and needs no files.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/render/PackSpriteSource.h"
#include "platform/render/SvgSize.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace eng::test {
namespace {

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file) {
    // A file that can't be opened yields an empty vector rather than an error, so callers check
    // for emptiness before comparing.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A pack as the packer writes it: one stored (uncompressed) sqlar row per art file.
void WritePack(const std::filesystem::path& file,
               const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& entries) {
    sqlite3* raw = nullptr;
    // ASSERT_EQ leaves only this function, so the calling test carries on after a failure here.
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &raw), SQLITE_OK);
    // Closes the database on return, before the test opens the same file as a pack.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    ASSERT_EQ(
        sqlite3_exec(db.get(),
                     "CREATE TABLE sqlar(name TEXT PRIMARY KEY, mode INT, mtime INT, sz INT, data BLOB)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    for (const auto& [name, bytes] : entries) {
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db.get(), "INSERT INTO sqlar VALUES(?, 33188, 0, ?, ?)", -1, &stmt, nullptr),
            SQLITE_OK);
        sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        // The sz column equals the blob's length, which is how sqlar marks a row as uncompressed.
        sqlite3_bind_int64(stmt, 2, static_cast<sqlite3_int64>(bytes.size()));
        sqlite3_bind_blob(stmt, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        // Must come before the database closes: sqlite3_close refuses while a statement is still
        // open.
        sqlite3_finalize(stmt);
    }
}

TEST(SpriteSources, FolderAndPackGiveTheSameSprite) {
    const std::filesystem::path fixtures = SORAMINE_SOURCE_DIR "/tests/fixtures/render";
    const auto quadrants = FileBytes(fixtures / "quadrants.svg");
    ASSERT_FALSE(quadrants.empty());

    FolderSpriteSource folder = FixtureSprites();
    EXPECT_EQ(folder.ReadSprite("quadrants"), quadrants);
    EXPECT_FALSE(folder.ReadSprite("nothing-here").has_value());
    EXPECT_FALSE(folder.ReadSprite("").has_value());

    auto packFile =
        std::filesystem::temp_directory_path() /
        ("soramine-sprites-" + std::to_string(reinterpret_cast<std::uintptr_t>(&folder)) + ".sqlar");
    // A leftover file would make CREATE TABLE fail, since sqlite3_open reuses an existing
    // database.
    std::filesystem::remove(packFile);
    WritePack(packFile, {{"sprites/ui/quadrants", quadrants}, {"STAGE1", {'a', ',', 'b'}}});
    auto pack = AssetPack::Open(packFile);
    ASSERT_TRUE(pack.ok()) << pack.error();
    PackSpriteSource fromPack(pack.value());
    EXPECT_EQ(fromPack.ReadSprite("ui/quadrants"), quadrants);
    // Names are resolved under "sprites/", so the "ui/" part is required.
    EXPECT_FALSE(fromPack.ReadSprite("quadrants").has_value());
    EXPECT_FALSE(fromPack.ReadSprite("../STAGE1").has_value());  // only sprites, never other entries

    // And it draws like the folder's copy.
    Log log;
    // 200 pixels for 640 units is a scale of 0.3125: the sprite fills x 0..200, y 75..275, and the
    // two probes fall in its top left and bottom right quarters.
    auto canvas = MakeCanvas(fromPack, log, 200, 350);
    ASSERT_NE(canvas, nullptr);
    DrawList list;
    list.commands = {Sprite("ui/quadrants", {-320, -320, 640, 640})};
    canvas->Render(list);
    Pixels px(canvas->surface());
    EXPECT_TRUE(Near(px.At(50, 120), {255, 0, 0, 255}, 2));
    EXPECT_TRUE(Near(px.At(150, 220), {0, 0, 255, 255}, 2));
    std::filesystem::remove(packFile);
}

TEST(SvgNaturalSize, ReadsTheRootElement) {
    struct Case {
        const char* svg;
        std::optional<Vec2> size;
    };
    // A usable width and height win; percentages fall back to the viewBox's last two numbers. With
    // only a width, the height keeps the viewBox's ratio: 300 * 100 / 200 = 150. Names must match
    // whole, so neither stroke-width nor svgx counts.
    for (const Case& c : std::vector<Case>{
             {R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="40">)", Vec2{80, 40}},
             {R"(<?xml version="1.0"?><!-- x --><svg width='64px' height='32px' viewBox='0 0 1 1'>)",
              Vec2{64, 32}},
             {R"(<svg viewBox="0 0 640 840" xmlns="http://www.w3.org/2000/svg">)", Vec2{640, 840}},
             {R"(<svg width="100%" height="100%" viewBox="10 10 200,100">)", Vec2{200, 100}},
             {R"(<svg width="300" viewBox="0 0 200 100">)", Vec2{300, 150}},
             {R"(<svg stroke-width="3" viewBox="0 0 50 60">)", Vec2{50, 60}},
             {R"(<svgx width="1" height="1"><svg width="7" height="9">)", Vec2{7, 9}},
             {R"(<svg>)", std::nullopt},
             {R"(<svg width="0" height="10">)", std::nullopt},
             {"not an svg at all", std::nullopt}}) {
        auto got = SvgSize::Read(c.svg);
        // Stops at the first mismatch, so c.size is known to hold a value wherever it is
        // dereferenced below.
        ASSERT_EQ(got.has_value(), c.size.has_value()) << c.svg;
        if (got) {
            EXPECT_FLOAT_EQ(got->x, c.size->x) << c.svg;
            EXPECT_FLOAT_EQ(got->y, c.size->y) << c.svg;
        }
    }
}

}  // namespace
}  // namespace eng::test
