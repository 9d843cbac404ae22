/*
 * Walks the text one sequence at a time: the lead byte gives the length, the first payload bits
 * and the smallest code point allowed for that length, and each continuation byte adds six bits.
 * Every failure returns the offset of the sequence's lead byte, not of the byte that broke it.
 */
#include "engine/assets/Utf8.h"

#include <cstdint>

namespace eng {

std::optional<std::size_t> Utf8::FirstInvalid(std::string_view text) {
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        std::uint32_t minimum = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            minimum = 0x10000;
        } else {
            return i;  // stray continuation byte or 0xF8..0xFF
        }
        if (size - i < length) return i;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            code = (code << 6) | (next & 0x3F);
        }
        // Bytes C1 81 decode to 0x41, below the two-byte minimum 0x80, and are refused as
        // overlong.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
        i += length;
    }
    return std::nullopt;
}

}  // namespace eng
