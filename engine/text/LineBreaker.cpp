#include "engine/text/LineBreaker.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace eng {

namespace {

constexpr float kSlack = 1e-3f;

// Paragraphs of up to this many lines are balanced (labels, hints, a line of dialogue); longer
// ones, pages of text, fill each line.
constexpr std::size_t kBalancedLines = 3;

// How far from the even split a break may sit before a better place for it wins, as a share of
// the line: after punctuation or a space nothing is lost; after a particle before the next word
// (「パンを｜選んで」) very little; where another ending meets the next word (hiragana before kanji
// or katakana, or a change of script) a little; inside a word (「朝ご｜はん」), between a quote
// and its particle (「写真」｜に) or inside a number most.
constexpr float kPenaltyParticle = 0.15f;
constexpr float kPenaltyPhrase = 0.2f;
constexpr float kPenaltyInsideWord = 0.5f;

bool IsHiragana(char32_t c) {
    return c >= 0x3041 && c <= 0x309F;
}

// Punctuation a line ends well after.
bool IsClosing(char32_t c) {
    static constexpr std::u32string_view kSet = U"、。，．・：；？！）〕］｝〉》」』】〙〗｣…‥!),.:;?]}";
    return kSet.find(c) != std::u32string_view::npos;
}

bool IsBracket(char32_t c) {
    static constexpr std::u32string_view kSet = U"）〕］｝〉》」』】〙〗｣)]}";
    return kSet.find(c) != std::u32string_view::npos;
}

// The one-kana particles that end a phrase: の を に は が と で へ も や.
bool IsParticle(char32_t c) {
    static constexpr std::u32string_view kSet = U"のをにはがとでへもや";
    return kSet.find(c) != std::u32string_view::npos;
}

bool IsDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

float BreakPenalty(char32_t before, char32_t after) {
    if (LineBreaker::IsSpace(before) || LineBreaker::NoLineEnd(after)) return 0;
    // A number keeps its counter (「2回」) and a list of numbers stays whole (「8・1・2」).
    if (IsDigit(before) || (IsDigit(after) && before == U'・')) return kPenaltyInsideWord;
    if (IsClosing(before)) return IsBracket(before) && IsHiragana(after) ? kPenaltyInsideWord : 0;
    if (IsHiragana(before) && !IsHiragana(after))
        return IsParticle(before) ? kPenaltyParticle : kPenaltyPhrase;
    if (LineBreaker::IsWide(before) != LineBreaker::IsWide(after)) return kPenaltyPhrase;
    return kPenaltyInsideWord;
}

class Paragraph {
public:
    explicit Paragraph(std::span<const LineBreaker::Glyph> glyphs) : glyphs_(glyphs) {
        prefix_.reserve(glyphs.size() + 1);
        prefix_.push_back(0);
        for (const auto& g : glyphs)
            prefix_.push_back(prefix_.back() + g.advance);
    }

    std::size_t size() const { return glyphs_.size(); }
    char32_t code(std::size_t i) const { return glyphs_[i].code; }

    // Width of [begin, end) without its trailing spaces.
    float Width(std::size_t begin, std::size_t end) const {
        for (std::size_t k = end; k > begin; --k) {
            if (!LineBreaker::IsSpace(code(k - 1))) return prefix_[k] - prefix_[begin];
        }
        return 0;
    }
    float Advance(std::size_t begin, std::size_t end) const { return prefix_[end] - prefix_[begin]; }

    // The first glyph at or after `from` that is not a space (a wrapped line swallows them).
    std::size_t SkipSpaces(std::size_t from) const {
        while (from < size() && LineBreaker::IsSpace(code(from)))
            ++from;
        return from;
    }

private:
    std::span<const LineBreaker::Glyph> glyphs_;
    std::vector<float> prefix_;
};

// Each line as full as it goes, breaking at the last place the rules allow.
std::vector<LineBreaker::Line> Fill(const Paragraph& p, float limit) {
    std::vector<LineBreaker::Line> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p.code(i);
        const bool overflows = p.Advance(start, i + 1) > limit + kSlack;
        if (LineBreaker::IsSpace(c) || i == start || !overflows || p.Width(start, i) <= 0) continue;
        std::size_t cut = i;  // no allowed place: break where the line is full
        for (std::size_t k = i; k > start; --k) {
            if (LineBreaker::BreakAllowed(p.code(k - 1), p.code(k))) {
                cut = k;
                break;
            }
        }
        lines.push_back({start, cut});
        start = p.SkipSpaces(cut);
    }
    lines.push_back({start, p.size()});
    return lines;
}

// The breaks of a short paragraph in `count` lines, where the lines are about as long, with the
// penalties above: each line costs how far it is from the mean, plus its break's penalty (ties go
// to the later break). Empty when the paragraph does not fit in so many lines.
std::vector<LineBreaker::Line> Balance(const Paragraph& p, float limit, std::size_t count) {
    const std::size_t n = p.size();
    std::vector<std::size_t> cuts{0};  // where a line may end (and the next begin after spaces)
    for (std::size_t k = 1; k < n; ++k) {
        if (LineBreaker::BreakAllowed(p.code(k - 1), p.code(k))) cuts.push_back(k);
    }
    cuts.push_back(n);
    const float mean = p.Width(0, n) / static_cast<float>(count);
    auto lineCost = [&](std::size_t from, std::size_t to) {
        const std::size_t begin = from == 0 ? 0 : p.SkipSpaces(cuts[from]);
        const float width = begin < cuts[to] ? p.Width(begin, cuts[to]) : 0;
        if (width <= 0 || width > limit + kSlack) return std::numeric_limits<float>::infinity();
        const float penalty = cuts[to] == n ? 0 : BreakPenalty(p.code(cuts[to] - 1), p.code(cuts[to]));
        return std::fabs(width - mean) + penalty * limit;
    };
    // best[j][c]: the cheapest j lines ending at cuts[c]; from[j][c]: where the last of them began.
    const float kNone = std::numeric_limits<float>::infinity();
    std::vector<std::vector<float>> best(count + 1, std::vector<float>(cuts.size(), kNone));
    std::vector<std::vector<std::size_t>> from(count + 1, std::vector<std::size_t>(cuts.size(), 0));
    best[0][0] = 0;
    for (std::size_t j = 1; j <= count; ++j) {
        for (std::size_t c = 1; c < cuts.size(); ++c) {
            for (std::size_t b = 0; b < c; ++b) {
                if (best[j - 1][b] == kNone) continue;
                const float cost = best[j - 1][b] + lineCost(b, c);
                if (cost <= best[j][c]) {
                    best[j][c] = cost;
                    from[j][c] = b;
                }
            }
        }
    }
    if (best[count].back() == kNone) return {};
    std::vector<LineBreaker::Line> balanced(count);
    std::size_t c = cuts.size() - 1;
    for (std::size_t j = count; j > 0; --j) {
        const std::size_t b = from[j][c];
        balanced[j - 1] = {b == 0 ? 0 : p.SkipSpaces(cuts[b]), cuts[c]};
        c = b;
    }
    return balanced;
}

// Whether a break of `lines` falls inside a word.
bool BreaksAWord(const Paragraph& p, const std::vector<LineBreaker::Line>& lines) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::size_t cut = lines[i].end;
        if (BreakPenalty(p.code(cut - 1), p.code(cut)) >= kPenaltyInsideWord) return true;
    }
    return false;
}

}  // namespace

bool LineBreaker::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool LineBreaker::IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool LineBreaker::NoLineStart(char32_t c) {
    static constexpr std::u32string_view kSet =
        U"、。，．・：；？！゛゜ヽヾゝゞ々ー’”）〕］｝〉》」』】〙〗｣°′″℃％‰"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ〜～…‥"
        U"!),.:;?]}";
    return kSet.find(c) != std::u32string_view::npos;
}

bool LineBreaker::NoLineEnd(char32_t c) {
    static constexpr std::u32string_view kSet = U"（〔［｛〈《「『【〘〖｢‘“([{";
    return kSet.find(c) != std::u32string_view::npos;
}

bool LineBreaker::BreakAllowed(char32_t before, char32_t after) {
    if (IsSpace(after)) return false;  // spaces hang at the end of the line instead
    if (IsSpace(before)) return true;
    if (NoLineStart(after) || NoLineEnd(before)) return false;
    return IsWide(before) || IsWide(after);
}

std::vector<LineBreaker::Line> LineBreaker::Break(std::span<const Glyph> glyphs, float limit) {
    if (limit <= 0) return {{0, glyphs.size()}};
    const Paragraph paragraph(glyphs);
    std::vector<Line> lines = Fill(paragraph, limit);
    if (lines.size() < 2 || lines.size() > kBalancedLines) return lines;
    std::vector<Line> balanced = Balance(paragraph, limit, lines.size());
    if (balanced.empty()) return lines;
    // Two lines that can only break inside a word take a third instead, if that one breaks none.
    if (balanced.size() < kBalancedLines && BreaksAWord(paragraph, balanced)) {
        std::vector<Line> longer = Balance(paragraph, limit, balanced.size() + 1);
        if (!longer.empty() && !BreaksAWord(paragraph, longer)) return longer;
    }
    return balanced;
}

}  // namespace eng
