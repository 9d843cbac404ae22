/*
 * Finds a size by scanning the root start tag as plain text, without an XML parser; the helpers
 * pass around views into the caller's text, so nothing is copied. Read tries width and height
 * first and then the viewBox, which can also supply the one side that is missing. A malformed
 * value becomes an empty optional and so counts as not given.
 */
#include "platform/render/SvgSize.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace eng {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of attribute `name` inside the start tag `tag`, if present.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    std::size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // The name must follow white space and lead to '=', so looking for "width" passes over
        // "stroke-width".
        bool startsWord = pos > 0 && IsSpace(tag[pos - 1]);
        std::size_t i = pos + name.size();
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        if (startsWord && i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && IsSpace(tag[i]))
                ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                char quote = tag[i];
                std::size_t end = tag.find(quote, i + 1);
                if (end == std::string_view::npos) return std::nullopt;
                return tag.substr(i + 1, end - i - 1);
            }
        }
        pos += name.size();
    }
    return std::nullopt;
}

// Takes the number off the front of `text`, so repeated calls walk through a list such as "0 0 24
// 12". After a failure the bad token stays in front and later calls fail on it too.
std::optional<float> Number(std::string_view& text) {
    while (!text.empty() && (IsSpace(text.front()) || text.front() == ','))
        text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan", which are no use as sizes.
    if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// A length in pixels; only unitless and "px" lengths count (percentages depend on a viewport).
std::optional<float> Length(std::string_view text) {
    // What Number leaves behind is the unit: "24px" leaves "px" and is accepted, "50%" leaves "%"
    // and is not.
    auto value = Number(text);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    if (!value || *value <= 0) return std::nullopt;
    if (text.empty() || text == "px") return value;
    return std::nullopt;
}

// The root start tag, "<svg ...", without its closing '>'.
std::optional<std::string_view> RootTag(std::string_view svg) {
    std::size_t start = 0;
    while (true) {
        start = svg.find("<svg", start);
        if (start == std::string_view::npos) return std::nullopt;
        char next = start + 4 < svg.size() ? svg[start + 4] : '\0';
        // The name has to end here, so a longer element name that begins with "svg" is skipped.
        if (IsSpace(next) || next == '>' || next == '/') break;
        start += 4;
    }
    std::size_t end = svg.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    return svg.substr(start, end - start);
}

}  // namespace

bool SvgSize::HasRoot(std::string_view svg) {
    return RootTag(svg).has_value();
}

std::optional<Vec2> SvgSize::Read(std::string_view svg) {
    auto root = RootTag(svg);
    if (!root) return std::nullopt;
    std::string_view tag = *root;

    auto lengthOf = [&](std::string_view name) -> std::optional<float> {
        auto value = Attribute(tag, name);
        return value ? Length(*value) : std::nullopt;
    };
    auto width = lengthOf("width");
    auto height = lengthOf("height");
    if (width && height) return Vec2{*width, *height};

    if (auto box = Attribute(tag, "viewBox")) {
        std::string_view rest = *box;
        auto x = Number(rest);
        auto y = Number(rest);
        auto w = Number(rest);
        auto h = Number(rest);
        // With a viewBox of "0 0 24 12" and only a width of 48, the height becomes 48 * 12 / 24 =
        // 24. The origin is not used, but it must parse for the list to count.
        if (x && y && w && h && *w > 0 && *h > 0) {
            // One given side keeps the box's aspect, as the rasteriser does.
            if (width) return Vec2{*width, *width * *h / *w};
            if (height) return Vec2{*height * *w / *h, *height};
            return Vec2{*w, *h};
        }
    }
    return std::nullopt;
}

}  // namespace eng
