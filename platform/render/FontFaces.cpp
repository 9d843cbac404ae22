/*
 * Opens one font face at many pixel sizes and measures it at a single reference size. Open starts
 * SDL_ttf and passes the reference font to the constructor, which derives the ascent from it;
 * Advance later reads and caches widths from the same font. AtPixelSize opens drawing sizes on
 * demand and keeps them in order of use.
 */
#include "platform/render/FontFaces.h"

#include <algorithm>

namespace eng {

namespace {

constexpr int kReferencePx = 256;
constexpr std::size_t kOpenSizes = 12;

FontPtr OpenAt(const FontFace& face, int px) {
    return FontPtr(TTF_OpenFontIndex(face.path.string().c_str(), px, face.index));
}

}  // namespace

std::unique_ptr<FontFaces> FontFaces::Open(const FontFace& face, std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return nullptr;
    }
    FontPtr reference = OpenAt(face, kReferencePx);
    if (!reference) {
        error = "cannot open font " + face.path.string() + ": " + TTF_GetError() +
                " (install the Debian package fonts-noto-cjk)";
        // No object exists yet whose destructor would balance TTF_Init, so it is undone here,
        // after the error text has been read.
        TTF_Quit();
        return nullptr;
    }
    return std::make_unique<FontFaces>(Token{}, face, std::move(reference));
}

FontFaces::FontFaces(Token, FontFace face, FontPtr reference)
    : face_(std::move(face)), reference_(std::move(reference)) {
    TTF_SetFontHinting(reference_.get(), TTF_HINTING_NONE);
    // Centre the ink of an ideograph (or a capital, in a Latin-only font) in the em box.
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    for (char32_t probe : {U'国', U'H'}) {
        if (TTF_GlyphIsProvided32(reference_.get(), probe) &&
            TTF_GlyphMetrics32(reference_.get(), probe, &minx, &maxx, &miny, &maxy, &adv) == 0 &&
            maxy > miny) {
            // Heights count up from the baseline: maxy 220 and miny -20 give 0.5 + 100 / 256,
            // about 0.89. If neither probe has ink, the default stays.
            ascent_ = 0.5f + static_cast<float>(maxy + miny) / 2.0f / static_cast<float>(kReferencePx);
            break;
        }
    }
}

FontFaces::~FontFaces() {
    // Fonts must close before TTF_Quit; left to the members' own destructors, they would close
    // after it.
    sizes_.clear();
    reference_.reset();
    TTF_Quit();
}

TTF_Font* FontFaces::AtPixelSize(int px) {
    px = std::clamp(px, 1, kMaxPixelSize);
    auto it = std::find_if(sizes_.begin(), sizes_.end(), [px](const auto& e) { return e.first == px; });
    if (it != sizes_.end()) {
        sizes_.splice(sizes_.begin(), sizes_, it);
        return sizes_.front().second.get();
    }
    FontPtr font = OpenAt(face_, px);
    if (!font) return nullptr;
    sizes_.emplace_front(px, std::move(font));
    // The thirteenth size closes the one unused longest, so a returned pointer must not be kept
    // across later calls.
    if (sizes_.size() > kOpenSizes) sizes_.pop_back();
    return sizes_.front().second.get();
}

float FontFaces::Advance(char32_t code) {
    auto it = advances_.find(code);
    if (it != advances_.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    float em = 0;
    if (TTF_GlyphMetrics32(reference_.get(), static_cast<Uint32>(code), &minx, &maxx, &miny, &maxy, &adv) ==
        0) {
        em = static_cast<float>(adv) / static_cast<float>(kReferencePx);
    }
    // A failed measurement is stored too, as 0, and not tried again.
    advances_.emplace(code, em);
    return em;
}

}  // namespace eng
