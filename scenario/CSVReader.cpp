#include "scenario/CSVReader.h"

#include <array>

namespace soramine {
namespace {

using Mode = CSVReader::ParsingMode;

// Outside quotes only these bytes change anything; every other byte is copied in runs.
constexpr std::array<bool, 256> kOutQuoteStops = [] {
    std::array<bool, 256> stops{};
    stops['"'] = stops[','] = stops['\r'] = stops['\n'] = true;
    return stops;
}();

unsigned char ByteAt(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

// Byte length of the white-space character starting at s[i], or 0. The class is the regex \s:
// tab, LF, VT, FF, CR, U+0085 and the separators Zs, Zl, Zp. Only well-formed UTF-8 counts, so a
// stray or cut-off byte is an ordinary character, and nothing past the text is read.
std::size_t WhiteSpaceLength(std::string_view s, std::size_t i) {
    const unsigned char b0 = ByteAt(s, i);
    if (b0 < 0x80) return (b0 == ' ' || (b0 >= '\t' && b0 <= '\r')) ? 1 : 0;
    const std::size_t left = s.size() - i;
    if (b0 == 0xC2) {
        if (left < 2) return 0;
        const unsigned char b1 = ByteAt(s, i + 1);
        return (b1 == 0x85 || b1 == 0xA0) ? 2 : 0;  // U+0085, U+00A0
    }
    if (left < 3 || b0 < 0xE1 || b0 > 0xE3) return 0;
    const unsigned char b1 = ByteAt(s, i + 1);
    const unsigned char b2 = ByteAt(s, i + 2);
    bool space = false;
    switch (b0) {
        case 0xE1:  // U+1680
            space = b1 == 0x9A && b2 == 0x80;
            break;
        case 0xE2:  // U+2000..U+200A, U+2028, U+2029, U+202F; U+205F
            space = (b1 == 0x80 && ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF)) ||
                    (b1 == 0x81 && b2 == 0x9F);
            break;
        default:  // U+3000
            space = b1 == 0x80 && b2 == 0x80;
            break;
    }
    return space ? 3 : 0;
}

// Whether the text's last character is white space. A well-formed sequence that ends the text
// begins on a character boundary (a lead byte never sits inside another sequence), so looking at
// the last one, two and three bytes is enough.
bool EndsInWhiteSpace(std::string_view s) {
    const std::size_t n = s.size();
    for (std::size_t len = 1; len <= 3 && len <= n; ++len) {
        if (WhiteSpaceLength(s, n - len) == len) return true;
    }
    return false;
}

}  // namespace

CSVReader::Table CSVReader::ParseCSV(std::string_view src) {
    Table table;
    Row row;
    std::string buffer;
    Mode mode = Mode::OutQuote;
    bool skipWhiteSpace = false;
    const std::size_t n = src.size();

    auto endField = [&] {
        row.emplace_back(buffer);
        buffer.clear();
    };
    auto endRow = [&] {
        const std::size_t width = row.size();
        table.push_back(std::move(row));
        row = Row();
        row.reserve(width);
    };

    std::size_t i = 0;
    while (i < n) {
        if (skipWhiteSpace) {
            if (const std::size_t len = WhiteSpaceLength(src, i)) {
                i += len;
                continue;
            }
            // Line ends are white space, so whatever comes now clears the flag.
            skipWhiteSpace = false;
        }
        const char c = src[i];
        const bool last = i + 1 == n;

        if (mode == Mode::InQuote) {
            if (c == '"') {
                if (last) {
                    endField();
                    endRow();
                    return table;
                }
                if (src[i + 1] == '"') {
                    buffer += '"';
                    i += 2;
                    // Unbalanced quotes still close the last field and row, even when the text
                    // stops right after a doubled quote; dropping the row there would lose text.
                    if (i == n) {
                        endField();
                        endRow();
                        return table;
                    }
                    continue;
                }
                mode = Mode::OutQuote;
                ++i;
                continue;
            }
            // Up to the next quote everything is the field's, commas and line ends included.
            const std::size_t quote = src.find('"', i);
            if (quote == std::string_view::npos) {
                buffer.append(src.substr(i));
                endField();
                endRow();
                return table;
            }
            buffer.append(src.substr(i, quote - i));
            i = quote;
            continue;
        }

        if (c == '"' && !last) {
            // Opens quotes anywhere, also in the middle of a field.
            mode = Mode::InQuote;
            ++i;
            continue;
        }
        if (c == ',') {
            endField();
            if (last) {
                endField();  // a final comma leaves one empty field
                endRow();
                return table;
            }
            ++i;
            continue;
        }
        if ((c == '\r' || c == '\n') && !last) {
            endField();
            endRow();
            i += (c == '\r' && src[i + 1] == '\n') ? 2 : 1;
            skipWhiteSpace = true;
            continue;
        }

        // A run of ordinary characters. A quote or line end that is the text's last character
        // is ordinary too: the last-character rule appends it.
        std::size_t end = i + 1;
        while (end < n && !kOutQuoteStops[ByteAt(src, end)])
            ++end;
        if (end == n) {
            // A last line of one unquoted field ending in white space is dropped.
            if (row.empty() && EndsInWhiteSpace(src)) return table;
            buffer.append(src.substr(i));
            endField();
            endRow();
            return table;
        }
        buffer.append(src.substr(i, end - i));
        i = end;
    }
    // Ended in a line end, in dropped white space or after a CR LF: no trailing row.
    return table;
}

std::string_view CSVReader::Field(const Row& row, std::size_t i) {
    return i < row.size() ? std::string_view(row[i]) : std::string_view();
}

std::string_view CSVReader::Field(const Table& table, std::size_t row, std::size_t column) {
    return row < table.size() ? Field(table[row], column) : std::string_view();
}

}  // namespace soramine
