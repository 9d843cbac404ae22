/*
 * Turns one sprite draw into triangles: Build settles the rectangle and the fill amount, then adds
 * either a quad or a fan around the centre. Texture coordinates are cut by the same fraction as
 * the rectangle, so a partly filled sprite shows part of its picture instead of a squeezed whole.
 * A shape without vertices means there is nothing to draw.
 */
#include "platform/render/SpriteShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

void AddQuad(SpriteShape& shape, Rect r, float u0, float v0, float u1, float v1) {
    // Indices count from the vertices already there, so a quad can be appended to a shape that has
    // some.
    int base = static_cast<int>(shape.vertices.size());
    // Corners from the top-left, clockwise on screen; v runs down while local y runs up.
    shape.vertices.push_back({{r.x, r.y + r.h}, {u0, v0}});
    shape.vertices.push_back({{r.x + r.w, r.y + r.h}, {u1, v0}});
    shape.vertices.push_back({{r.x + r.w, r.y}, {u1, v1}});
    shape.vertices.push_back({{r.x, r.y}, {u0, v1}});
    for (int i : {0, 1, 2, 0, 2, 3})
        shape.indices.push_back(base + i);
}

// The point where a ray from the centre of [-1, 1]^2, `degrees` clockwise from straight up,
// leaves the square.
Vec2 SquareEdge(float degrees) {
    float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    Vec2 d{std::sin(rad), std::cos(rad)};
    // Dividing by the larger component pushes the direction out to the square: 45 degrees gives
    // (0.707, 0.707), which becomes (1, 1). The larger one is at least about 0.707, so this never
    // divides by zero.
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return d * (1.0f / m);
}

void AddRadial(SpriteShape& shape, Rect r, float amount, int origin) {
    // The origin counts quarter turns clockwise from the top. Origin 0 with amount 0.5 sweeps 0 to
    // 180 degrees and passes the corners at 45 and 135, giving five vertices and three triangles.
    float start = static_cast<float>(origin) * 90.0f;
    float end = start + amount * 360.0f;
    auto vertexAt = [&](Vec2 n) {
        Vec2 local{r.x + (n.x + 1) * 0.5f * r.w, r.y + (n.y + 1) * 0.5f * r.h};
        return SpriteShape::Vertex{local, {(n.x + 1) * 0.5f, (1 - n.y) * 0.5f}};
    };
    shape.vertices.push_back(vertexAt({0, 0}));
    shape.vertices.push_back(vertexAt(SquareEdge(start)));
    // Corners sit at 45 + 90k degrees; the fan must turn at each one it passes.
    for (float corner = 45.0f; corner < start + 360.0f; corner += 90.0f) {
        if (corner > start && corner < end) shape.vertices.push_back(vertexAt(SquareEdge(corner)));
    }
    shape.vertices.push_back(vertexAt(SquareEdge(end)));
    // The fan takes vertex 0 as its centre, so the shape must be empty when AddRadial starts.
    for (int i = 1; i + 1 < static_cast<int>(shape.vertices.size()); ++i) {
        shape.indices.insert(shape.indices.end(), {0, i, i + 1});
    }
}

}  // namespace

Rect SpriteShape::Fit(Rect box, float aspect) {
    // The negated test also catches NaN; a zero height would divide by zero below.
    if (!(aspect > 0) || box.h == 0) return box;
    float boxAspect = std::fabs(box.w / box.h);
    Rect out = box;
    // A 200 x 100 box at aspect 1 is too wide, so the width drops to 100 and x moves in by 50.
    if (boxAspect > aspect) {
        out.w = box.w * aspect / boxAspect;
        out.x = box.x + (box.w - out.w) / 2;
    } else {
        out.h = box.h * boxAspect / aspect;
        out.y = box.y + (box.h - out.h) / 2;
    }
    return out;
}

SpriteShape SpriteShape::Build(const SpriteDraw& draw, std::optional<float> naturalAspect) {
    SpriteShape shape;
    Rect r = draw.local;
    if (draw.preserveAspect && naturalAspect) r = Fit(r, *naturalAspect);

    float amount = draw.fill == FillMethod::None ? 1.0f : draw.fillAmount;
    if (!(amount > 0)) return shape;  // also NaN
    amount = std::min(amount, 1.0f);

    switch (draw.fill) {
        case FillMethod::None:
            AddQuad(shape, r, 0, 0, 1, 1);
            break;
        case FillMethod::Horizontal:
            // Origin 1 keeps the right end: amount 0.25 starts at three quarters of the width,
            // with u from 0.75 to 1.
            if (draw.fillOrigin == 1) {
                AddQuad(shape, {r.x + r.w * (1 - amount), r.y, r.w * amount, r.h}, 1 - amount, 0, 1, 1);
            } else {
                AddQuad(shape, {r.x, r.y, r.w * amount, r.h}, 0, 0, amount, 1);
            }
            break;
        case FillMethod::Vertical:
            if (draw.fillOrigin == 1) {
                AddQuad(shape, {r.x, r.y + r.h * (1 - amount), r.w, r.h * amount}, 0, 0, 1, amount);
            } else {
                AddQuad(shape, {r.x, r.y, r.w, r.h * amount}, 0, 1 - amount, 1, 1);
            }
            break;
        case FillMethod::Radial360:
            if (amount >= 1) {
                AddQuad(shape, r, 0, 0, 1, 1);
            } else {
                // Origins beyond the four sides wrap rather than read past them.
                AddRadial(shape, r, amount, ((draw.fillOrigin % 4) + 4) % 4);
            }
            break;
    }
    return shape;
}

}  // namespace eng
