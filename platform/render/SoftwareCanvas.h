#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/SdlCanvasRenderer.h"

namespace eng {

// Headless drawing: a software renderer on an RGBA surface of a fixed size, for screenshots,
// tests and benchmarks. Keep one across frames so its caches stay warm.
class SoftwareCanvas {
public:
    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 1120;

    // `sprites` and `log` must outlive the canvas.
    static std::unique_ptr<SoftwareCanvas> Create(SpriteSource& sprites, Log& log, std::string& error,
                                                  int width = kDefaultWidth, int height = kDefaultHeight,
                                                  const CanvasRendererOptions& options = {});

    void Render(const DrawList& list);

    // Writes the last picture as a PNG, creating missing parent folders. The reason on failure.
    std::optional<std::string> SavePng(const std::filesystem::path& file) const;

    // The picture, SDL_PIXELFORMAT_ARGB8888 (the format SDL's software blending is quickest in).
    const SDL_Surface& surface() const { return *surface_; }
    SdlCanvasRenderer& canvas() { return *canvas_; }
    SDL_Renderer* renderer() const { return renderer_.get(); }

private:
    struct Token {};

public:
    SoftwareCanvas(Token, SurfacePtr surface, RendererPtr renderer);

private:
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<SdlCanvasRenderer> canvas_;  // drawn through renderer_, so it goes first
};

// Renders one list into a fresh software canvas and writes it as a PNG; the reason on failure.
std::optional<std::string> WriteScreenshot(const DrawList& list, const std::filesystem::path& file,
                                           SpriteSource& sprites, Log& log,
                                           int width = SoftwareCanvas::kDefaultWidth,
                                           int height = SoftwareCanvas::kDefaultHeight,
                                           const CanvasRendererOptions& options = {});

}  // namespace eng
