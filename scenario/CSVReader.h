#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace soramine {

// Turns scenario sheet text into rows of fields. The rules are those the authored sheets were
// written against, quirks included: white space at the start of every line after the first is
// dropped (also a leading ideographic space), blank lines vanish, and the last character of the
// text has rules of its own (a final lone line end stays in the last field, a last line of one
// unquoted field followed by white space is dropped). Keep them; stored sheets rely on them.
class CSVReader {
public:
    enum class ParsingMode { None = 0, OutQuote = 1, InQuote = 2 };

    using Row = std::vector<std::string>;
    using Table = std::vector<Row>;

    // Never fails; unbalanced quotes run to the end of the text. Holds no state between calls.
    static Table ParseCSV(std::string_view src);

    // Field i of a row, or empty when the row is shorter: sheet rows are ragged, and a reader
    // must never index past a row. The view lives as long as the row.
    static std::string_view Field(const Row& row, std::size_t i);
    static std::string_view Field(const Table& table, std::size_t row, std::size_t column);
};

}  // namespace soramine
