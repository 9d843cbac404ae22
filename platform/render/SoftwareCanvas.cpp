/*
 * Draws a list into an in-memory surface and writes those pixels out as a PNG. Create builds a
 * chain of surface, software renderer and canvas renderer, each drawing through the one before it,
 * and hands back a canvas only when all three exist. SavePng encodes the surface as it stands, so
 * Render has to come first.
 */
#include "platform/render/SoftwareCanvas.h"

#include "platform/render/PngWriter.h"

#include <system_error>

namespace eng {

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::Create(SpriteSource& sprites, Log& log, std::string& error,
                                                       int width, int height,
                                                       const CanvasRendererOptions& options) {
    if (width <= 0 || height <= 0) {
        error =
            "screenshot size must be positive, not " + std::to_string(width) + " x " + std::to_string(height);
        return nullptr;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        error = std::string("cannot make a ") + std::to_string(width) + " x " + std::to_string(height) +
                " picture: " + SDL_GetError();
        return nullptr;
    }
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        return nullptr;
    }
    // The object takes over surface and renderer before its canvas renderer exists; if that last
    // step fails, returning null releases both, with the message already in `error`.
    auto result = std::make_unique<SoftwareCanvas>(Token{}, std::move(surface), std::move(renderer));
    result->canvas_ = SdlCanvasRenderer::Create(result->renderer_.get(), sprites, log, options, error);
    if (!result->canvas_) return nullptr;
    return result;
}

SoftwareCanvas::SoftwareCanvas(Token, SurfacePtr surface, RendererPtr renderer)
    : surface_(std::move(surface)), renderer_(std::move(renderer)) {}

void SoftwareCanvas::Render(const DrawList& list) {
    canvas_->Render(list);
    // SDL may queue draw calls, so without this flush the surface could still lack part of the
    // picture when it is read.
    SDL_RenderFlush(renderer_.get());
}

std::optional<std::string> SoftwareCanvas::SavePng(const std::filesystem::path& file) const {
    std::error_code ec;
    // A bare name such as "shot.png" has no parent and skips this step; a folder that already
    // exists leaves `ec` clear.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return "cannot create the folder " + file.parent_path().string() + ": " + ec.message();
    }
    return PngWriter::Write(*surface_, file);
}

std::optional<std::string> WriteScreenshot(const DrawList& list, const std::filesystem::path& file,
                                           SpriteSource& sprites, Log& log, int width, int height,
                                           const CanvasRendererOptions& options) {
    std::string error;
    auto canvas = SoftwareCanvas::Create(sprites, log, error, width, height, options);
    if (!canvas) return error;
    canvas->Render(list);
    return canvas->SavePng(file);
}

}  // namespace eng
