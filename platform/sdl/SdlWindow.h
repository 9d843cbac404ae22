#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Input.h"
#include "platform/render/RetainedFrame.h"
#include "platform/render/SdlCanvasRenderer.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/SpriteSource.h"
#include "platform/sdl/SdlEventTranslator.h"

namespace eng {

struct SdlWindowOptions {
    std::string title = "ソラミネ";
    int width = 0, height = 0;  // window points; 0 = 85% of the display's height, portrait
    // Where the window was last time; centred when unset or no longer on any display.
    std::optional<int> x, y;
    bool fullscreen = false;
    bool vsync = true;
    bool softwareRenderer = false;  // skip the GPU renderer (drivers that misbehave, tests)
    CanvasRendererOptions canvas;
};

// The desktop window: a resizable portrait window, drawn at its full pixel resolution.
//
// A main loop looks like (WindowRunner's):
//     while (window.PumpEvents(world.input())) {
//         world.Step(dt);                      // advances the world one frame
//         list.Clear();
//         SceneDrawer::Draw(world, list);      // builds this frame's DrawList
//         window.Present(list);                // draws only if something changed
//         window.WaitUntil(frameStart + 1/60 s);
//     }
// F11 toggles desktop full screen; closing the window ends the loop.
class SdlWindow {
public:
    // Starts SDL video, opens the window and its renderer (GPU if it can, else software) and the
    // canvas renderer. Null, with the reason in `error`, if any of it fails.
    static std::unique_ptr<SdlWindow> Open(SpriteSource& sprites, Log& log, const SdlWindowOptions& options,
                                           std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Moves every waiting SDL event into `input` (pointers in output pixels, keys) and keeps
    // input's screen size equal to the output size. False once the window was closed.
    bool PumpEvents(Input& input);

    // Draws and presents `list` if it looks different from the last one presented, or the window
    // was exposed, resized or asked to redraw. Returns whether it drew.
    bool Present(const DrawList& list);

    // Sleeps until `deadline` with the thread blocked in SDL (no busy waiting); events that
    // arrive meanwhile wait for the next PumpEvents.
    void WaitUntil(std::chrono::steady_clock::time_point deadline);
    // Sleeps until an event arrives or `deadline` passes, whichever is first (forever when there
    // is no deadline).
    void WaitForEvent(std::optional<std::chrono::steady_clock::time_point> deadline);
    // Ends a WaitForEvent or WaitUntil from any thread (an event the loop otherwise ignores).
    static void Wake();
    // The last frame drew a stand-in size of a sprite or must be drawn again (exposed, resized).
    bool wantsRedraw() const;

    void RequestRedraw() { dirty_ = true; }
    // The window lost the focus or is minimised.
    bool inBackground() const { return background_; }
    // The window's place and size in points while not full screen.
    struct Place {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Place place() const;
    void SetFullscreen(bool on);
    bool fullscreen() const;

    int outputWidth() const;
    int outputHeight() const;
    std::uint64_t presented() const { return presented_; }
    // What the last Present redrew: the whole frame, or only these rectangles of it.
    const RetainedFrame::Drawn& lastDrawn() const { return lastDrawn_; }
    // The frame last presented, as R, G, B, A rows (empty when the renderer keeps none).
    std::vector<std::uint8_t> ReadFrame() const {
        return frame_ ? frame_->ReadPixels() : std::vector<std::uint8_t>{};
    }

    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    SdlCanvasRenderer& canvas() { return *canvas_; }

private:
    struct VideoSubsystem {
        bool started = false;
        ~VideoSubsystem();
    };
    struct Token {};

public:
    SdlWindow(Token, Log& log);

private:
    void UpdateSizes(Input& input);

    Log& log_;
    VideoSubsystem video_;  // first in, last out: quits video after everything below is gone
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<SdlCanvasRenderer> canvas_;
    std::unique_ptr<RetainedFrame> frame_;
    RetainedFrame::Drawn lastDrawn_;
    SdlEventTranslator translator_;
    bool dirty_ = true;
    bool open_ = true;
    bool background_ = false;
    int lastW_ = 0, lastH_ = 0;
    std::uint64_t presented_ = 0;
};

}  // namespace eng
