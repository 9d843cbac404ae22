/*
 * Checks which rectangles of a 1000 by 1000 output have to be repainted when one draw list follows
 * another. Each case builds its lists with Item and Of, hands them to DamageRects::Between with
 * PixelBounds as the measure of a command, and compares the answer as text made by Show. Merge is
 * tried by itself on plain rectangles. The expected strings fix the order of the rectangles as
 * well as their sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/DamageRects.h"

namespace eng::test {
namespace {

// Items here are solids whose local rectangle is already in output pixels (x right, y down).
SpriteDraw Item(int x, int y, int w, int h, Color tint = kWhite) {
    SpriteDraw s;
    s.local = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    s.tint = tint;
    return s;
}

DrawList Of(const std::vector<SpriteDraw>& items) {
    DrawList list;
    for (const SpriteDraw& s : items)
        list.commands.emplace_back(s);
    return list;
}

// Gives no rectangle for a command with zero alpha, so fading out or adding a clear overlay leaves
// no new place to repaint. Bounds are not clipped here, which lets StayInsideTheOutput see Between
// do it. The overlay's 1000 by 1000 must match the size the tests pass to Between.
std::optional<SDL_Rect> PixelBounds(const DrawCommand& c) {
    if (const auto* o = std::get_if<OverlayDraw>(&c)) {
        if (!(o->color.a > 0)) return std::nullopt;
        return SDL_Rect{0, 0, 1000, 1000};
    }
    const auto& s = std::get<SpriteDraw>(c);
    if (!(s.tint.a > 0)) return std::nullopt;
    return SDL_Rect{static_cast<int>(s.local.x), static_cast<int>(s.local.y), static_cast<int>(s.local.w),
                    static_cast<int>(s.local.h)};
}

// No value means repaint everything and reads "full"; an empty vector means nothing to repaint and
// reads as an empty string.
std::string Show(const std::optional<std::vector<SDL_Rect>>& rects) {
    if (!rects) return "full";
    std::string out;
    for (const SDL_Rect& r : *rects)
        out += (out.empty() ? "" : " ") + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
               std::to_string(r.w) + "x" + std::to_string(r.h);
    return out;
}

TEST(DamageRects, CoverTheOldAndNewPlaceOfWhatChanged) {
    // Index 0 is the ground over the whole output; 1 to 3 are small items far enough apart that
    // their rectangles stay separate. The cases below pick items by these indexes.
    const DrawList base = Of({Item(0, 0, 1000, 1000, {0.2f, 0.2f, 0.2f, 1}), Item(100, 100, 20, 20),
                              Item(800, 800, 30, 30), Item(500, 100, 10, 10)});
    struct Case {
        const char* name;
        DrawList after;
        std::string want;
    };
    auto with = [&](std::size_t i, const DrawCommand& c) {
        DrawList l = base;
        l.commands[i] = c;
        return l;
    };
    auto without = [&](std::size_t i) {
        DrawList l = base;
        l.commands.erase(l.commands.begin() + static_cast<std::ptrdiff_t>(i));
        return l;
    };
    DrawList added = base;
    // Inserting at 2 shifts the later items by one, yet they must not count as changed: the answer
    // is the new item alone.
    added.commands.insert(added.commands.begin() + 2, Item(300, 300, 40, 40));
    DrawList newGround = base;
    newGround.background = kWhite;
    DrawList dimmed = base;
    dimmed.commands.emplace_back(std::in_place_type<OverlayDraw>, OverlayDraw{{0, 0, 0, 0.5f}});
    DrawList clearOverlay = base;
    clearOverlay.commands.emplace_back(std::in_place_type<OverlayDraw>, OverlayDraw{{0, 0, 0, 0}});
    // Item 1 spans x 100 to 122 over both places, giving 22x20; item 2 spans y 800 to 833, giving
    // 30x33.
    DrawList twoMoved = with(1, Item(102, 100, 20, 20));
    twoMoved.commands[2] = Item(800, 803, 30, 30);
    DrawList swapped = base;
    std::swap(swapped.commands[1], swapped.commands[2]);
    const std::vector<Case> cases = {
        {"nothing changed", base, ""},
        {"moved a little: one rectangle over both places", with(1, Item(104, 100, 20, 20)), "100,100 24x20"},
        {"moved far: both places, apart", with(1, Item(600, 600, 20, 20)), "100,100 20x20 600,600 20x20"},
        {"faded", with(1, Item(100, 100, 20, 20, {1, 1, 1, 0.5f})), "100,100 20x20"},
        {"faded out: where it was", with(1, Item(100, 100, 20, 20, {1, 1, 1, 0})), "100,100 20x20"},
        {"removed", without(2), "800,800 30x30"},
        {"added in the middle", added, "300,300 40x40"},
        {"two moved far apart", twoMoved, "100,100 22x20 800,800 30x33"},
        {"reordered", swapped, "100,100 20x20 800,800 30x30"},
        {"an invisible overlay added", clearOverlay, ""},
        {"a dimming overlay added", dimmed, "full"},
        {"a new background", newGround, "full"},
        {"the ground itself changed", with(0, Item(0, 0, 1000, 1000, kWhite)), "full"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(DamageRects::Between(base, c.after, PixelBounds, 1000, 1000)), c.want) << c.name;
    }
}

TEST(DamageRects, StayInsideTheOutput) {
    DrawList before = Of({Item(-50, 990, 100, 100)});
    DrawList after = Of({Item(-40, 990, 100, 100)});
    // Together the places span x -50 to 60 and y 990 to 1090; cut to the output that leaves 60x10.
    EXPECT_EQ(Show(DamageRects::Between(before, after, PixelBounds, 1000, 1000)), "0,990 60x10");
    after.commands[0] = Item(2000, 2000, 10, 10);  // moved off the output: only where it was
    EXPECT_EQ(Show(DamageRects::Between(before, after, PixelBounds, 1000, 1000)), "0,990 50x10");
}

TEST(DamageRects, MergeDownToTheMostAsked) {
    struct Case {
        const char* name;
        std::vector<SDL_Rect> rects;
        std::size_t most;
        std::string want;
    };
    // In the closest-pair case three rectangles must become two: those at 900 and 920 join into x
    // 900 to 930, and the one at 0 stays as it was.
    const std::vector<Case> cases = {
        {"overlapping join", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 4, "0,0 15x15"},
        {"far apart stay apart", {{0, 0, 10, 10}, {500, 500, 10, 10}}, 4, "0,0 10x10 500,500 10x10"},
        {"a rectangle inside another goes", {{0, 0, 100, 100}, {10, 10, 5, 5}}, 4, "0,0 100x100"},
        {"empty ones go", {{0, 0, 0, 10}, {3, 3, 4, 4}, {9, 9, 5, -1}}, 4, "3,3 4x4"},
        {"the closest pair joins first",
         {{0, 0, 10, 10}, {900, 0, 10, 10}, {920, 0, 10, 10}},
         2,
         "0,0 10x10 900,0 30x10"},
        {"one at most", {{0, 0, 10, 10}, {900, 900, 10, 10}}, 1, "0,0 910x910"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(DamageRects::Merge(c.rects, c.most)), c.want) << c.name;
    }
}

}  // namespace
}  // namespace eng::test
