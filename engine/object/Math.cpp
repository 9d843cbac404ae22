/*
 * Implements colour parsing and printing, and the 2D affine maps used for transforms. Colours pass
 * between text bytes 0..255 and float channels 0..1. Compose builds a local map, operator* chains
 * maps from parent to child, and Inverse undoes one where that is possible.
 */
#include "engine/object/Math.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <numbers>

namespace eng {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names are matched exactly, including case, and before any hex parsing.
constexpr std::array<NamedColor, 9> kNamed{{{"white", {1, 1, 1, 1}},
                                            {"black", {0, 0, 0, 1}},
                                            {"red", {1, 0, 0, 1}},
                                            {"green", {0, 0.5f, 0, 1}},
                                            {"blue", {0, 0, 1, 1}},
                                            {"yellow", {1, 0.92f, 0.016f, 1}},
                                            {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                            {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                            {"clear", {0, 0, 0, 0}}}};

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    for (const auto& named : kNamed) {
        if (named.name == text) return named.color;
    }
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour. Each pair is one byte: "80" is 8 *
    // 16 + 0 = 128, or about 0.502.
    std::array<float, 4> channels{1, 1, 1, 1};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        int hi = HexDigit(text[2 * i]);
        int lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
    auto byte = [](float v) {
        // Clamping keeps each channel to two hex digits. 0.5 gives 127.5, which rounds to 128 and
        // prints as 80.
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // Room for '#', eight digits and the terminating zero.
    char out[10];
    std::snprintf(out, sizeof out, "#%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
    return out;
}

// Scales first, then rotates counter-clockwise (y up), then moves; z is not used. With 90 degrees
// and scale (2, 1), the point (1, 0) lands on about (0, 2) before the move.
Affine Affine::Compose(Vec3 position, float rotationDegrees, Vec3 scale) {
    float rad = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return Affine{cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

Affine Affine::operator*(const Affine& o) const {
    return Affine{a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                  b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

std::optional<Affine> Affine::Inverse() const {
    float det = a * d - b * c;
    // A map that flattens the plane, such as one with a zero scale, cannot be undone, so callers
    // must handle nullopt.
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is the inverse linear part applied to the negated translation. Scale 2 with tx =
    // 6 inverts to scale 0.5 with tx = -3, so 6 maps back to 0.
    return Affine{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace eng
