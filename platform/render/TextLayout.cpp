/*
 * Places text in two passes. The first decodes the runs, collects characters into paragraphs and
 * has LineBreaker cut those into lines; the second stacks the lines downwards from a top set by
 * the vertical alignment, and aligns each one sideways. The index of a glyph counts decoded code
 * points across the runs, including those that draw nothing.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/text/LineBreaker.h"

namespace eng {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Item {
    char32_t code;
    int index;
    int run;
    float size;
    float advance;
};

struct PendingLine {
    std::vector<Item> items;
    float emptySize = 0;  // a line without characters still takes the height of its size
};

}  // namespace

std::u32string TextLayout::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b0 = static_cast<std::uint8_t>(s[i]);
        // The high bits of the first byte give the sequence length: 0xE3 starts three bytes. A
        // continuation byte on its own, or an impossible lead byte, gives 0.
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
        // The smallest code point each length may carry, which rules out overlong forms: C0 80
        // decodes to 0, below 0x80, and so ends up as two replacement characters.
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
    std::vector<PendingLine> lines;

    // One paragraph between newlines: its lines come from the shared line breaker.
    std::vector<Item> paragraph;
    std::vector<LineBreaker::Glyph> glyphs;
    float emptySize = 0;
    // Closes the paragraph collected so far. `paragraph` and `glyphs` must stay the same length,
    // because the ranges found in one are used to cut the other.
    auto endParagraph = [&] {
        if (paragraph.empty()) {
            lines.push_back(PendingLine{{}, emptySize});
            return;
        }
        for (const LineBreaker::Line& range : LineBreaker::Break(glyphs, text.local.w)) {
            PendingLine line;
            line.emptySize = emptySize;
            line.items.assign(paragraph.begin() + static_cast<std::ptrdiff_t>(range.begin),
                              paragraph.begin() + static_cast<std::ptrdiff_t>(range.end));
            lines.push_back(std::move(line));
        }
        paragraph.clear();
        glyphs.clear();
    };

    int index = 0;
    bool any = false;
    for (std::size_t r = 0; r < text.runs.size(); ++r) {
        const TextRun& run = text.runs[r];
        for (char32_t c : Decode(run.text)) {
            // Counted before newlines and control characters are sorted out, so they use up an
            // index as well.
            int at = index++;
            if (!any) emptySize = run.size;
            any = true;
            if (c == U'\n') {
                // A blank line takes the size of the newline that ends it. The size is then
                // carried on, so "A\n" gives a second, empty line as tall as the newline's run.
                if (paragraph.empty()) emptySize = run.size;
                endParagraph();
                emptySize = run.size;
                continue;
            }
            if (c < 0x20 || c == 0x7F) continue;  // other control characters take no room
            paragraph.push_back(Item{c, at, static_cast<int>(r), run.size, advance(c, run.size)});
            glyphs.push_back({c, paragraph.back().advance});
        }
    }
    if (!any) return layout;
    // The last paragraph has no newline to close it.
    endParagraph();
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
    // y runs up, so the block hangs down from `top`. For a box from 0 to 100 and 40 of text, `top`
    // is 100 for the top, 70 for the middle and 40 for the bottom.
    float top = box.y + box.h;
    if (text.valign == VAlign::Middle) top = box.y + box.h / 2 + total / 2;
    if (text.valign == VAlign::Bottom) top = box.y + total;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line out;
        out.top = top;
        out.height = largest[i] * text.lineSpacing;
        out.baseline = top - ((out.height - largest[i]) / 2 + ascent * largest[i]);
        const auto& items = lines[i].items;
        std::vector<float> xs;
        xs.reserve(items.size());
        float pen = 0;
        for (const Item& item : items) {
            xs.push_back(pen);
            pen += item.advance;
            // Trailing spaces move the pen but not the width, so they do not pull centred or
            // right-aligned text aside; leading spaces do count.
            if (!LineBreaker::IsSpace(item.code)) out.width = pen;
        }
        // Negative when a line is wider than the box; a centred line then sticks out equally on
        // both sides.
        float slack = box.w - out.width;
        out.left = box.x;
        if (text.halign == HAlign::Center) out.left += slack / 2;
        if (text.halign == HAlign::Right) out.left += slack;
        for (std::size_t k = 0; k < items.size(); ++k) {
            const Item& item = items[k];
            layout.glyphs.push_back(
                {item.code, item.index, item.run, {out.left + xs[k], out.baseline}, item.size, item.advance});
        }
        layout.lines.push_back(out);
        top -= out.height;
    }
    return layout;
}

}  // namespace eng
