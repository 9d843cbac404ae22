#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/render/RenderTestSupport.h"

namespace eng::test {
namespace {

TextDraw Words(const std::string& text, float size) {
    TextDraw t;
    t.local = {-300, -540, 600, 1080};
    t.runs = {{text, size, kWhite}, {"赤い鍵", size, {1, 0.2f, 0.2f, 1}}};
    return t;
}

// `count` different common kanji.
std::string Kanji(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        const char32_t c = 0x4E00 + static_cast<char32_t>(i) * 61;
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

Pixels Drawn(const TextDraw& text, std::size_t capacity, std::size_t* textures = nullptr) {
    FolderSpriteSource sprites = FixtureSprites();
    Log log;
    CanvasRendererOptions options;
    options.glyphCapacity = capacity;
    auto canvas = MakeCanvas(sprites, log, 640, 1120, options);
    if (!canvas) return Pixels(0, 0, {});
    DrawList list;
    list.commands.emplace_back(text);
    canvas->Render(list);
    canvas->Render(list);  // drawn again from what the cache kept
    if (textures) *textures = canvas->canvas().glyphs().textures();
    return Pixels(canvas->surface());
}

// A cache too small for one text empties itself part way through drawing it: what was already
// batched must be drawn first, so the picture is the one a roomy cache gives (which, with big
// enough glyphs, has to empty its textures one at a time instead).
TEST(GlyphCache, ATextLargerThanTheCacheDrawsAsWithARoomyOne) {
    struct Case {
        const char* name;
        TextDraw text;
    };
    const std::vector<Case> cases = {
        {"many small glyphs", Words("春夏秋冬朝昼夜空海山川森林花鳥風月雪雨雲星光影音色形心手足目耳口", 40)},
        {"glyphs bigger than a shared texture", Words("大きな字", 600)},
        // Nine to a texture: the textures fill, and the one used longest ago is emptied again and
        // again while the first glyphs are drawn a second time.
        {"more glyphs than every texture holds", Words(Kanji(80), 150)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels small = Drawn(c.text, 16), roomy = Drawn(c.text, 4096);
        ASSERT_EQ(small.width(), roomy.width());
        ASSERT_GT(small.width(), 0);
        int ink = 0, differing = 0;
        for (int y = 0; y < small.height(); ++y) {
            for (int x = 0; x < small.width(); ++x) {
                Rgba a = small.At(x, y), b = roomy.At(x, y);
                ink += a.r > 60;
                differing += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        }
        EXPECT_GT(ink, 1000);
        EXPECT_EQ(differing, 0);
    }
}

TEST(GlyphCache, AWholeTextSharesOneTexture) {
    std::size_t textures = 0;
    Drawn(Words("春夏秋冬朝昼夜空海山川森林花鳥風月雪雨雲星光影音色形心手足目耳口", 40), 4096, &textures);
    EXPECT_EQ(textures, 1u);
}

}  // namespace
}  // namespace eng::test
