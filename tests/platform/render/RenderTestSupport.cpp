/*
 * Helpers shared by the render tests. They copy a drawn surface into plain RGBA bytes that can be
 * probed, counted and bounded, collect log lines through a listener, and build fixture canvases
 * and sprite commands.
 */
#include "tests/platform/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace eng::test {

// Rows are packed without padding, which At relies on. If the conversion fails, the test is marked
// failed.
Pixels::Pixels(const SDL_Surface& surface) : width_(surface.w), height_(surface.h) {
    rgba_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    int converted = SDL_ConvertPixels(width_, height_, surface.format->format, surface.pixels, surface.pitch,
                                      SDL_PIXELFORMAT_RGBA32, rgba_.data(), width_ * 4);
    EXPECT_EQ(converted, 0) << SDL_GetError();
}

// The vector must hold width * height * 4 bytes, because At checks coordinates against the size
// only.
Pixels::Pixels(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {}

// Outside the picture the result is all zeros, alpha included. In a picture 640 wide, (10, 2)
// starts at byte (2 * 640 + 10) * 4 = 5160.
Rgba Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

int Pixels::Count(SDL_Rect r, const Test& test) const {
    int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    int x1 = std::min(width_, r.x + r.w), y1 = std::min(height_, r.y + r.h);
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            count += test(At(x, y)) ? 1 : 0;
    }
    return count;
}

SDL_Rect Pixels::Bounds(const Test& test) const {
    // The box starts inside out, so the first passing pixel sets all four sides, and x1 stays -1
    // if none passes. Both ends are inclusive: columns 3 to 7 give a width of 5.
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (!test(At(x, y))) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Compares each colour channel on its own and ignores alpha.
bool Near(Rgba p, Rgba want, int tolerance) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
           std::abs(p.b - want.b) <= tolerance;
}

LogLines::LogLines(Log& log) : log_(log) {
    // The listener captures this object's address, so the object must stay in place until its
    // destructor unregisters it, and the log must outlive it.
    id_ = log_.AddListener([this](std::string_view line) { lines_.emplace_back(line); });
}

LogLines::~LogLines() {
    log_.RemoveListener(id_);
}

// Counts lines, not occurrences: a line holding the text twice counts once.
int LogLines::CountContaining(const std::string& text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const std::string& l) { return l.find(text) != l.npos; }));
}

FolderSpriteSource FixtureSprites() {
    return FolderSpriteSource(SORAMINE_SOURCE_DIR "/tests/fixtures/render");
}

std::unique_ptr<SoftwareCanvas> MakeCanvas(SpriteSource& sprites, Log& log, int width, int height,
                                           const CanvasRendererOptions& options) {
    std::string error;
    auto canvas = SoftwareCanvas::Create(sprites, log, error, width, height, options);
    EXPECT_NE(canvas, nullptr) << error;
    return canvas;
}

SpriteDraw Solid(Rect r, Color c) {
    SpriteDraw s;
    s.local = r;
    s.tint = c;
    return s;
}

SpriteDraw Sprite(const std::string& name, Rect r, Color tint) {
    SpriteDraw s = Solid(r, tint);
    s.sprite = name;
    return s;
}

}  // namespace eng::test
