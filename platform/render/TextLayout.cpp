#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace eng {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Characters that must not begin a line (kinsoku): closing marks, small kana, prolonged sound mark.
bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view kSet =
        U"、。，．・：；？！゛゜ヽヾゝゞ々ー’”）〕］｝〉》」』】〙〗｣°′″℃％‰"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ〜～…‥"
        U"!),.:;?]}";
    return kSet.find(c) != std::u32string_view::npos;
}

// Characters that must not end a line: opening marks.
bool NoLineEnd(char32_t c) {
    static constexpr std::u32string_view kSet = U"（〔［｛〈《「『【〘〖｢‘“([{";
    return kSet.find(c) != std::u32string_view::npos;
}

struct Item {
    char32_t code;
    int index;
    int run;
    float size;
    float x;
    float advance;
};

}  // namespace

bool TextLayout::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool TextLayout::BreakAllowed(char32_t before, char32_t after) {
    if (IsSpace(after)) return false;  // spaces hang at the end of the line instead
    if (IsSpace(before)) return true;
    if (NoLineStart(after) || NoLineEnd(before)) return false;
    return IsWide(before) || IsWide(after);
}

std::u32string TextLayout::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b0 = static_cast<std::uint8_t>(s[i]);
        int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t c = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : length == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            auto b = static_cast<std::uint8_t>(s[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (b & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || c < kMin[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;  // resynchronise on the next byte
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

TextLayout TextLayout::Build(const TextDraw& text, const Advance& advance, float ascent) {
    TextLayout layout;
    const float limit = text.local.w;
    const bool wraps = limit > 0;

    struct PendingLine {
        std::vector<Item> items;
        float emptySize = 0;  // a line without characters still takes the height of its size
    };
    std::vector<PendingLine> lines;
    PendingLine line;
    float penX = 0;
    bool softStart = false;  // the line began at a wrap: its leading spaces are swallowed

    auto startLine = [&](bool soft, float size) {
        lines.push_back(std::move(line));
        line = PendingLine{};
        line.emptySize = size;
        penX = 0;
        softStart = soft;
    };
    auto place = [&](Item item) {
        if (softStart && line.items.empty() && IsSpace(item.code)) return;
        item.x = penX;
        penX += item.advance;
        line.items.push_back(item);
    };
    auto rightEdge = [&]() {
        for (auto it = line.items.rbegin(); it != line.items.rend(); ++it) {
            if (!IsSpace(it->code)) return it->x + it->advance;
        }
        return 0.0f;
    };

    int index = 0;
    bool any = false;
    for (std::size_t r = 0; r < text.runs.size(); ++r) {
        const TextRun& run = text.runs[r];
        for (char32_t c : Decode(run.text)) {
            int at = index++;
            if (!any) line.emptySize = run.size;
            any = true;
            if (c == U'\n') {
                if (line.items.empty()) line.emptySize = run.size;
                startLine(false, run.size);
                continue;
            }
            if (c < 0x20 || c == 0x7F) continue;  // other control characters take no room
            Item item{c, at, static_cast<int>(r), run.size, 0, advance(c, run.size)};
            if (wraps && !IsSpace(c) && !line.items.empty() && penX + item.advance > limit + 1e-3f &&
                rightEdge() > 0) {
                // Break at the last opportunity on the line; carry what follows it down.
                std::size_t cut = 0;
                for (std::size_t k = line.items.size(); k > 0; --k) {
                    char32_t after = k == line.items.size() ? c : line.items[k].code;
                    if (BreakAllowed(line.items[k - 1].code, after)) {
                        cut = k;
                        break;
                    }
                }
                std::vector<Item> carried;
                if (cut > 0) {
                    carried.assign(line.items.begin() + static_cast<std::ptrdiff_t>(cut), line.items.end());
                    line.items.resize(cut);
                }
                startLine(true, run.size);
                for (const Item& moved : carried)
                    place(moved);
            }
            place(item);
        }
    }
    if (!any) return layout;
    lines.push_back(std::move(line));
    layout.codePoints = index;

    // Stack the lines, then place the block in the box.
    float total = 0;
    std::vector<float> largest(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float size = lines[i].items.empty() ? lines[i].emptySize : 0;
        for (const Item& item : lines[i].items)
            size = std::max(size, item.size);
        largest[i] = size;
        total += size * text.lineSpacing;
    }
    const Rect& box = text.local;
    float top = box.y + box.h;
    if (text.valign == VAlign::Middle) top = box.y + box.h / 2 + total / 2;
    if (text.valign == VAlign::Bottom) top = box.y + total;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line out;
        out.top = top;
        out.height = largest[i] * text.lineSpacing;
        out.baseline = top - ((out.height - largest[i]) / 2 + ascent * largest[i]);
        const auto& items = lines[i].items;
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (!IsSpace(it->code)) {
                out.width = it->x + it->advance;
                break;
            }
        }
        float slack = box.w - out.width;
        out.left = box.x;
        if (text.halign == HAlign::Center) out.left += slack / 2;
        if (text.halign == HAlign::Right) out.left += slack;
        for (const Item& item : items) {
            layout.glyphs.push_back({item.code,
                                     item.index,
                                     item.run,
                                     {out.left + item.x, out.baseline},
                                     item.size,
                                     item.advance});
        }
        layout.lines.push_back(out);
        top -= out.height;
    }
    return layout;
}

}  // namespace eng
