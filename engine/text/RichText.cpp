/*
 * Turns label markup into styled runs in a single pass over the bytes. At each '<' the parser asks
 * for a tag; one that applies changes a stack of sizes or of colours, and everything else is
 * gathered as plain text. That text takes its style from the stacks only when it is flushed, so a
 * flush has to come before each change to them. Stripping reuses the same pass, so it drops
 * exactly the tags that parsing applies.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace eng {

namespace {

struct Tag {
    enum class Kind { OpenSize, CloseSize, OpenColor, CloseColor };
    Kind kind;
    float size = 0;
    Color color;
    std::size_t length = 0;  // bytes of the tag, '<' to '>'
};

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts matter too: std::tolower is undefined for a negative char, which a UTF-8 byte can be.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Unquote(std::string_view value) {
    // Needs two characters, so a lone quote is not taken as its own closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<float> ParseSize(std::string_view value) {
    value = Unquote(value);
    float size = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The whole value must be the number, so "20" passes and "20px" does not. Writing !(size > 0)
    // turns away NaN along with zero and negatives.
    if (error != std::errc{} || end != value.data() + value.size() || !(size > 0)) return std::nullopt;
    return size;
}

// The tag starting at text[0] == '<', or nothing when it is not one we understand.
std::optional<Tag> ReadTag(std::string_view text) {
    // A tag ends before the next '<': looking no further keeps a text of many '<' linear.
    std::size_t close = text.find_first_of("<>", 1);
    if (close == std::string_view::npos || text[close] != '>') return std::nullopt;
    std::string_view body = text.substr(1, close - 1);
    Tag tag{};
    // For "<size=20>" close is 8, so the length is 9 and the caller resumes just past the '>'.
    tag.length = close + 1;
    if (EqualsNoCase(body, "/size")) {
        tag.kind = Tag::Kind::CloseSize;
        return tag;
    }
    if (EqualsNoCase(body, "/color")) {
        tag.kind = Tag::Kind::CloseColor;
        return tag;
    }
    std::size_t eq = body.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view name = body.substr(0, eq);
    std::string_view value = body.substr(eq + 1);
    if (EqualsNoCase(name, "size")) {
        auto size = ParseSize(value);
        if (!size) return std::nullopt;
        tag.kind = Tag::Kind::OpenSize;
        tag.size = *size;
        return tag;
    }
    if (EqualsNoCase(name, "color")) {
        auto color = Color::Parse(Unquote(value));
        if (!color) return std::nullopt;
        tag.kind = Tag::Kind::OpenColor;
        tag.color = *color;
        return tag;
    }
    return std::nullopt;
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup, float baseSize, Color baseColor) {
    std::vector<TextRun> runs;
    std::vector<float> sizes;
    // Separate from sizes, so tags of the two kinds may overlap without nesting: a closing tag
    // pops only its own kind.
    std::vector<Color> colors;
    std::string pending;
    auto style = [&] {
        TextRun run;
        run.size = sizes.empty() ? baseSize : sizes.back();
        if (colors.empty()) {
            run.color = baseColor;
        } else {
            run.color = colors.back();
            run.color.a *= baseColor.a;
        }
        return run;
    };
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun run = style();
        // Text whose style did not really change, as around an empty "<size=30></size>", joins the
        // previous run instead of starting another.
        if (!runs.empty() && runs.back().size == run.size && runs.back().color == run.color) {
            runs.back().text += pending;
        } else {
            run.text = std::move(pending);
            runs.push_back(std::move(run));
        }
        // A moved-from string has unspecified contents, so it is emptied before more text is
        // added.
        pending.clear();
    };
    std::size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            if (auto tag = ReadTag(markup.substr(i))) {
                bool applied = true;
                switch (tag->kind) {
                    case Tag::Kind::OpenSize:
                        flush();
                        sizes.push_back(tag->size);
                        break;
                    case Tag::Kind::OpenColor:
                        flush();
                        colors.push_back(tag->color);
                        break;
                    case Tag::Kind::CloseSize:
                        // With nothing open there is nothing to pop; the tag's '<' then falls
                        // through to the plain text below and the rest follows byte by byte.
                        applied = !sizes.empty();
                        if (applied) {
                            flush();
                            sizes.pop_back();
                        }
                        break;
                    case Tag::Kind::CloseColor:
                        applied = !colors.empty();
                        if (applied) {
                            flush();
                            colors.pop_back();
                        }
                        break;
                }
                if (applied) {
                    i += tag->length;
                    continue;
                }
            }
        }
        pending += markup[i];
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view markup) {
    std::string out;
    for (auto& run : Parse(markup, 1, kWhite))
        out += run.text;
    return out;
}

int RichText::CountCodePoints(std::string_view text) {
    int count = 0;
    for (unsigned char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts each character by
        // its first byte, so the two bytes C3 A9 count once.
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

int RichText::CountCodePoints(const std::vector<TextRun>& runs) {
    int count = 0;
    for (auto& run : runs)
        count += CountCodePoints(run.text);
    return count;
}

}  // namespace eng
