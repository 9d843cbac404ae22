/*
 * Turns a polyline into indexed triangles. Points too close to the last one kept are dropped
 * first, so each remaining segment has a direction; then each point emits vertex pairs on both
 * sides, one pair for an end or a mitred join and two for a bevel. Last, neighbouring pairs are
 * stitched into quads, and in a loop the final pair wraps round to the first.
 */
#include "platform/render/LineStrip.h"

#include <cmath>
#include <cstddef>

namespace eng {

namespace {

constexpr float kMiterLimit = 3.0f;  // in half widths

Vec2 Normal(Vec2 from, Vec2 to) {
    Vec2 d = to - from;
    float len = d.Length();
    return {-d.y / len, d.x / len};
}

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

}  // namespace

LineStrip LineStrip::Build(const std::vector<Vec2>& input, float width, bool loop) {
    LineStrip strip;
    if (!(width > 0)) return strip;

    // Repeated points have no direction; drop them.
    std::vector<Vec2> pts;
    for (Vec2 p : input) {
        if (pts.empty() || (p - pts.back()).Length() > 1e-3f) pts.push_back(p);
    }
    if (loop && pts.size() > 2 && (pts.front() - pts.back()).Length() <= 1e-3f) pts.pop_back();
    if (pts.size() < 2) return strip;
    // Two points cannot enclose anything; as a loop their one segment would be drawn twice.
    if (pts.size() < 3) loop = false;

    float hw = width / 2;
    std::size_t n = pts.size();

    // Each point contributes one or two left/right pairs; consecutive pairs form a quad.
    auto pushPair = [&](Vec2 p, Vec2 offset) {
        strip.vertices.push_back(p + offset);
        strip.vertices.push_back(p - offset);
    };
    for (std::size_t i = 0; i < n; ++i) {
        bool hasPrev = loop || i > 0;
        bool hasNext = loop || i + 1 < n;
        Vec2 p = pts[i];
        Vec2 nPrev = hasPrev ? Normal(pts[(i + n - 1) % n], p) : Vec2{};
        Vec2 nNext = hasNext ? Normal(p, pts[(i + 1) % n]) : Vec2{};
        if (!hasPrev) {
            pushPair(p, nNext * hw);
        } else if (!hasNext) {
            pushPair(p, nPrev * hw);
        } else {
            Vec2 mid = nPrev + nNext;
            float midLen = mid.Length();
            float cosHalf = midLen / 2;  // cosine of half the turn
            // The two unit normals add up to a length of 2 * cosHalf: a right-angle turn gives
            // 1.414 / 2 = 0.707 and a reach of 1.41 half widths, so it is mitred. A turn straight
            // back adds up to about zero, and the first test bevels it before the division.
            if (midLen > 1e-4f && 1.0f / cosHalf <= kMiterLimit) {
                Vec2 miter = mid * (1.0f / midLen);
                pushPair(p, miter * (hw / Dot(miter, nNext)));
            } else {
                pushPair(p, nPrev * hw);
                pushPair(p, nNext * hw);
            }
        }
    }
    int pairs = static_cast<int>(strip.vertices.size() / 2);
    // Three pairs make two quads when open and three in a loop.
    int quads = loop ? pairs : pairs - 1;
    for (int q = 0; q < quads; ++q) {
        int a = 2 * q, b = 2 * ((q + 1) % pairs);
        strip.indices.insert(strip.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
    return strip;
}

}  // namespace eng
