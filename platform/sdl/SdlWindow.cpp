/*
 * Opens and owns the SDL window with its renderer, canvas and retained frame, and serves a loop
 * that pumps events, presents and waits. PumpEvents passes input on through the translator and
 * notes in dirty_, background_ and open_ what the events mean for the window. Present then chooses
 * between a full redraw, a partial one and none at all. dirty_ is cleared only once a frame has
 * been presented, so a request to redraw lasts until it is met.
 */
#include "platform/sdl/SdlWindow.h"

#ifndef __EMSCRIPTEN__
#include "platform/sdl/X11WindowName.h"
#endif

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kDisplayShare = 0.85f;
constexpr int kFallbackWidth = 450, kFallbackHeight = 788;
constexpr int kMinWidth = 240, kMinHeight = 420;

// A portrait window as tall as most of the display, never larger than the canvas itself.
void InitialSize(const SdlWindowOptions& options, int& w, int& h) {
    // Both sides must be given; a single one is ignored.
    if (options.width > 0 && options.height > 0) {
        w = options.width;
        h = options.height;
        return;
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) {
        w = kFallbackWidth;
        h = kFallbackHeight;
        return;
    }
    // A usable height of 1000 gives 850, or the canvas height if that is less. The minimum is
    // applied last, so it wins on a very small display.
    h = std::max(kMinHeight, std::min(static_cast<int>(CanvasViewport::kCanvasHeight),
                                      static_cast<int>(static_cast<float>(usable.h) * kDisplayShare)));
    // The width follows from the height, which gives the window the shape of the canvas.
    w = static_cast<int>(
        std::lround(static_cast<float>(h) * CanvasViewport::kCanvasWidth / CanvasViewport::kCanvasHeight));
}

}  // namespace

SdlWindow::VideoSubsystem::~VideoSubsystem() {
    // SDL counts the starts of a subsystem, so a failed start must not be matched by a quit.
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

// A stored place may be on a display that is gone: the window's top left must be on one.
bool OnSomeDisplay(int x, int y) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        // The 40 units keep a piece of the window within reach: on a display 1920 wide starting at
        // 0, x = 1879 passes and 1880 does not.
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && x >= bounds.x && y >= bounds.y &&
            x < bounds.x + bounds.w - 40 && y < bounds.y + bounds.h - 40)
            return true;
    }
    return false;
}

}  // namespace

SdlWindow::SdlWindow(Token, Log& log) : log_(log) {}

std::unique_ptr<SdlWindow> SdlWindow::Open(SpriteSource& sprites, Log& log, const SdlWindowOptions& options,
                                           std::string& error) {
    // Touch and mouse are told apart by their events; SDL's copies of one as the other would
    // give every tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Set before video starts, because that is when SDL reads the DPI awareness.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");

    // Made before anything is started, so that each early return below destroys it and undoes the
    // steps taken so far.
    auto window = std::make_unique<SdlWindow>(Token{}, log);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    window->video_.started = true;

    int w = 0, h = 0;
    InitialSize(options, w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    // A stored place counts only with both coordinates and on a display that is still there;
    // otherwise the window is centred.
    if (options.x && options.y && OnSomeDisplay(*options.x, *options.y)) {
        x = *options.x;
        y = *options.y;
    }
    window->window_.reset(SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags));
    if (!window->window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window->window_.get(), kMinWidth, kMinHeight);

    if (!options.softwareRenderer) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED;
        if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
        window->renderer_.reset(SDL_CreateRenderer(window->window_.get(), -1, rflags));
        // Not fatal: the software renderer below is tried next, just as when it was asked for.
        if (!window->renderer_) log.Line("no GPU renderer (", SDL_GetError(), "); drawing in software");
    }
    if (!window->renderer_)
        window->renderer_.reset(SDL_CreateRenderer(window->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!window->renderer_) {
        error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    window->canvas_ = SdlCanvasRenderer::Create(window->renderer_.get(), sprites, log, options.canvas, error);
    if (!window->canvas_) return nullptr;
    window->frame_ = std::make_unique<RetainedFrame>(window->renderer_.get(), *window->canvas_);
    // After the renderer: making a GPU renderer may recreate the window, and SDL sets its title again.
#ifndef __EMSCRIPTEN__
    X11WindowName::Apply(window->window_.get(), options.title);
#endif
    if (SDL_RendererInfo info{}; SDL_GetRendererInfo(window->renderer_.get(), &info) == 0) {
        log.Line("window ", w, " x ", h, ", renderer ", info.name, ", output ", window->outputWidth(), " x ",
                 window->outputHeight());
    }
    return window;
}

// The frame refers to both the canvas and the renderer, so it goes first. video_ is destroyed
// after this body, which keeps SDL video running until the window is gone.
SdlWindow::~SdlWindow() {
    // Textures before their renderer, the renderer before its window.
    frame_.reset();
    canvas_.reset();
    renderer_.reset();
    window_.reset();
}

int SdlWindow::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return w;
}

int SdlWindow::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return h;
}

void SdlWindow::UpdateSizes(Input& input) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    // Without a usable output size the window size stands in, so positions are scaled one to one.
    if (SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
        ow = ww;
        oh = wh;
    }
    translator_.SetSizes(ww, wh, ow, oh);
    input.SetScreenSize(static_cast<float>(ow), static_cast<float>(oh));
}

bool SdlWindow::PumpEvents(Input& input) {
    // Brings the sizes up to date before the first event is translated with them.
    UpdateSizes(input);
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        auto effect = translator_.Translate(event, SDL_GetModState(), SDL_GetTicks64(), input);
        switch (effect) {
            case SdlEventTranslator::Effect::Quit:
                // The queue is still emptied after a quit; the caller learns of it from the return
                // value.
                open_ = false;
                break;
            case SdlEventTranslator::Effect::ToggleFullscreen:
                SetFullscreen(!fullscreen());
                break;
            case SdlEventTranslator::Effect::ResetTextures:
                // The canvas caches and the retained frame both rest on textures that the reset
                // has lost.
                canvas_->DropCaches();
                frame_->Drop();
                dirty_ = true;
                break;
            case SdlEventTranslator::Effect::Redraw:
                dirty_ = true;
                UpdateSizes(input);  // later pointer events of this batch use the new size
                break;
            case SdlEventTranslator::Effect::Background:
                background_ = true;
                break;
            case SdlEventTranslator::Effect::Foreground:
                background_ = false;
                dirty_ = true;
                break;
            case SdlEventTranslator::Effect::None:
                break;
        }
    }
    // After the events, so that a wheel notch from this batch counts before the pinch is judged to
    // be resting.
    translator_.Tick(SDL_GetModState(), SDL_GetTicks64(), input);
    return open_;
}

bool SdlWindow::Present(const DrawList& list) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    // Catches a change of output size even if no event announced it.
    if (w != lastW_ || h != lastH_) dirty_ = true;
    const auto& last = frame_->last();
    const bool full = dirty_ || canvas_->wantsAnotherFrame() || !last;
    // Reading `last` is allowed here because a missing last frame has already made `full` true.
    if (!full && *last == list) return false;
    // Only what changed is drawn again; exposed, resized or sharper sprites draw everything.
    lastDrawn_ = frame_->Draw(list, full);
    // The lists differed but no area had to be drawn again, so there is nothing to show.
    if (!lastDrawn_.full && lastDrawn_.rects.empty()) return false;
    SDL_RenderPresent(renderer_.get());
    lastW_ = w;
    lastH_ = h;
    dirty_ = false;
    // Start-up is measured to this line (scripts/measure-floor.sh).
    if (++presented_ == 1) log_.Line("first frame presented");
    return true;
}

void SdlWindow::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    while (true) {
        // Rounded down, so with less than a millisecond left this returns slightly early.
        auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
        if (left.count() <= 0) return;
        // Waits at most a second at a time, then works out the rest again. An event that ends a
        // wait early does not end the whole wait.
        int ms = static_cast<int>(std::min<milliseconds::rep>(left.count(), 1000));
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
            // Something is queued already, so waiting for an event would return at once.
            SDL_Delay(static_cast<Uint32>(ms));
        } else {
            // With no event to fill in, SDL leaves the event queued for PumpEvents.
            SDL_WaitEventTimeout(nullptr, ms);
        }
    }
}

void SdlWindow::WaitForEvent(std::optional<std::chrono::steady_clock::time_point> deadline) {
    using namespace std::chrono;
    // Returns at once so that PumpEvents can deal with what is already queued.
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    if (!deadline) {
        // Nothing is due, so this sleeps until an event arrives, possibly the one from Wake.
        SDL_WaitEvent(nullptr);
        return;
    }
    // Rounded up: waking a little early would only cost one more frame.
    const auto left = ceil<milliseconds>(*deadline - steady_clock::now()).count();
    // With 0.3 ms left the rounding gives 1, so it sleeps once instead of returning early and
    // spinning.
    if (left <= 0) return;
    // The cap of about twelve days keeps a distant deadline within an int.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<milliseconds::rep>(left, 1 << 30)));
}

void SdlWindow::Wake() {
    SDL_Event event{};
    // The translator has no case for this type and returns None, so the event ends a wait and
    // changes nothing else. SDL allows pushing events from other threads.
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

bool SdlWindow::wantsRedraw() const {
    return dirty_ || canvas_->wantsAnotherFrame();
}

void SdlWindow::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_.get(),
                                on ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u) != 0) {
        log_.Line("cannot change full screen: ", SDL_GetError());
    }
    // Set even when the switch failed, which costs no more than one extra full draw.
    dirty_ = true;
}

SdlWindow::Place SdlWindow::place() const {
    Place at;
    SDL_GetWindowPosition(window_.get(), &at.x, &at.y);
    // In window units like those SDL_CreateWindow takes, not in output pixels.
    SDL_GetWindowSize(window_.get(), &at.width, &at.height);
    return at;
}

bool SdlWindow::fullscreen() const {
    // The desktop flag contains the bit for exclusive full screen, so the whole mask is compared;
    // testing for non-zero would accept either mode.
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

}  // namespace eng
