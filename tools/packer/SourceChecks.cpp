/*
 * Tests the raw bytes of one source per call and hands back the first problem as text, or nullopt
 * when there is none. The checks keep no state between calls. Parsed documents, surfaces and clips
 * are built only to see whether that works, then dropped. Scene and Template share Layout and
 * differ just in which LayoutJson check it runs, while Svg goes through HasSize and its helpers
 * before it draws anything. StripByteOrderMark is the one function here that changes its input.
 */
#include "tools/packer/SourceChecks.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/assets/Utf8.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/LayoutError.h"
#include "engine/scene/LayoutJson.h"

namespace packer {

void SourceChecks::StripByteOrderMark(std::vector<std::uint8_t>& bytes) {
    // The size test has to come first: it keeps the three index reads in range for shorter input.
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        bytes.erase(bytes.begin(), bytes.begin() + 3);
    }
}

std::optional<std::string> SourceChecks::Csv(const std::vector<std::uint8_t>& bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const auto bad = eng::Utf8::FirstInvalid(text);
    if (!bad) return std::nullopt;
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < *bad; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    // The fixed words take 55 characters, so two 20-digit numbers and the terminator still fit in
    // 96. The byte passes through unsigned char below because a negative char would print as
    // 0xFFFFFFxx.
    char detail[96];
    std::snprintf(detail, sizeof detail, "line %zu: not valid UTF-8 (byte 0x%02X at byte %zu of the line)",
                  line, static_cast<unsigned>(static_cast<unsigned char>(text[*bad])), *bad - lineStart + 1);
    return std::string(detail);
}

std::optional<std::string> SourceChecks::Json(const std::vector<std::uint8_t>& bytes) {
    try {
        [[maybe_unused]] const auto parsed = nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& error) {
        std::string message = error.what();
        // "[json.exception.parse_error.101] parse error at line 3, ..." -> "parse error at line 3, ..."
        if (const auto close = message.find("] ");
            message.starts_with("[json.") && close != std::string::npos) {
            // Both tests matter: without the prefix test, a "] " further along in some other
            // message would cut off its beginning.
            message.erase(0, close + 2);
        }
        return message;
    }
    return std::nullopt;
}

namespace {

// Only LayoutError becomes a returned problem. Its location goes in front of the message, and the
// colon is left out when there is no location.
std::optional<std::string> Layout(const std::vector<std::uint8_t>& bytes, bool scene) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    try {
        const nlohmann::json document = eng::LayoutJson::Parse(text, "");
        if (scene)
            eng::LayoutJson::CheckScene(document, "");
        else
            eng::LayoutJson::CheckTemplate(document, "");
    } catch (const eng::LayoutError& error) {
        return (error.location().empty() ? std::string() : error.location() + ": ") + error.message();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> SourceChecks::Scene(const std::vector<std::uint8_t>& bytes) {
    return Layout(bytes, true);
}

std::optional<std::string> SourceChecks::Template(const std::vector<std::uint8_t>& bytes) {
    return Layout(bytes, false);
}

namespace {

// The value of attribute name in the root <svg ...> tag, if present.
std::optional<std::string> RootAttribute(std::string_view text, std::string_view name) {
    std::size_t open = text.find("<svg");
    // Skips longer element names that merely begin with the same letters, such as "<svgfoo", by
    // asking for white space or '>' after the match.
    while (open != std::string_view::npos && open + 4 < text.size() &&
           !std::isspace(static_cast<unsigned char>(text[open + 4])) && text[open + 4] != '>') {
        open = text.find("<svg", open + 4);
    }
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = text.find('>', open);
    const std::string_view tag =
        text.substr(open, close == std::string_view::npos ? text.npos : close - open);
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // The name must follow white space and lead up to '='. Searching "width" in a tag with
        // stroke-width="2" width="64" rejects the first hit, which follows '-', and returns 64
        // from the second.
        const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (startsWord && i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
                ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                // The value ends at the same quote character that opened it, so the other kind may
                // appear inside. An unquoted value counts as absent.
                const std::size_t end = tag.find(tag[i], i + 1);
                if (end != std::string_view::npos) return std::string(tag.substr(i + 1, end - i - 1));
            }
            return std::nullopt;
        }
        at += name.size();
    }
    return std::nullopt;
}

// Reads "64px" as 64 and gives 0 for text with no number in front, which HasSize then rejects.
double LeadingNumber(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 0.0 : value;
}

// Art must say how big it is: the sprite cache scales it from that size. (It also keeps
// SDL_image 2.6 off a path that leaks when a picture has no size.)
bool HasSize(std::string_view text) {
    const auto width = RootAttribute(text, "width");
    const auto height = RootAttribute(text, "height");
    if (width && height && LeadingNumber(*width) > 0 && LeadingNumber(*height) > 0) return true;
    // Reached also when only one of width and height is usable. Commas become spaces because the
    // scan format accepts only white space between numbers: "0,0,32,16" yields w 32 and h 16.
    if (auto box = RootAttribute(text, "viewBox")) {
        for (char& c : *box) {
            if (c == ',') c = ' ';
        }
        double x = 0, y = 0, w = 0, h = 0;
        if (std::sscanf(box->c_str(), "%lf %lf %lf %lf", &x, &y, &w, &h) == 4 && w > 0 && h > 0) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> SourceChecks::Svg(const std::vector<std::uint8_t>& bytes) {
    // SDL reads straight from bytes without copying, so the vector must outlive the stream. SDL
    // refuses a zero-length buffer, so an empty file is reported here.
    SDL_RWops* probe = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (probe == nullptr) return std::string("cannot read (") + SDL_GetError() + ")";
    const bool looksLikeSvg = IMG_isSVG(probe) != 0;
    SDL_RWclose(probe);
    if (!looksLikeSvg) return std::string("not an SVG document");
    if (!HasSize(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        return std::string("has no size (give the svg element a width and height, or a viewBox)");
    }

    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = IMG_LoadSVG_RW(source);
    // The loader does not take over the stream, so it is closed here whether or not a surface came
    // back.
    SDL_RWclose(source);
    if (surface == nullptr) return std::string("cannot rasterise (") + IMG_GetError() + ")";
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (width <= 0 || height <= 0) return std::string("rasterises to an empty picture");
    return std::nullopt;
}

std::optional<std::string> SourceChecks::Sound(const std::string& name,
                                               const std::vector<std::uint8_t>& bytes) {
    auto clip = eng::AudioClip::FromBytes(name, bytes);
    if (!clip) return clip.error();
    // A file can decode without error and still have no frames, so this needs its own test.
    if (clip.value().frames() == 0) return std::string("the clip holds no samples");
    return std::nullopt;
}

}  // namespace packer
