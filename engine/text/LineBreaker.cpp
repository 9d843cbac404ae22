#include "engine/text/LineBreaker.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace eng {

namespace {

constexpr float kSlack = 1e-3f;

// How far from the even split a break may sit before a better place for it wins, as a share of
// the line: after punctuation or a space nothing is lost; where a particle or ending meets the
// next word (hiragana before kanji or katakana, or a change of script) a little; inside a word
// (「朝ご｜はん」) most.
constexpr float kPenaltyPhrase = 0.2f;
constexpr float kPenaltyInsideWord = 0.5f;

bool IsHiragana(char32_t c) {
    return c >= 0x3041 && c <= 0x309F;
}

// Punctuation a line ends well after.
bool IsClosing(char32_t c) {
    static constexpr std::u32string_view kSet = U"、。，．：；？！）〕］｝〉》」』】〙〗｣…‥!),.:;?]}";
    return kSet.find(c) != std::u32string_view::npos;
}

float BreakPenalty(char32_t before, char32_t after) {
    if (LineBreaker::IsSpace(before) || IsClosing(before) || LineBreaker::NoLineEnd(after)) return 0;
    if (IsHiragana(before) && !IsHiragana(after)) return kPenaltyPhrase;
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

// Moves the one break of a two-line paragraph to where both lines are about as long, with the
// penalties above; the filled break is kept when nothing is better (ties go to the later break).
void Balance(const Paragraph& p, float limit, std::vector<LineBreaker::Line>& lines) {
    float bestCost = std::numeric_limits<float>::infinity();
    std::size_t bestCut = 0;
    for (std::size_t k = 1; k < p.size(); ++k) {
        if (!LineBreaker::BreakAllowed(p.code(k - 1), p.code(k))) continue;
        const std::size_t second = p.SkipSpaces(k);
        const float first = p.Width(0, k);
        const float rest = p.Width(second, p.size());
        if (first <= 0 || rest <= 0 || first > limit + kSlack || rest > limit + kSlack) continue;
        const float cost = std::fabs(first - rest) + BreakPenalty(p.code(k - 1), p.code(k)) * limit;
        if (cost <= bestCost) {
            bestCost = cost;
            bestCut = k;
        }
    }
    if (bestCut == 0) return;
    lines = {{0, bestCut}, {p.SkipSpaces(bestCut), p.size()}};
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
    if (lines.size() == 2) Balance(paragraph, limit, lines);
    return lines;
}

}  // namespace eng
