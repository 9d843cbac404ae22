/*
 * Checks the font lookup and the screenshot writer from the outside. The font tests ask
 * FontLocator for a face directly, then create a SoftwareCanvas with the same query or with a
 * given file, and judge failures by the text left in the error string. The screenshot tests write
 * a small draw list to a PNG, load it back with SDL_image and compare size and pixels, working in
 * a temporary folder that the fixture clears before and after each test.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/FontLocator.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace eng::test {
namespace {

TEST(FontLookup, FindsAFaceThatCoversJapanese) {
    std::string error;
    auto face = FontLocator::Find(FontQuery{}, error);
    ASSERT_TRUE(face.has_value()) << error;
    EXPECT_TRUE(std::filesystem::is_regular_file(face->path));
    // With the Debian package installed, the preferred family wins over other Japanese fonts.
    if (face->path.string().find("NotoSansCJK") != std::string::npos) {
        EXPECT_EQ(face->family, "Noto Sans CJK JP");
    }
}

TEST(FontLookup, FailureNamesThePackageToInstall) {
    FontQuery nothing;
    nothing.patterns = {"Soramine No Such Font Family", "Another Missing Family:lang=ja"};
    std::string error;
    EXPECT_FALSE(FontLocator::Find(nothing, error).has_value());
    EXPECT_NE(error.find("fonts-noto-cjk"), std::string::npos) << error;
    EXPECT_NE(error.find("Soramine No Such Font Family"), std::string::npos) << error;

    // A font that exists but cannot show Japanese does not count either.
    FontQuery latinOnly;
    latinOnly.patterns = {"DejaVu Sans"};
    error.clear();
    EXPECT_FALSE(FontLocator::Find(latinOnly, error).has_value());

    // The renderer refuses to start without its font, with the same advice.
    FolderSpriteSource sprites = FixtureSprites();
    Log log;
    CanvasRendererOptions options;
    options.fontQuery = nothing;
    // The string is reused, so it is emptied first: otherwise the package name left by an earlier
    // lookup could satisfy the check on what Create reports.
    error.clear();
    EXPECT_EQ(SoftwareCanvas::Create(sprites, log, error, 64, 64, options), nullptr);
    EXPECT_NE(error.find("fonts-noto-cjk"), std::string::npos) << error;
}

TEST(FontLookup, AGivenFontFileOverridesTheLookup) {
    FolderSpriteSource sprites = FixtureSprites();
    Log log;
    std::string error;
    auto face = FontLocator::Find(FontQuery{}, error);
    ASSERT_TRUE(face.has_value()) << error;

    CanvasRendererOptions options;
    options.fontQuery.patterns = {"Soramine No Such Font Family"};  // never consulted
    options.fontPath = face->path;
    // One font file can hold several faces, so the index has to travel with the path to select the
    // face that the lookup chose.
    options.fontIndex = face->index;
    auto canvas = SoftwareCanvas::Create(sprites, log, error, 64, 64, options);
    ASSERT_NE(canvas, nullptr) << error;
    EXPECT_EQ(canvas->canvas().font().path, face->path);

    options.fontPath = "/nonexistent/soramine-font.ttf";
    EXPECT_EQ(SoftwareCanvas::Create(sprites, log, error, 64, 64, options), nullptr);
    EXPECT_NE(error.find("/nonexistent/soramine-font.ttf"), std::string::npos) << error;
}

class Screenshot : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("soramine-shots-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // Only clears leftovers, since the seed and the address in the name can repeat between
        // runs. The folder is left absent on purpose: the first test needs WriteScreenshot to make
        // it, and the second creates it itself.
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(Screenshot, WritesAPngOfTheCanvasSizeIntoNewFolders) {
    FolderSpriteSource sprites = FixtureSprites();
    Log log;
    DrawList list;
    list.background = {0, 0, 1, 1};
    // The canvas has its origin in the centre with y upwards, and a rectangle starts at its
    // lower-left corner. At 640 x 1120 this square covers pixels 0 to 99 both ways, so (10, 10) is
    // red and (200, 10) shows the blue background.
    SpriteDraw red = Solid({-320, 460, 100, 100}, {1, 0, 0, 1});
    TextDraw label;
    label.local = {-300, -100, 600, 200};
    label.runs = {{"スクリーンショット", 40, kWhite}};
    list.commands = {red, label};

    std::filesystem::path file = dir_ / "deep" / "er" / "shot.png";
    auto error = WriteScreenshot(list, file, sprites, log);
    ASSERT_FALSE(error.has_value()) << *error;
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    Pixels px(*rgba);
    EXPECT_EQ(px.width(), 640);
    EXPECT_EQ(px.height(), 1120);
    EXPECT_TRUE(Near(px.At(10, 10), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(Near(px.At(200, 10), {0, 0, 255, 255}, 0));
    // The label's box maps to pixel x = 320 - 300 = 20 and y = 560 + 100 - 200 = 460. Red and blue
    // both fail the test on green, so only the white text counts, and the low threshold avoids
    // depending on exact glyph shapes.
    EXPECT_GT(px.Count({20, 460, 600, 200}, [](Rgba p) { return p.r > 200 && p.g > 200; }), 500);

    // Another size letterboxes the same picture.
    error = WriteScreenshot(list, dir_ / "wide.png", sprites, log, 400, 300);
    ASSERT_FALSE(error.has_value()) << *error;
    SurfacePtr wide(IMG_Load((dir_ / "wide.png").string().c_str()));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->w, 400);
    EXPECT_EQ(wide->h, 300);
}

TEST_F(Screenshot, ReportsWhyItCouldNotWrite) {
    FolderSpriteSource sprites = FixtureSprites();
    Log log;
    std::filesystem::create_directories(dir_);
    // The temporary stream closes at the end of this statement. A regular file now stands where
    // the screenshot's parent folder would have to be, so no folder can be made there.
    std::ofstream(dir_ / "file") << "in the way";

    auto error = WriteScreenshot(DrawList{}, dir_ / "file" / "shot.png", sprites, log);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find((dir_ / "file").string()), std::string::npos) << *error;

    error = WriteScreenshot(DrawList{}, dir_ / "x.png", sprites, log, 0, 100);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("size"), std::string::npos) << *error;
}

}  // namespace
}  // namespace eng::test
