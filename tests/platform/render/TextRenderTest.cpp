#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/platform/render/RenderTestSupport.h"

namespace eng::test {
namespace {

const Color kRed{1, 0.1f, 0.1f, 1};

// Japanese rich text in two sizes and two colours, in a box of 500 x 240 canvas units.
TextDraw Fixture() {
    TextDraw t;
    t.local = {-250, 60, 500, 240};
    t.runs = {{"今日は窓の外に小さな鳥がいます。静かに近づいてみましょう。", 32, kWhite},
              {"「赤い鍵」", 48, kRed},
              {"を見つけた。", 32, kWhite}};
    return t;
}

bool Ink(Rgba p) {
    return std::max({p.r, p.g, p.b}) > 60;
}
bool RedInk(Rgba p) {
    return p.r > 120 && p.g < p.r / 2;
}
bool WhiteInk(Rgba p) {
    return p.g > 120 && p.b > 120;
}

class TextRender : public testing::Test {
protected:
    void SetUp() override {
        canvas_ = MakeCanvas(sprites_, log_);
        ASSERT_NE(canvas_, nullptr);
    }
    Pixels Draw(const TextDraw& text) {
        DrawList list;
        list.commands = {text};
        canvas_->Render(list);
        return Pixels(canvas_->surface());
    }
    // At 640 x 1120 a canvas unit is a pixel.
    static float Y(float canvasY) { return 560 - canvasY; }
    static float X(float canvasX) { return 320 + canvasX; }

    FolderSpriteSource sprites_ = FixtureSprites();
    Log log_;
    std::unique_ptr<SoftwareCanvas> canvas_;
};

TEST_F(TextRender, InkFallsInsideTheLinesTheLayoutGives) {
    TextDraw text = Fixture();
    TextLayout layout = canvas_->canvas().Layout(text);
    ASSERT_GE(layout.lines.size(), 3u);  // the fixture must wrap
    Pixels px = Draw(text);

    int inked = 0, stray = 0;
    for (int y = 0; y < px.height(); ++y) {
        for (int x = 0; x < px.width(); ++x) {
            if (!Ink(px.At(x, y))) continue;
            ++inked;
            bool placed =
                std::any_of(layout.lines.begin(), layout.lines.end(), [&](const TextLayout::Line& l) {
                    return y >= Y(l.top) - 2 && y <= Y(l.top - l.height) + 2 && x >= X(l.left) - 2 &&
                           x <= X(l.left + l.width) + 2;
                });
            stray += placed ? 0 : 1;
        }
    }
    EXPECT_GT(inked, 3000);
    EXPECT_EQ(stray, 0);
    SDL_Rect box{static_cast<int>(X(-250)), static_cast<int>(Y(300)), 500, 240};
    EXPECT_EQ(px.Count(Ink), px.Count(box, Ink));
}

TEST_F(TextRender, EachRunKeepsItsColourAndSize) {
    TextDraw text = Fixture();
    TextLayout layout = canvas_->canvas().Layout(text);
    Pixels px = Draw(text);

    // The red run's glyphs span this range on screen.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const auto& g : layout.glyphs) {
        if (g.run != 1) continue;
        left = std::min(left, X(g.pen.x));
        right = std::max(right, X(g.pen.x + g.advance));
        top = std::min(top, Y(g.pen.y + g.size));
        bottom = std::max(bottom, Y(g.pen.y - g.size * 0.3f));
    }
    ASSERT_LT(left, right);
    SDL_Rect red = px.Bounds(RedInk);
    ASSERT_GT(red.w, 0);
    EXPECT_GE(red.x, left - 2);
    EXPECT_LE(red.x + red.w, right + 2);
    EXPECT_GE(red.y, top - 2);
    EXPECT_LE(red.y + red.h, bottom + 2);
    // The larger size draws taller characters than the white run beside it.
    SDL_Rect whiteOnLine = px.Bounds([&](Rgba p) { return WhiteInk(p); });
    EXPECT_GT(red.h, 40);
    EXPECT_GT(px.Count(WhiteInk), px.Count(RedInk));
    EXPECT_GT(whiteOnLine.w, 400);
}

TEST_F(TextRender, VisibleCharsRevealsWithoutMovingText) {
    TextDraw text = Fixture();
    TextLayout layout = canvas_->canvas().Layout(text);
    Pixels full = Draw(text);

    for (int shown : {1, 7, 20}) {
        SCOPED_TRACE(shown);
        text.visibleChars = shown;
        Pixels part = Draw(text);
        // Ink only where the first `shown` glyphs are, and there exactly as in the full text.
        const auto& last = layout.glyphs[static_cast<std::size_t>(shown - 1)];
        const auto& lastLine = *std::find_if(layout.lines.begin(), layout.lines.end(),
                                             [&](const auto& l) { return l.baseline == last.pen.y; });
        int lineTop = static_cast<int>(Y(lastLine.top));
        int lineBottom = static_cast<int>(Y(lastLine.top - lastLine.height));
        float end = X(last.pen.x + last.advance);
        // Shown: every line above the last shown one, and that line up to the last shown glyph.
        auto shownArea = [&](int x, int y, float slack) {
            return y < lineTop || (y <= lineBottom + slack && x <= end + slack);
        };
        int differing = 0, beyond = 0;
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x) {
                Rgba p = part.At(x, y);
                if (!shownArea(x, y, 2)) beyond += Ink(p) ? 1 : 0;
                // The next glyph's ink may reach a pixel or two back over the boundary.
                if (shownArea(x, y, -3) && !Near(p, full.At(x, y), 0)) ++differing;
            }
        }
        EXPECT_GT(part.Count(Ink), 50 * shown);
        EXPECT_EQ(beyond, 0);
        EXPECT_EQ(differing, 0);
    }
    text.visibleChars = 0;
    EXPECT_EQ(Draw(text).Count(Ink), 0);
}

TEST_F(TextRender, AlignmentPlacesTheInkInTheBox) {
    struct Case {
        HAlign h;
        VAlign v;
        float wantX;  // where the ink's left, centre or right sits, pixels
        float wantY;  // where its top, middle or bottom sits
    };
    // Box: x 20..620, y 60..460 on screen.
    for (const Case& c : std::vector<Case>{{HAlign::Left, VAlign::Top, 20, 60},
                                           {HAlign::Center, VAlign::Middle, 320, 260},
                                           {HAlign::Right, VAlign::Bottom, 620, 460}}) {
        TextDraw t;
        t.local = {-300, 100, 600, 400};
        t.runs = {{"国語の時間", 60, kWhite}};
        t.halign = c.h;
        t.valign = c.v;
        t.lineSpacing = 1.0f;
        SDL_Rect ink = Draw(t).Bounds(Ink);
        ASSERT_GT(ink.w, 0);
        float x = c.h == HAlign::Left ? ink.x : c.h == HAlign::Center ? ink.x + ink.w / 2.0f : ink.x + ink.w;
        float y = c.v == VAlign::Top ? ink.y : c.v == VAlign::Middle ? ink.y + ink.h / 2.0f : ink.y + ink.h;
        // Ideographs sit inside their em box, a few pixels in from its edges.
        EXPECT_NEAR(x, c.wantX, 8) << static_cast<int>(c.h);
        EXPECT_NEAR(y, c.wantY, 8) << static_cast<int>(c.v);
    }
}

TEST_F(TextRender, TurnedAndEnlargedTextFollowsItsTransform) {
    TextDraw t;
    t.local = {-150, -20, 300, 40};
    t.runs = {{"たてがき", 30, kWhite}};
    t.halign = HAlign::Center;
    t.valign = VAlign::Middle;
    SDL_Rect flat = Draw(t).Bounds(Ink);
    t.transform = Affine::Compose({100, 0, 0}, 90, {1, 1, 1});
    SDL_Rect turned = Draw(t).Bounds(Ink);
    EXPECT_NEAR(turned.w, flat.h, 3);
    EXPECT_NEAR(turned.h, flat.w, 3);
    EXPECT_NEAR(turned.x + turned.w / 2.0, 420, 4);

    t.transform = Affine::Compose({}, 0, {2, 2, 1});
    SDL_Rect doubled = Draw(t).Bounds(Ink);
    EXPECT_NEAR(doubled.w, 2 * flat.w, 4);
    EXPECT_NEAR(doubled.h, 2 * flat.h, 4);
}

TEST_F(TextRender, HighResolutionOutputDrawsAtItsOwnPixels) {
    TextDraw text = Fixture();
    SDL_Rect small = Draw(text).Bounds(Ink);
    auto big = MakeCanvas(sprites_, log_, 1280, 2240);
    ASSERT_NE(big, nullptr);
    DrawList list;
    list.commands = {text};
    big->Render(list);
    Pixels px(big->surface());
    SDL_Rect large = px.Bounds(Ink);
    // Same layout, twice the pixels: glyphs are rasterised at the larger size, not scaled up.
    EXPECT_NEAR(large.w, 2 * small.w, 6);
    EXPECT_NEAR(large.h, 2 * small.h, 6);
    // Sharp, not scaled up: edge pixels (partly covered) grow with the outline, ink with the area,
    // so their share halves; a magnified small picture would keep the same share.
    auto edgeShare = [](const Pixels& p) {
        int edge = p.Count([](Rgba c) { return c.g > 40 && c.g < 200; });
        return static_cast<double>(edge) / p.Count(Ink);
    };
    EXPECT_LT(edgeShare(px), 0.75 * edgeShare(Draw(text)));
    EXPECT_EQ(canvas_->canvas().Layout(text).lines.size(), big->canvas().Layout(text).lines.size());
}

}  // namespace
}  // namespace eng::test
