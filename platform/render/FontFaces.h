#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/FontLocator.h"
#include "platform/render/SdlHandles.h"

namespace eng {

// One font face opened at the pixel sizes the screen needs, plus size-independent metrics for
// layout (measured unhinted at a large size, so wrapping does not depend on the window size).
class FontFaces {
public:
    static std::unique_ptr<FontFaces> Open(const FontFace& face, std::string& error);
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    const FontFace& face() const { return face_; }

    // The face at a pixel size (clamped to a sane range); null if the file stopped opening.
    TTF_Font* AtPixelSize(int px);

    // Advance of a code point in ems.
    float Advance(char32_t code);
    // Baseline below the top of the em box, in ems.
    float ascent() const { return ascent_; }

    static constexpr int kMaxPixelSize = 1024;

private:
    struct Token {};

public:
    FontFaces(Token, FontFace face, FontPtr reference);

private:
    FontFace face_;
    FontPtr reference_;
    float ascent_ = 0.88f;
    std::unordered_map<char32_t, float> advances_;
    // Sizes most recently used first; a few are kept open.
    std::list<std::pair<int, FontPtr>> sizes_;
};

}  // namespace eng
