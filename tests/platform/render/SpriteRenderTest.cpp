#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/Input.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace eng::test {
namespace {

constexpr Rgba kBlackPx{0, 0, 0, 255};

class SpriteRender : public testing::Test {
protected:
    void SetUp() override {
        canvas_ = MakeCanvas(sprites_, log_);
        ASSERT_NE(canvas_, nullptr);
    }
    Pixels Draw(std::vector<DrawCommand> commands, Color background = kBlack) {
        DrawList list;
        list.background = background;
        list.commands = std::move(commands);
        canvas_->Render(list);
        return Pixels(canvas_->surface());
    }

    FolderSpriteSource sprites_ = FixtureSprites();
    Log log_;
    std::unique_ptr<SoftwareCanvas> canvas_;
};

// At 640 x 1120 one canvas unit is one pixel: canvas (x, y) is pixel (320 + x, 560 - y).
SDL_Rect ScreenRect(Rect r) {
    return {static_cast<int>(320 + r.x), static_cast<int>(560 - r.y - r.h), static_cast<int>(r.w),
            static_cast<int>(r.h)};
}

TEST_F(SpriteRender, TintsAndBlendsSpritesAndSolids) {
    struct Case {
        const char* name;
        std::string sprite;
        Color tint;
        Color background;
        Rgba want;
    };
    for (const Case& c : std::vector<Case>{
             {"solid", "", {0, 0, 1, 1}, kBlack, {0, 0, 255, 255}},
             {"tinted sprite", "white", {1, 0.5f, 0, 1}, kBlack, {255, 128, 0, 255}},
             {"half alpha over black", "white", {1, 0, 0, 0.5f}, kBlack, {128, 0, 0, 255}},
             {"quarter alpha over white", "", {0, 0, 0, 0.25f}, kWhite, {191, 191, 191, 255}},
             {"tinted picture keeps its colours", "quadrants", {1, 1, 1, 1}, kBlack, {255, 0, 0, 255}}}) {
        SCOPED_TRACE(c.name);
        Rect r{-100, 0, 100, 100};
        Pixels px = Draw({Sprite(c.sprite, r, c.tint)}, c.background);
        SDL_Rect s = ScreenRect(r);
        // The top-left quarter (the quadrants' red) well inside the edges.
        EXPECT_TRUE(Near(px.At(s.x + 20, s.y + 20), c.want, 3));
        Rgba bg{static_cast<int>(c.background.r * 255), static_cast<int>(c.background.g * 255),
                static_cast<int>(c.background.b * 255), 255};
        EXPECT_TRUE(Near(px.At(s.x - 2, s.y + 50), bg, 0));
        EXPECT_TRUE(Near(px.At(s.x + s.w + 1, s.y + 50), bg, 0));
        EXPECT_TRUE(Near(px.At(s.x + 50, s.y - 2), bg, 0));
    }
}

TEST_F(SpriteRender, FillMethodsShowTheRightPart) {
    // Coverage of the four quarters of a 200 x 200 filled white sprite: TL, TR, BL, BR.
    struct Case {
        const char* name;
        FillMethod fill;
        float amount;
        int origin;
        std::array<float, 4> quarters;
    };
    for (const Case& c : std::vector<Case>{
             {"horizontal from the left", FillMethod::Horizontal, 0.5f, 0, {1, 0, 1, 0}},
             {"horizontal from the right", FillMethod::Horizontal, 0.5f, 1, {0, 1, 0, 1}},
             {"horizontal quarter", FillMethod::Horizontal, 0.25f, 0, {0.5f, 0, 0.5f, 0}},
             {"vertical from the bottom", FillMethod::Vertical, 0.5f, 0, {0, 0, 1, 1}},
             {"vertical from the top", FillMethod::Vertical, 0.5f, 1, {1, 1, 0, 0}},
             {"radial quarter from the top", FillMethod::Radial360, 0.25f, 0, {0, 1, 0, 0}},
             {"radial half from the top", FillMethod::Radial360, 0.5f, 0, {0, 1, 0, 1}},
             {"radial three quarters", FillMethod::Radial360, 0.75f, 0, {0, 1, 1, 1}},
             {"radial eighth", FillMethod::Radial360, 0.125f, 0, {0, 0.5f, 0, 0}},
             {"radial quarter from the left", FillMethod::Radial360, 0.25f, 3, {1, 0, 0, 0}},
             {"radial origin past the sides wraps", FillMethod::Radial360, 0.25f, 7, {1, 0, 0, 0}},
             {"empty", FillMethod::Horizontal, 0, 0, {0, 0, 0, 0}},
             {"full radial", FillMethod::Radial360, 1, 0, {1, 1, 1, 1}}}) {
        SCOPED_TRACE(c.name);
        SpriteDraw s = Sprite("white", {-100, -100, 200, 200});
        s.fill = c.fill;
        s.fillAmount = c.amount;
        s.fillOrigin = c.origin;
        Pixels px = Draw({s});
        auto lit = [](Rgba p) { return p.r > 128; };
        std::array<SDL_Rect, 4> quarters{SDL_Rect{220, 460, 100, 100}, SDL_Rect{320, 460, 100, 100},
                                         SDL_Rect{220, 560, 100, 100}, SDL_Rect{320, 560, 100, 100}};
        for (std::size_t q = 0; q < 4; ++q) {
            EXPECT_NEAR(px.Count(quarters[q], lit) / 10000.0, c.quarters[q], 0.02) << "quarter " << q;
        }
        EXPECT_EQ(px.Count({0, 0, 640, 460}, lit) + px.Count({0, 660, 640, 460}, lit), 0);
    }
}

TEST_F(SpriteRender, RotationAndScaleTurnThePicture) {
    // Which fixture colour ends up in each corner: TL, TR, BR, BL of the drawn square.
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, yellow{255, 255, 0, 255};
    struct Case {
        float degrees;
        Vec3 scale;
        std::array<Rgba, 4> corners;
    };
    for (const Case& c : std::vector<Case>{{0, {1, 1, 1}, {red, green, blue, yellow}},
                                           {90, {1, 1, 1}, {green, blue, yellow, red}},  // counter-clockwise
                                           {180, {1, 1, 1}, {blue, yellow, red, green}},
                                           {-90, {1, 1, 1}, {yellow, red, green, blue}},
                                           {0, {-1, 1, 1}, {green, red, yellow, blue}}}) {  // mirrored
        SCOPED_TRACE(c.degrees);
        SpriteDraw s = Sprite("quadrants", {-50, -50, 100, 100});
        s.transform = Affine::Compose({100, 200, 0}, c.degrees, c.scale);
        Pixels px = Draw({s});
        // Centre at pixel (420, 360); corners 25 pixels in from each side.
        std::array<std::pair<int, int>, 4> at{{{395, 335}, {445, 335}, {445, 385}, {395, 385}}};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_TRUE(Near(px.At(at[i].first, at[i].second), c.corners[i], 4)) << "corner " << i;
        }
    }

    // 45 degrees: a diamond, whose corners reach 70 pixels out along the axes.
    SpriteDraw diamond = Sprite("white", {-50, -50, 100, 100});
    diamond.transform = Affine::Compose({0, 0, 0}, 45, {1, 1, 1});
    Pixels px = Draw({diamond});
    auto lit = [](Rgba p) { return p.r > 128; };
    SDL_Rect bounds = px.Bounds(lit);
    EXPECT_NEAR(bounds.w, 141, 3);
    EXPECT_NEAR(bounds.h, 141, 3);
    EXPECT_FALSE(lit(px.At(320 - 45, 560 - 45)));  // the square's old corner is empty now
    EXPECT_NEAR(px.Count(lit), 10000, 200);        // turning keeps the area
}

TEST_F(SpriteRender, StretchedAndAspectKeepingSprites) {
    auto cyan = [](Rgba p) { return p.g > 128 && p.b > 128 && p.r < 100; };
    SpriteDraw stretched = Sprite("wide", {-100, -100, 200, 200});
    Pixels px = Draw({stretched});
    EXPECT_EQ(px.Bounds(cyan).h, 200);

    SpriteDraw kept = stretched;
    kept.preserveAspect = true;  // 2:1 in a square: 200 x 100, centred
    px = Draw({kept});
    SDL_Rect b = px.Bounds(cyan);
    EXPECT_EQ(b.w, 200);
    EXPECT_NEAR(b.h, 100, 1);
    EXPECT_NEAR(b.y, 510, 1);
}

TEST_F(SpriteRender, ExtremeAspectsStayWithinTheTextureLimit) {
    // Scaled to cover a tall box, a thin strip would ask for 179200 x 1120 pixels (a speck for more).
    const SpriteCache& cache = canvas_->canvas().sprites();
    const std::size_t limit = 4096;  // SpriteCache::Options::maxTextureSize
    for (const char* name : {"sliver", "speck"}) {
        SCOPED_TRACE(name);
        const std::size_t before = cache.bytes();
        Draw({Sprite(name, {-320, -560, 640, 1120})});
        EXPECT_EQ(cache.rasterised(), name == std::string("sliver") ? 1u : 2u);
        EXPECT_GT(cache.bytes(), before);
        EXPECT_LE(cache.bytes() - before, limit * limit * 4);
    }
}

TEST_F(SpriteRender, MissingSpriteDrawsAPlaceholderAndLogsOnce) {
    LogLines lines(log_);
    SpriteDraw missing = Sprite("no/such/sprite", {-100, -100, 200, 200}, {0, 0, 1, 1});
    SpriteDraw broken = Sprite("broken", {150, 150, 100, 100});
    for (int frame = 0; frame < 3; ++frame) {
        SpriteDraw smaller = missing;
        smaller.local = {-250, 300, 50, 50};
        Pixels px = Draw({missing, smaller, broken});
        auto magenta = [](Rgba p) { return p.r > 200 && p.b > 200 && p.g < 60; };
        // Loud whatever the tint, over the whole rectangle.
        int inside = px.Count({220, 460, 200, 200}, magenta);
        EXPECT_GT(inside, 200 * 200 / 3);
        EXPECT_GT(px.Count({470, 310, 100, 100}, magenta), 100 * 100 / 3);
        EXPECT_EQ(px.Count({0, 0, 200, 200}, magenta), 0);
    }
    EXPECT_EQ(lines.CountContaining("no/such/sprite"), 1);
    EXPECT_EQ(lines.CountContaining("broken"), 1);
    EXPECT_EQ(lines.lines().size(), 2u);
}

TEST_F(SpriteRender, NamesCannotLeaveTheArtFolder) {
    LogLines lines(log_);
    // The fixture exists under that path, but only names inside the folder are looked up.
    Pixels px =
        Draw({Sprite("../render/white", {-100, -100, 200, 200}), Sprite("/etc/white", {-100, 200, 50, 50})});
    EXPECT_GT(px.Count({220, 460, 200, 200}, [](Rgba p) { return p.r > 200 && p.g < 60 && p.b > 200; }),
              10000);
    EXPECT_EQ(lines.CountContaining("../render/white"), 1);
    EXPECT_EQ(lines.CountContaining("/etc/white"), 1);
}

TEST_F(SpriteRender, OverlayCoversEverythingWithAlpha) {
    struct Case {
        Color overlay;
        Rgba canvasWant, barWant;
    };
    // 640 x 1300: bars of 90 pixels above and below the canvas, in the background colour.
    canvas_ = MakeCanvas(sprites_, log_, 640, 1300);
    ASSERT_NE(canvas_, nullptr);
    for (const Case& c : std::vector<Case>{{{0, 0, 0, 0.5f}, {128, 128, 128, 255}, {0, 0, 128, 255}},
                                           {{1, 0, 0, 1}, {255, 0, 0, 255}, {255, 0, 0, 255}},
                                           {{0, 0, 0, 0}, {255, 255, 255, 255}, {0, 0, 255, 255}}}) {
        SpriteDraw canvasWide = Solid({-320, -560, 640, 1120}, kWhite);
        Pixels px = Draw({canvasWide, OverlayDraw{c.overlay}}, {0, 0, 1, 1});
        EXPECT_TRUE(Near(px.At(320, 650), c.canvasWant, 2));
        EXPECT_TRUE(Near(px.At(320, 40), c.barWant, 2));
        EXPECT_TRUE(Near(px.At(10, 1280), c.barWant, 2));
    }
}

TEST_F(SpriteRender, LaterCommandsDrawOnTop) {
    Pixels px = Draw({Solid({-50, -50, 100, 100}, {1, 0, 0, 1}), Solid({0, -50, 100, 100}, {0, 1, 0, 1}),
                      OverlayDraw{{0, 0, 0, 0.5f}}, Solid({-10, -10, 20, 20}, {0, 0, 1, 1})});
    EXPECT_TRUE(Near(px.At(290, 560), {128, 0, 0, 255}, 2));
    EXPECT_TRUE(Near(px.At(340, 600), {0, 128, 0, 255}, 2));
    EXPECT_TRUE(Near(px.At(320, 560), {0, 0, 255, 255}, 2));  // drawn after the overlay
}

TEST_F(SpriteRender, AMaskClipsSpritesAndTextToItsBox) {
    // A scroll list's rows pass below the viewport's edge: only the part inside the box shows.
    SpriteDraw row = Solid({-100, -100, 200, 200}, {1, 0, 0, 1});
    row.clip = Rect{-100, 0, 200, 100};
    SpriteDraw outside = Solid({150, -100, 50, 50}, {0, 1, 0, 1});
    outside.clip = Rect{-100, 0, 200, 100};  // wholly outside its mask
    TextDraw label;
    label.runs = {TextRun{"テキスト", 40, {0, 0, 1, 1}}};
    label.local = {-300, -300, 300, 60};
    label.transform = Affine{};
    label.clip = Rect{-300, -300, 0, 0};  // an empty mask hides it
    Pixels px = Draw({row, outside, label});
    EXPECT_TRUE(Near(px.At(320, 500), {255, 0, 0, 255}, 2));  // inside the mask
    EXPECT_TRUE(Near(px.At(320, 620), kBlackPx, 0));          // cut off below it
    EXPECT_TRUE(Near(px.At(495, 635), kBlackPx, 0));
    for (int x = 20; x < 320; x += 10)
        for (int y = 800; y < 860; y += 5)
            ASSERT_TRUE(Near(px.At(x, y), kBlackPx, 0)) << x << "," << y;
    // Without a mask the same commands draw: the clip, not the commands, hid them.
    row.clip.reset();
    outside.clip.reset();
    label.clip.reset();
    Pixels open = Draw({row, outside, label});
    EXPECT_TRUE(Near(open.At(320, 620), {255, 0, 0, 255}, 2));
    EXPECT_TRUE(Near(open.At(495, 635), {0, 255, 0, 255}, 2));
    bool ink = false;
    for (int x = 20; x < 320 && !ink; x += 2)
        for (int y = 800; y < 860 && !ink; y += 2)
            ink = !Near(open.At(x, y), kBlackPx, 0);
    EXPECT_TRUE(ink);
}

TEST_F(SpriteRender, LetterboxMatchesTheInputMapping) {
    // A wide and a tall screen; the canvas keeps its shape and is centred, like the input mapping.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1000, 1000}, {500, 1400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        canvas_ = MakeCanvas(sprites_, log_, w, h);
        ASSERT_NE(canvas_, nullptr);
        World world;
        Input& input = world.input();
        input.SetScreenSize(static_cast<float>(w), static_cast<float>(h));

        // A marker in the top-left corner of the canvas, and one sticking out past its right edge.
        Pixels px =
            Draw({Solid({-320, 460, 100, 100}, {1, 0, 0, 1}), Solid({250, -20, 200, 40}, {0, 1, 0, 1})},
                 {0, 0, 1, 1});
        Vec2 topLeft = input.CanvasToScreen({-320, 560});
        Vec2 inner = input.CanvasToScreen({-220, 460});
        auto red = [](Rgba p) { return p.r > 200 && p.g < 50 && p.b < 50; };
        SDL_Rect b = px.Bounds(red);
        EXPECT_NEAR(b.x, topLeft.x, 1);
        EXPECT_NEAR(b.y, topLeft.y, 1);
        EXPECT_NEAR(b.x + b.w, inner.x, 1);
        EXPECT_NEAR(b.y + b.h, inner.y, 1);
        if (topLeft.y > 3) {
            EXPECT_TRUE(Near(px.At(b.x + 5, b.y - 3), {0, 0, 255, 255}, 0));
        }
        if (topLeft.x > 3) {
            EXPECT_TRUE(Near(px.At(b.x - 3, b.y + 5), {0, 0, 255, 255}, 0));
        }

        // Nothing spills into the bars: the green bar is cut at the canvas edge.
        Vec2 right = input.CanvasToScreen({320, 0});
        auto green = [](Rgba p) { return p.g > 200 && p.r < 50; };
        SDL_Rect g = px.Bounds(green);
        EXPECT_NEAR(g.x + g.w, right.x, 1);
        EXPECT_TRUE(
            Near(px.At(static_cast<int>(right.x) + 2, static_cast<int>(right.y)), {0, 0, 255, 255}, 0) ||
            static_cast<int>(right.x) + 2 >= w);
    }
}

TEST_F(SpriteRender, ThickLinesCoverTheirWidth) {
    LineDraw line;
    line.points = {{-100, 0}, {100, 0}, {100, 100}};
    line.width = 10;
    line.color = {1, 1, 0, 1};
    Pixels px = Draw({line});
    auto lit = [](Rgba p) { return p.r > 128; };
    // Horizontal stretch: 10 pixels thick around y = 0 (pixel row 560).
    EXPECT_EQ(px.Count({320, 540, 1, 40}, lit), 10);
    // Vertical stretch: 10 wide around x = 100 (pixel column 420).
    EXPECT_EQ(px.Count({400, 510, 40, 1}, lit), 10);
    // The mitred corner is filled, and nothing beyond it.
    EXPECT_TRUE(lit(px.At(423, 563)));
    EXPECT_FALSE(lit(px.At(430, 570)));
    EXPECT_EQ(px.Count({0, 0, 640, 450}, lit), 0);

    LineDraw half = line;
    half.color = {1, 1, 1, 0.5f};
    half.points = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
    half.loop = true;
    px = Draw({half});
    // A loop is closed, and the strip never overlaps itself: no pixel blended twice.
    EXPECT_TRUE(Near(px.At(220, 560), {128, 128, 128, 255}, 2));
    EXPECT_TRUE(Near(px.At(220, 660), {128, 128, 128, 255}, 2));
    EXPECT_EQ(px.Count([](Rgba p) { return p.r > 140; }), 0);
}

TEST_F(SpriteRender, CachesBySizeAndStaysWithinBudget) {
    CanvasRendererOptions options;
    options.sprites.budgetBytes = 300 * 300 * 4;
    options.sprites.resizesPerFrame = 1;
    canvas_ = MakeCanvas(sprites_, log_, 640, 1120, options);
    ASSERT_NE(canvas_, nullptr);
    const SpriteCache& cache = canvas_->canvas().sprites();

    SpriteDraw s = Sprite("quadrants", {-50, -50, 100, 100});
    Draw({s});
    Draw({s});
    EXPECT_EQ(cache.rasterised(), 1u);  // the same size is drawn from the cache

    // A rotation keeps the size; a scale makes a new one.
    s.transform = Affine::Compose({}, 30, {1, 1, 1});
    Draw({s});
    EXPECT_EQ(cache.rasterised(), 1u);
    s.transform = Affine::Compose({}, 0, {2, 2, 1});
    Draw({s});
    EXPECT_EQ(cache.rasterised(), 2u);
    EXPECT_FALSE(canvas_->canvas().wantsAnotherFrame());

    // Two new sizes in one frame: one is made, the other borrows a near size for now.
    SpriteDraw a = s, b = s;
    a.transform = Affine::Compose({-200, 0, 0}, 0, {1.5f, 1.5f, 1});
    b.transform = Affine::Compose({200, 0, 0}, 0, {2.5f, 2.5f, 1});
    Draw({a, b});
    EXPECT_EQ(cache.rasterised(), 3u);
    EXPECT_TRUE(canvas_->canvas().wantsAnotherFrame());
    Draw({a, b});
    EXPECT_EQ(cache.rasterised(), 4u);
    EXPECT_FALSE(canvas_->canvas().wantsAnotherFrame());

    // Many sizes over many frames: old ones go, the budget holds.
    for (int i = 0; i < 12; ++i) {
        s.transform = Affine::Compose({}, 0, {1 + 0.1f * static_cast<float>(i), 1, 1});
        Draw({s});
        EXPECT_LE(cache.bytes(), options.sprites.budgetBytes);
    }
    EXPECT_LT(cache.textureCount(), 12u);
}

}  // namespace
}  // namespace eng::test
