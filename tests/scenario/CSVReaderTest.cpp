/*
 * Checks the sheet parser against fixed texts with known rows, then against a second, slower
 * parser on random texts, and finally checks field lookup. Texts reach the parser through
 * ParseExact, which puts them in a block with no spare bytes. ReferenceParse first splits a text
 * into code points and then walks them with a few state flags, so each rule can be read on its
 * own. A change to the parsing rules has to be made in the fixed cases and in ReferenceParse as
 * well as in the parser.
 */
#include "scenario/CSVReader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace std::string_literals;
using soramine::CSVReader;
using Table = CSVReader::Table;

namespace {

// Parses from a heap block of exactly the text's size, so the sanitizer catches any read past it.
Table ParseExact(std::string_view text) {
    // The block has no terminating NUL, so a parser that relied on one would read past the end. An
    // empty text gives a block of size 0, which is valid to create.
    auto block = std::make_unique<char[]>(text.size());
    text.copy(block.get(), text.size());
    // The block is freed on return, so the table must own copies of its fields and not point into
    // the text.
    return CSVReader::ParseCSV(std::string_view(block.get(), text.size()));
}

// The name becomes part of the test's name, so it must be unique and consist of letters, digits
// and underscores. The text is a std::string because some cases hold NUL bytes or are built at run
// time.
struct ParseCase {
    const char* name;
    std::string text;
    Table expected;
};

// GoogleTest calls this when it prints a parameter. Printing just the name keeps raw bytes and the
// very long fields out of the output.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

class ParseCSVCase : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseCSVCase, YieldsRows) {
    EXPECT_EQ(ParseExact(GetParam().text), GetParam().expected);
}

// Each character takes three bytes in UTF-8, so this is 600,000 bytes long, enough to show trouble
// with buffers or with work that grows too fast.
const std::string kLongJapanese = [] {
    std::string s;
    for (int i = 0; i < 200000; ++i)
        s += "あ";
    return s;
}();

// The last character of a text follows rules of its own. In "a,b\n" the line feed is last and
// stays in the field, giving "b\n", while in "a,b\r\n" it is consumed together with the carriage
// return and vanishes. In "a\n" no field has been finished when the closing white space arrives,
// so the whole line is dropped, "a" included. These results are intended; a tidier parser would
// break them.
INSTANTIATE_TEST_SUITE_P(
    Rules, ParseCSVCase,
    testing::Values(
        // Empty texts and the last-character rules.
        ParseCase{"Empty", "", {}}, ParseCase{"SingleSpace", " ", {}},
        ParseCase{"SingleIdeographicSpace", "\u3000", {}}, ParseCase{"SingleField", "a", {{"a"}}},
        ParseCase{"FinalComma", "a,b,", {{"a", "b", ""}}}, ParseCase{"OnlyComma", ",", {{"", ""}}},
        ParseCase{"LastLfAfterFields", "a,b\n", {{"a", "b\n"}}},
        ParseCase{"LastCrAfterFields", "a,b\r", {{"a", "b\r"}}},
        ParseCase{"LastCrLfAfterFields", "a,b\r\n", {{"a", "b"}}},
        ParseCase{"LastLfAfterOneField", "a\n", {}},
        ParseCase{"LastLineOneFieldThenSpace", "x,y\nlast ", {{"x", "y"}}},
        ParseCase{"LastLineOneFieldThenIdeographicSpace", "x,y\n最後\u3000", {{"x", "y"}}},
        ParseCase{"LastLineTwoFieldsThenSpace", "x,y\na,b ", {{"x", "y"}, {"a", "b "}}},
        ParseCase{"LastLineEndsInCommaThenSpace", "a, ", {{"a", " "}}},
        ParseCase{"EndsInDroppedWhiteSpace", "a,b\n \u3000\t", {{"a", "b"}}},
        ParseCase{"LastQuoteOutsideQuotesIsKept", "a\"b\"c\"", {{"abc\""}}},
        // Line ends, blank lines and white space at line heads.
        ParseCase{"CrLfLines", "a\r\nb", {{"a"}, {"b"}}}, ParseCase{"LfLines", "a\nb", {{"a"}, {"b"}}},
        ParseCase{"CrLines", "a\rb", {{"a"}, {"b"}}},
        ParseCase{"BlankLinesVanish", "a\r\n\r\n\n\rb", {{"a"}, {"b"}}},
        ParseCase{"LaterLinesLoseLeadingSpace", "  a\n  b\n\tc", {{"  a"}, {"b"}, {"c"}}},
        ParseCase{"LaterLinesLoseIdeographicSpace", "x\n\u3000\u3000台詞,y", {{"x"}, {"台詞", "y"}}},
        ParseCase{"FirstLineKeepsIdeographicSpace", "\u3000台詞,y", {{"\u3000台詞", "y"}}},
        ParseCase{"EverySeparatorIsWhiteSpace",
                  "x\n\u00a0\u0085\v\f\u1680\u2000\u200a\u2028\u2029\u202f\u205fy",
                  {{"x"}, {"y"}}},
        ParseCase{"NonSeparatorsAreKept", "x\n\u200b\u180e\ufeffy", {{"x"}, {"\u200b\u180e\ufeffy"}}},
        ParseCase{"QuotedLineHeadKeepsSpace", "x\n\"  b\"", {{"x"}, {"  b"}}},
        ParseCase{"SpaceInsideLineIsKept", "x\na ,  b", {{"x"}, {"a ", "  b"}}},
        // Quotes.
        ParseCase{"QuotedField", "\"a\"", {{"a"}}},
        ParseCase{"DoubledQuote", "\"a\"\"b\",c", {{"a\"b", "c"}}},
        ParseCase{"DoubledQuoteBeforeClose", "\"a\"\"\"", {{"a\""}}},
        ParseCase{"CommaInQuotes", "\"a,b\",c", {{"a,b", "c"}}},
        ParseCase{"LineEndsInQuotes", "\"a\r\nb\nc\",d", {{"a\r\nb\nc", "d"}}},
        ParseCase{"QuoteOpensMidField", "ab\"c,d\"e", {{"abc,de"}}},
        ParseCase{"EmptyQuotedField", "\"\",x", {{"", "x"}}},
        ParseCase{"UnbalancedQuoteRunsToEnd", "a,\"b\nc,d", {{"a", "b\nc,d"}}},
        ParseCase{"UnbalancedQuoteEndingInDoubledQuote", "x\na,\"b\"\"", {{"x"}, {"a", "b\""}}},
        ParseCase{"QuotedThenLineEnd", "\"a\"\nb", {{"a"}, {"b"}}},
        // Japanese sheet rows, a header row and ragged rows.
        ParseCase{"JapaneseRows",
                  "ラベル,名前,台詞\nノベル1,美月,「ここは……どこ？」\n,,\"「鍵が、ない」\n（落ち着いて）\"\n"
                  ",,ステージクリア",
                  {{"ラベル", "名前", "台詞"},
                   {"ノベル1", "美月", "「ここは……どこ？」"},
                   {"", "", "「鍵が、ない」\n（落ち着いて）"},
                   {"", "", "ステージクリア"}}},
        ParseCase{"RaggedRows", "a\nb,c,d\ne,f", {{"a"}, {"b", "c", "d"}, {"e", "f"}}},
        // Bytes that are not UTF-8 are ordinary characters.
        ParseCase{"StrayContinuationAtLineHead", "x\n\x80y", {{"x"}, {"\x80y"}}},
        ParseCase{"OverlongSpaceIsNotSpace", "x\n\xC0\xA0y", {{"x"}, {"\xC0\xA0y"}}},
        ParseCase{"CutIdeographicSpaceAtEnd", "x\nab\xE3\x80", {{"x"}, {"ab\xE3\x80"}}},
        ParseCase{"CutSeparatorAtEnd", "x\nab\xC2", {{"x"}, {"ab\xC2"}}},
        ParseCase{"CutSequenceAfterLineEnd", "x\n\xE3\x80", {{"x"}, {"\xE3\x80"}}},
        ParseCase{"EncodedSurrogateIsKept", "x\n\xED\xA0\x80", {{"x"}, {"\xED\xA0\x80"}}},
        ParseCase{"NulBytesAreData", "a\0b,\0"s, {{"a\0b"s, "\0"s}}},
        // Very long fields.
        ParseCase{"LongUnquotedField", "x," + kLongJapanese + ",y", {{"x", kLongJapanese, "y"}}},
        ParseCase{"LongQuotedField",
                  "\"" + kLongJapanese + "\n" + kLongJapanese + "\"",
                  {{kLongJapanese + "\n" + kLongJapanese}}}),
    [](const testing::TestParamInfo<ParseCase>& param) { return std::string(param.param.name); });

// A literal, one-code-point-at-a-time reading of the sheet rules. The parser copies runs of bytes
// instead; on random texts both must agree.
Table ReferenceParse(std::string_view s) {
    // A byte that starts no valid sequence becomes a Char of its own with valid false. The flag
    // matters because cp is still set to the byte: a stray 0x85 would otherwise pass for the white
    // space U+0085.
    struct Char {
        std::string bytes;
        char32_t cp = 0;
        bool valid = false;
    };
    std::vector<Char> chars;
    for (std::size_t i = 0; i < s.size();) {
        // char may be signed, and a byte such as 0xE3 would then be negative and fail the range
        // comparisons below.
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
        const unsigned char b0 = b(i);
        std::size_t len = 1;
        char32_t cp = b0;
        bool valid = b0 < 0x80;
        // The length is tested before the byte is read, so a sequence cut off by the end of the
        // text is simply not valid.
        const auto cont = [&](std::size_t k, unsigned lo, unsigned hi) {
            return i + k < s.size() && b(i + k) >= lo && b(i + k) <= hi;
        };
        // Lead bytes 0xC0 and 0xC1 are left out because they could only encode ASCII in overlong
        // form. The bytes C2 A0 give (2 << 6) | 0x20 = 0xA0, the no-break space.
        if (b0 >= 0xC2 && b0 <= 0xDF && cont(1, 0x80, 0xBF)) {
            len = 2, valid = true, cp = ((b0 & 0x1Fu) << 6) | (b(i + 1) & 0x3Fu);
        } else if (b0 >= 0xE0 && b0 <= 0xEF && cont(1, b0 == 0xE0 ? 0xA0 : 0x80, b0 == 0xED ? 0x9F : 0xBF) &&
                   cont(2, 0x80, 0xBF)) {
            // The narrower second-byte ranges in this condition rule out overlong forms after 0xE0
            // and surrogates after 0xED. The bytes E3 80 80 give 3 << 12 = 0x3000, the ideographic
            // space.
            len = 3, valid = true;
            cp = ((b0 & 0x0Fu) << 12) | ((b(i + 1) & 0x3Fu) << 6) | (b(i + 2) & 0x3Fu);
        } else if (b0 >= 0xF0 && b0 <= 0xF4 && cont(1, b0 == 0xF0 ? 0x90 : 0x80, b0 == 0xF4 ? 0x8F : 0xBF) &&
                   cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF)) {
            // After 0xF0 the second byte starts at 0x90 to exclude overlong forms, and after 0xF4
            // it ends at 0x8F to stay within U+10FFFF. F4 90 80 80 therefore becomes four separate
            // invalid bytes.
            len = 4, valid = true;
            cp = ((b0 & 0x07u) << 18) | ((b(i + 1) & 0x3Fu) << 12) | ((b(i + 2) & 0x3Fu) << 6) |
                 (b(i + 3) & 0x3Fu);
        }
        chars.push_back({std::string(s.substr(i, len)), cp, valid});
        i += len;
    }
    // Carriage return and line feed lie in the range 0x09 to 0x0D, so they count as white space
    // too. That is what makes blank lines vanish while skip is set.
    const auto space = [](const Char& c) {
        if (!c.valid) return false;
        const char32_t x = c.cp;
        return (x >= 0x09 && x <= 0x0D) || x == 0x20 || x == 0x85 || x == 0xA0 || x == 0x1680 ||
               (x >= 0x2000 && x <= 0x200A) || x == 0x2028 || x == 0x2029 || x == 0x202F || x == 0x205F ||
               x == 0x3000;
    };
    const auto is = [](const Char& c, char32_t x) { return c.valid && c.cp == x; };

    Table table;
    CSVReader::Row row;
    std::string buffer;
    bool inQuote = false;
    // Starts as false, so the first line keeps its leading white space and only later lines lose
    // theirs.
    bool skip = false;
    bool endedOnQuotePair = false;
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const Char& c = chars[k];
        endedOnQuotePair = false;
        // Leaves skip set, so a run of spaces and blank lines is dropped whole. It comes before
        // the last-character rule: a text that ends inside such a run adds no further row.
        if (skip && space(c)) continue;
        if (k + 1 == chars.size()) {
            // A closing comma ends one field and starts another that is empty, so "a,b," has three
            // fields.
            if (!inQuote && is(c, ',')) {
                row.push_back(buffer);
                row.push_back("");
            } else if (!inQuote && row.empty() && space(c)) {
                // An empty row means that this line has had no comma yet. Its buffered text is
                // thrown away with it: "x,y\nlast " yields just the row x, y.
                return table;
            } else {
                // Inside quotes a final quote is the closing one and is dropped. Outside quotes it
                // is kept as text, so a"b"c" ends up as abc".
                if (inQuote == false || !is(c, '"')) buffer += c.bytes;
                row.push_back(buffer);
            }
            table.push_back(row);
            return table;
        }
        // There is always a next character here, because the last one has returned above.
        const Char& d = chars[k + 1];
        bool lineEnd = false;
        if (inQuote) {
            // A quote followed by anything but a second quote closes the quoted part. Text after
            // it goes on in the same field until a comma or line end.
            if (is(c, '"') && !is(d, '"')) {
                inQuote = false;
            } else if (is(c, '"')) {
                buffer += '"';
                ++k;
                // Two quotes stand for one, and the second is stepped over. When it was the last
                // character, the loop ends without reaching the last-character rule, and this flag
                // lets the code after the loop save the row.
                endedOnQuotePair = true;
            } else {
                buffer += c.bytes;
            }
        } else if (is(c, '"')) {
            // A quote opens a quoted part anywhere in a field, not just at its start: ab"c,d"e is
            // the single field abc,de.
            inQuote = true;
        } else if (is(c, ',')) {
            row.push_back(buffer);
            buffer.clear();
        } else if (is(c, '\r') || is(c, '\n')) {
            // The pair counts as one line end. A lone carriage return ends a line as well, unless
            // it is the last character of the text.
            if (is(c, '\r') && is(d, '\n')) ++k;
            row.push_back(buffer);
            table.push_back(row);
            row.clear();
            buffer.clear();
            lineEnd = true;
        } else {
            buffer += c.bytes;
        }
        // The first character of a line that is not white space clears the flag, and so does an
        // opening quote. Spaces after it are kept, as in a quoted field that begins with blanks.
        skip = lineEnd;
    }
    // Reached with an open quote when the text ended in a doubled quote. For x\na,"b"" the row
    // holds a and the buffer b", and both would be lost without this step.
    if (inQuote && endedOnQuotePair) {
        row.push_back(buffer);
        table.push_back(row);
    }
    return table;
}

TEST(ParseCSV, AgreesWithLiteralReadingOnRandomTexts) {
    // Pieces can join into something new: E3 80 followed by a lone 80 forms an ideographic space,
    // and a lone \r followed by \n forms one line end. Such seams are where copying runs of bytes
    // is most likely to differ.
    const std::vector<std::string> pieces = {"a",
                                             "b",
                                             "漢",
                                             ",",
                                             "\"",
                                             "\"\"",
                                             "\r",
                                             "\n",
                                             "\r\n",
                                             " ",
                                             "\t",
                                             "\v",
                                             "\u3000",
                                             "\u00a0",
                                             "\u0085",
                                             "\u2028",
                                             "\u200b",
                                             "\U0001F600",
                                             "\xE3\x80",
                                             "\x80",
                                             "\xC2",
                                             "\xED\xA0\x80",
                                             "\xF4\x90\x80\x80"};
    // The fixed seed gives the same texts on every run with the same standard library, so a
    // failure can be repeated.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    // Zero is included, so empty texts are drawn as well.
    std::uniform_int_distribution<int> length(0, 24);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += pieces[pick(random)];
        ASSERT_EQ(ParseExact(text), ReferenceParse(text)) << "text: " << testing::PrintToString(text);
    }
}

TEST(ParseCSV, EachCallStartsAfresh) {
    // A call that ends inside quotes must not leave the next call in quotes.
    EXPECT_EQ(ParseExact("\"open,"), (Table{{"open,"}}));
    // If the open quote were carried over, this text would come back as the single field "a,b".
    EXPECT_EQ(ParseExact("a,b"), (Table{{"a", "b"}}));
}

TEST(CSVReaderField, MissingFieldsReadAsEmpty) {
    // The three rows have three, two and one fields. The middle one is a lone comma, which gives
    // two fields that exist but are empty.
    const Table table = ParseExact("ノベル1,美月,台詞\n,\nx");
    EXPECT_EQ(CSVReader::Field(table[0], 2), "台詞");
    EXPECT_EQ(CSVReader::Field(table[1], 1), "");
    // This row has no field 1, whereas the row above has an empty one. Both read the same, so
    // callers cannot tell them apart through Field.
    EXPECT_EQ(CSVReader::Field(table[2], 1), "");
    // This is the largest possible index. A bounds check that added 1 to it would wrap round to 0
    // and let it through.
    EXPECT_EQ(CSVReader::Field(table[2], static_cast<std::size_t>(-1)), "");
    EXPECT_EQ(CSVReader::Field(CSVReader::Row{}, 0), "");

    // With a whole table the row index comes first and the field index second. Here a missing row
    // reads as empty too, just like a missing field.
    EXPECT_EQ(CSVReader::Field(table, 0, 1), "美月");
    EXPECT_EQ(CSVReader::Field(table, 2, 0), "x");
    EXPECT_EQ(CSVReader::Field(table, 3, 0), "");
    EXPECT_EQ(CSVReader::Field(table, static_cast<std::size_t>(-1), 0), "");
    EXPECT_EQ(CSVReader::Field(Table{}, 0, 0), "");
}

}  // namespace
