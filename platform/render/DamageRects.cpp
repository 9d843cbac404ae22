/*
 * Compares two draw lists and turns their differences into pixel rectangles clipped to the output.
 * Between trims the equal commands at both ends, collects bounds from the changed middle and hands
 * them to Merge, which keeps joining the pair that adds the fewest pixels. The share test comes
 * last, because merging can enlarge the area to redraw.
 */
#include "platform/render/DamageRects.h"

#include <algorithm>
#include <cstdint>

namespace eng {

namespace {

std::int64_t Area(const SDL_Rect& r) {
    return static_cast<std::int64_t>(r.w) * r.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u{};
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Pixels a union adds beyond what the two cover already.
std::int64_t Waste(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{};
    std::int64_t shared = SDL_IntersectRect(&a, &b, &both) == SDL_TRUE ? Area(both) : 0;
    // The overlap is taken off once, since both areas include it. Two 10 x 10 squares at x = 0 and
    // x = 20 waste 300 - 200 = 100; at x = 0 and x = 5 they waste 150 - (200 - 50) = 0.
    return Area(Union(a, b)) - (Area(a) + Area(b) - shared);
}

// Past this many, pairing them up costs more than it saves.
constexpr std::size_t kMostToPair = 64;
// Joining two rectangles that leave this few pixels between them saves a pass.
constexpr std::int64_t kCheapWaste = 64 * 64;

}  // namespace

std::vector<SDL_Rect> DamageRects::Merge(std::vector<SDL_Rect> rects, std::size_t most) {
    most = std::max<std::size_t>(most, 1);
    std::erase_if(rects, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
    if (rects.size() > kMostToPair) {
        SDL_Rect all = rects.front();
        for (const SDL_Rect& r : rects)
            all = Union(all, r);
        return {all};
    }
    while (rects.size() > 1) {
        std::size_t bestI = 0, bestJ = 1;
        std::int64_t best = Waste(rects[0], rects[1]);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                std::int64_t w = Waste(rects[i], rects[j]);
                if (w < best) {
                    best = w;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        // Since `best` is the lowest waste, no other pair is cheaper. Cheap joins go on even below
        // `most`, and dear ones are forced while the count is above it.
        if (best > kCheapWaste && rects.size() <= most) break;
        rects[bestI] = Union(rects[bestI], rects[bestJ]);
        // bestJ is always greater than bestI, so this erase does not move the union just stored.
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
    return rects;
}

std::optional<std::vector<SDL_Rect>> DamageRects::Between(const DrawList& before, const DrawList& after,
                                                          const Bounds& bounds, int width, int height,
                                                          std::size_t most, double fullShare) {
    if (!(before.background == after.background)) return std::nullopt;
    const SDL_Rect output{0, 0, std::max(0, width), std::max(0, height)};
    std::vector<SDL_Rect> rects;
    auto add = [&](const DrawCommand& command) {
        std::optional<SDL_Rect> r = bounds(command);
        SDL_Rect on{};
        if (r && SDL_IntersectRect(&*r, &output, &on) == SDL_TRUE) rects.push_back(on);
    };

    // Items kept at both ends; what lies between changed, unless both middles pair up one to one.
    const auto& a = before.commands;
    const auto& b = after.commands;
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    // Taking `head` off both limits keeps a command from counting at both ends. From [A, A] to
    // [A], head is 1 and tail must stay 0; a tail of 1 would put bEnd below head and wrap the
    // unsigned difference.
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const std::size_t aEnd = a.size() - tail, bEnd = b.size() - tail;
    if (aEnd - head == bEnd - head) {
        for (std::size_t i = head; i < aEnd; ++i) {
            if (a[i] == b[i]) continue;
            add(a[i]);
            add(b[i]);
        }
    } else {
        for (std::size_t i = head; i < aEnd; ++i)
            add(a[i]);
        for (std::size_t i = head; i < bEnd; ++i)
            add(b[i]);
    }

    rects = Merge(std::move(rects), most);
    std::int64_t total = 0;
    for (const SDL_Rect& r : rects)
        total += Area(r);
    // Rectangles that still overlap count twice here, which leans towards a full redraw. An empty
    // output gives 0 > 0, so the result is an empty list, not nullopt.
    if (static_cast<double>(total) > fullShare * static_cast<double>(Area(output))) return std::nullopt;
    return rects;
}

}  // namespace eng
