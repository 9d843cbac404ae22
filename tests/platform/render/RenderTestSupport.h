#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "platform/render/FolderSpriteSource.h"
#include "platform/render/SoftwareCanvas.h"

namespace eng::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// A copy of a picture, read as R, G, B, A.
class Pixels {
public:
    explicit Pixels(const SDL_Surface& surface);
    Pixels(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba At(int x, int y) const;

    using Test = std::function<bool(Rgba)>;
    // Pixels inside r (clipped to the picture) that pass.
    int Count(SDL_Rect r, const Test& test) const;
    int Count(const Test& test) const { return Count({0, 0, width_, height_}, test); }
    // The smallest rectangle holding every passing pixel; w = 0 when there are none.
    SDL_Rect Bounds(const Test& test) const;

private:
    int width_, height_;
    std::vector<std::uint8_t> rgba_;
};

bool Near(Rgba p, Rgba want, int tolerance = 8);

// Keeps every log line written while it lives.
class LogLines {
public:
    explicit LogLines(Log& log);
    ~LogLines();
    const std::vector<std::string>& lines() const { return lines_; }
    int CountContaining(const std::string& text) const;

private:
    Log& log_;
    std::size_t id_;
    std::vector<std::string> lines_;
};

// The small SVGs under tests/fixtures/render.
FolderSpriteSource FixtureSprites();

// A software canvas over the fixtures; fails the test (and returns null) if it cannot be made.
std::unique_ptr<SoftwareCanvas> MakeCanvas(SpriteSource& sprites, Log& log, int width = 640,
                                           int height = 1120, const CanvasRendererOptions& options = {});

// A solid rectangle, in canvas units, given by its lower-left corner.
SpriteDraw Solid(Rect r, Color c);
SpriteDraw Sprite(const std::string& name, Rect r, Color tint = kWhite);

}  // namespace eng::test
