/*
 * Turns recipe text into a Recipe in two passes. Parse first splits the text into lines of words
 * and walks them: global and voice settings go straight into the recipe, while the bodies of
 * tracks and patterns are stored as raw lines. Once all lines are read, Expander plays each
 * track's body with a moving Cursor and appends NoteEvents to the recipe, so a track may name
 * voices and patterns that are defined further down. A bad line in either pass throws a Failure,
 * which Parse catches and returns as the error text.
 */
#include "tools/synth/RecipeParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace synth {

namespace {

// One source line cut into words. SplitLines drops lines without words, which is why the code
// below reads words[0] unchecked. The number counts from 1 and includes blank and comment lines,
// so it matches what an editor shows.
struct Line {
    int number = 0;
    std::vector<std::string> words;
};

// Internal only: every failure unwinds to Parse(), which turns it into "file:line: what".
struct Failure {
    int line;
    std::string message;
};

// Being noreturn, this lets functions such as ParseWave end in a Fail without a return value. It
// must run beneath the try block in Parse, the one place that catches a Failure; NoteFrequency is
// public and returns nullopt instead.
[[noreturn]] void Fail(const Line& line, std::string message) {
    throw Failure{line.number, std::move(message)};
}

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without '\n' ends at text.size(); start then becomes one more than the size,
        // which stops the loop.
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        ++number;
        // A comment starts with '#' at the start of a word, so sharps ("F#4") are not comments.
        for (std::size_t k = 0; k < raw.size(); ++k) {
            if (raw[k] == '#' && (k == 0 || std::isspace(static_cast<unsigned char>(raw[k - 1])))) {
                raw = raw.substr(0, k);
                break;
            }
        }
        Line line{number, {}};
        std::size_t i = 0;
        while (i < raw.size()) {
            // std::isspace needs a value in the unsigned char range, so the cast keeps bytes above
            // 127 from being passed as negative numbers. A '\r' counts as space too, so files with
            // CRLF line ends split the same way.
            while (i < raw.size() && std::isspace(static_cast<unsigned char>(raw[i])))
                ++i;
            std::size_t j = i;
            while (j < raw.size() && !std::isspace(static_cast<unsigned char>(raw[j])))
                ++j;
            // Trailing spaces leave j == i, and the test keeps them from adding an empty word.
            if (j > i) line.words.emplace_back(raw.substr(i, j - i));
            i = j;
        }
        if (!line.words.empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::optional<double> ParseDouble(std::string_view text) {
    double value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars takes a leading '-' but no '+', so "+3" needs this step.
    if (first != last && *first == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // The whole text must be used up, so "3s" is refused, and the isfinite test refuses "inf" and
    // "nan", which from_chars would accept.
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A plain number or a fraction ("3/4").
std::optional<double> ParseAmount(std::string_view text) {
    if (const auto slash = text.find('/'); slash != std::string_view::npos) {
        const auto top = ParseDouble(text.substr(0, slash));
        const auto bottom = ParseDouble(text.substr(slash + 1));
        // A zero divisor counts as no number. "1/2/3" fails as well: the split is at the first
        // slash, and ParseDouble cannot read "2/3". For "3/4" the result is 0.75.
        if (!top || !bottom || *bottom == 0) return std::nullopt;
        return *top / *bottom;
    }
    return ParseDouble(text);
}

// Reads an amount and enforces low <= value <= high, both ends included. The parser's numeric
// settings go through here, so later casts to int and divisions rely on the limits passed in. A
// fraction that overflows to infinity is caught by the range test too. The name in what and the
// original text go into the message.
double Number(const Line& line, std::string_view text, std::string_view what, double low, double high) {
    const auto value = ParseAmount(text);
    if (!value) Fail(line, std::string(what) + " '" + std::string(text) + "' is not a number");
    if (*value < low || *value > high) {
        std::string message = std::string(what) + " " + std::string(text) + " is outside ";
        char range[96];
        std::snprintf(range, sizeof range, "%g to %g", low, high);
        Fail(line, message + range);
    }
    return *value;
}

// Linear gain, or decibels with a "dB" suffix.
double Gain(const Line& line, std::string_view text) {
    // The size test sends a bare "dB" on to the linear branch, where it fails as no number. The
    // decibel limits apply before conversion: "-6dB" becomes 10^(-6/20), about 0.5, while a plain
    // "6" is a factor of six. Silence can be written only as a linear 0.
    if (text.size() > 2 && (text.ends_with("dB") || text.ends_with("db"))) {
        const double db = Number(line, text.substr(0, text.size() - 2), "gain", -96, 24);
        return std::pow(10.0, db / 20.0);
    }
    return Number(line, text, "gain", 0, 16);
}

Frequency ParseFrequency(const Line& line, std::string_view text) {
    Frequency f;
    // A trailing x marks a multiple of the note's own frequency, so "2x" on a 440 Hz note means
    // 880 Hz. Both lower limits are above zero, which the filter glide needs because it divides by
    // the start value.
    if (!text.empty() && (text.back() == 'x' || text.back() == 'X')) {
        f.relative = true;
        f.value = Number(line, text.substr(0, text.size() - 1), "frequency multiple", 0.01, 64);
    } else {
        f.value = Number(line, text, "frequency", 1, 20000);
    }
    return f;
}

// The limits count the command word itself, so a command with one argument passes 2, 2.
void ExpectWords(const Line& line, std::size_t low, std::size_t high, std::string_view usage) {
    const std::size_t count = line.words.size();
    if (count < low || count > high) Fail(line, "usage: " + std::string(usage));
}

// key=value words from index first on; only the keys in allowed are accepted.
std::map<std::string, std::string> Options(const Line& line, std::size_t first,
                                           std::initializer_list<std::string_view> allowed) {
    std::map<std::string, std::string> options;
    for (std::size_t i = first; i < line.words.size(); ++i) {
        const std::string& word = line.words[i];
        const auto eq = word.find('=');
        // The split is at the first '='. An empty key is refused here, but an empty value passes
        // and is refused later by the function that reads it, such as Number.
        if (eq == std::string::npos || eq == 0) Fail(line, "expected key=value, found '" + word + "'");
        const std::string key = word.substr(0, eq);
        // The accepted keys are listed in the message; with an empty list that part is left out.
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            std::string known;
            for (const auto k : allowed)
                known += (known.empty() ? "" : ", ") + std::string(k);
            Fail(line, "unknown option '" + key + "' for " + line.words[0] +
                           (known.empty() ? "" : " (known: " + known + ")"));
        }
        // emplace leaves an existing key alone and reports false, so a repeated option is an error
        // and neither value silently wins.
        if (!options.emplace(key, word.substr(eq + 1)).second) Fail(line, "option '" + key + "' given twice");
    }
    return options;
}

Wave ParseWave(const Line& line, std::string_view text) {
    if (text == "sine") return Wave::kSine;
    if (text == "triangle") return Wave::kTriangle;
    if (text == "square") return Wave::kSquare;
    if (text == "saw") return Wave::kSaw;
    Fail(line, "unknown wave '" + std::string(text) + "' (sine, triangle, square, saw)");
}

NoiseColor ParseColor(const Line& line, std::string_view text) {
    if (text == "white") return NoiseColor::kWhite;
    if (text == "pink") return NoiseColor::kPink;
    if (text == "brown") return NoiseColor::kBrown;
    Fail(line, "unknown noise '" + std::string(text) + "' (white, pink, brown)");
}

// Applies one line to the open voice. The osc, noise and filter commands append, so repeated lines
// build up layers and a filter chain in file order; env, sweep, vibrato, tremolo and gain
// overwrite, so the last such line counts. Options that are not given leave the defaults of the
// Recipe types in place.
void ParseVoiceLine(const Line& line, Voice& voice) {
    const std::string& cmd = line.words[0];
    const auto& w = line.words;
    if (cmd == "osc") {
        // The count is checked before w[1] and w[2] are read; ExpectWords does not fit here
        // because the number of options varies and Options judges them.
        if (w.size() < 3) Fail(line, "usage: osc WAVE LEVEL [ratio=R] [detune=CENTS] [decay=S]");
        Oscillator osc;
        osc.wave = ParseWave(line, w[1]);
        osc.level = Number(line, w[2], "level", 0, 4);
        const auto opt = Options(line, 3, {"ratio", "detune", "decay"});
        if (opt.count("ratio")) osc.ratio = Number(line, opt.at("ratio"), "ratio", 0.01, 64);
        if (opt.count("detune")) osc.detune = Number(line, opt.at("detune"), "detune", -1200, 1200);
        if (opt.count("decay")) osc.decay = Number(line, opt.at("decay"), "decay", 0, 60);
        voice.oscillators.push_back(osc);
    } else if (cmd == "noise") {
        if (w.size() < 3) Fail(line, "usage: noise COLOR LEVEL [decay=S]");
        Noise noise;
        noise.color = ParseColor(line, w[1]);
        noise.level = Number(line, w[2], "level", 0, 4);
        const auto opt = Options(line, 3, {"decay"});
        if (opt.count("decay")) noise.decay = Number(line, opt.at("decay"), "decay", 0, 60);
        voice.noises.push_back(noise);
    } else if (cmd == "env") {
        ExpectWords(line, 5, 5, "env ATTACK DECAY SUSTAIN RELEASE");
        voice.envelope.attack = Number(line, w[1], "attack", 0, 30);
        voice.envelope.decay = Number(line, w[2], "decay", 0, 60);
        voice.envelope.sustain = Number(line, w[3], "sustain", 0, 1);
        voice.envelope.release = Number(line, w[4], "release", 0, 30);
    } else if (cmd == "lowpass" || cmd == "highpass" || cmd == "bandpass" || cmd == "lowpass1" ||
               cmd == "highpass1") {
        // The names ending in 1 are the one-pole filters. They have no resonance, so q is missing
        // from both their usage text and their accepted options.
        const bool onePole = cmd.back() == '1';
        if (w.size() < 2)
            Fail(line, "usage: " + cmd + " HZ|Nx" + (onePole ? "" : " [to=HZ|Nx] [q=Q] [time=S]"));
        Filter filter;
        filter.kind = cmd == "lowpass"    ? FilterKind::kLowPass
                      : cmd == "highpass" ? FilterKind::kHighPass
                      : cmd == "bandpass" ? FilterKind::kBandPass
                      : cmd == "lowpass1" ? FilterKind::kLowPass1
                                          : FilterKind::kHighPass1;
        filter.from = ParseFrequency(line, w[1]);
        // Without to= both ends are equal and the cutoff stands still.
        filter.to = filter.from;
        const auto opt = onePole ? Options(line, 2, {"to", "time"}) : Options(line, 2, {"to", "q", "time"});
        if (opt.count("to")) {
            filter.to = ParseFrequency(line, opt.at("to"));
            // Cutoff in the renderer looks only at from.relative and applies it to the whole
            // glide, so mixing Hz and multiples would give one end the wrong unit.
            if (filter.to.relative != filter.from.relative) {
                Fail(line, "the glide must use the same unit at both ends (Hz or multiples)");
            }
        }
        if (opt.count("q")) filter.q = Number(line, opt.at("q"), "q", 0.1, 30);
        // The lower limit keeps the time positive. The renderer reads a negative time as "as long
        // as the note is held", a value that a recipe line cannot set.
        if (opt.count("time")) filter.time = Number(line, opt.at("time"), "time", 0.001, 60);
        voice.filters.push_back(filter);
    } else if (cmd == "sweep") {
        ExpectWords(line, 3, 3, "sweep RATIO SECONDS");
        // The ratio is where the pitch ends, not where it starts: 0.5 slides down one octave over
        // the given seconds. The time has to stay above zero since the renderer divides by it.
        voice.sweepRatio = Number(line, w[1], "sweep ratio", 0.01, 64);
        voice.sweepTime = Number(line, w[2], "sweep time", 0.001, 60);
    } else if (cmd == "vibrato") {
        if (w.size() < 3) Fail(line, "usage: vibrato HZ CENTS [delay=S]");
        voice.vibratoHz = Number(line, w[1], "vibrato rate", 0, 40);
        voice.vibratoCents = Number(line, w[2], "vibrato depth", 0, 1200);
        const auto opt = Options(line, 3, {"delay"});
        if (opt.count("delay")) voice.vibratoDelay = Number(line, opt.at("delay"), "delay", 0, 60);
    } else if (cmd == "tremolo") {
        ExpectWords(line, 3, 3, "tremolo HZ DEPTH");
        voice.tremoloHz = Number(line, w[1], "tremolo rate", 0, 80);
        voice.tremoloDepth = Number(line, w[2], "tremolo depth", 0, 1);
    } else if (cmd == "gain") {
        ExpectWords(line, 2, 2, "gain LEVEL");
        voice.gain = Gain(line, w[1]);
    } else {
        Fail(line, "'" + cmd + "' is not a voice setting");
    }
}

// Returns false for an unknown command and leaves the message to Parse; a known command with bad
// arguments fails here directly. Parse calls this only while no voice or track is open.
bool ParseGlobalLine(const Line& line, Recipe& recipe) {
    const std::string& cmd = line.words[0];
    const auto& w = line.words;
    if (cmd == "rate") {
        ExpectWords(line, 2, 2, "rate 22050|44100");
        const double rate = Number(line, w[1], "rate", 0, 1e6);
        // The wide range above only screens the number; the exact list decides. These whole
        // numbers are exact in a double, so comparing with != is sound and the cast to int loses
        // nothing.
        if (rate != 11025 && rate != 22050 && rate != 44100 && rate != 48000) {
            Fail(line, "rate must be 11025, 22050, 44100 or 48000");
        }
        recipe.sampleRate = static_cast<int>(rate);
    } else if (cmd == "tempo") {
        ExpectWords(line, 2, 2, "tempo BPM");
        recipe.tempo = Number(line, w[1], "tempo", 20, 400);
    } else if (cmd == "seed") {
        ExpectWords(line, 2, 2, "seed N");
        // The upper limit is 2^32 - 1, so the cast cannot overflow. Fractions are cut off: 3.5
        // gives seed 3.
        recipe.seed = static_cast<std::uint32_t>(Number(line, w[1], "seed", 0, 4294967295.0));
    } else if (cmd == "loop") {
        ExpectWords(line, 2, 2, "loop BEATS");
        recipe.loopBeats = Number(line, w[1], "loop length", 0.01, 10000);
    } else if (cmd == "length") {
        ExpectWords(line, 2, 2, "length BEATS");
        recipe.lengthBeats = Number(line, w[1], "length", 0.001, 10000);
    } else if (cmd == "gain") {
        ExpectWords(line, 2, 2, "gain LEVEL|NdB");
        recipe.gain = Gain(line, w[1]);
    } else if (cmd == "normalize") {
        ExpectWords(line, 2, 2, "normalize PEAK");
        recipe.normalize = Number(line, w[1], "peak", 0.01, 0.99);
    } else if (cmd == "echo") {
        ExpectWords(line, 4, 4, "echo DELAY_BEATS FEEDBACK MIX");
        recipe.echoBeats = Number(line, w[1], "echo delay", 0.001, 16);
        recipe.echoFeedback = Number(line, w[2], "echo feedback", 0, 0.95);
        recipe.echoMix = Number(line, w[3], "echo mix", 0, 1);
    } else if (cmd == "reverb") {
        ExpectWords(line, 2, 4, "reverb MIX [SIZE] [DAMP]");
        recipe.reverbMix = Number(line, w[1], "reverb mix", 0, 1);
        // Size and damping go by position, so damping can be given only after a size.
        if (w.size() > 2) recipe.reverbSize = Number(line, w[2], "reverb size", 0, 1);
        if (w.size() > 3) recipe.reverbDamp = Number(line, w[3], "reverb damping", 0, 1);
    } else {
        return false;
    }
    return true;
}

// Settings of the whole recipe; "gain" is not among them, since voices have one too.
bool IsGlobalOnly(std::string_view cmd) {
    for (const std::string_view global :
         {"rate", "tempo", "seed", "loop", "length", "normalize", "echo", "reverb"}) {
        if (cmd == global) return true;
    }
    return false;
}

// A track as read, before expansion. The header line is kept because an unknown or silent voice is
// noticed only after the whole text has been read, and the error should still point at the track.
struct Track {
    Line header;
    std::string voice;
    double gain = 1;
    int transpose = 0;
    double at = 0;
    std::vector<Line> body;
};

struct Pattern {
    Line header;
    std::vector<Line> body;
};

// The playing position and the settings that carry over from note to note. One Cursor is passed by
// reference through repeats and patterns, so time moves on across them, and a vel or gate inside a
// pattern still holds after it. Because lastBeats starts at 1, a first note without a length lasts
// one beat.
struct Cursor {
    double beat = 0;
    double velocity = 1;
    double gate = 1;
    double lastBeats = 1;
    int transpose = 0;
};

// Plays the stored lines of one track after another and appends the resulting notes to the recipe.
// It keeps references to the patterns and the recipe, so both must outlive it. Notes are added in
// playing order per track, not sorted by time, and the renderer derives each note's noise seed
// from its index in that list.
class Expander {
public:
    static constexpr int kMaxDepth = 16;

    Expander(const std::map<std::string, Pattern>& patterns, Recipe& recipe)
        : patterns_(patterns), recipe_(recipe) {}

    void Run(const Track& track) {
        // Each track gets a fresh Cursor, so velocity, gate and note length do not leak from one
        // track into the next.
        Cursor cursor;
        cursor.beat = track.at;
        cursor.transpose = track.transpose;
        track_ = &track;
        Execute(track.body, 0, track.body.size(), cursor, 0);
    }

private:
    // Index one past the "end" that closes the block opened at lines[open].
    static std::size_t BlockEnd(const std::vector<Line>& lines, std::size_t open, std::size_t stop) {
        // The line at open is itself a repeat and raises depth to 1. For repeat, notes, repeat,
        // end, end the depth runs 1, 1, 2, 1, 0, and the result is index 4, the position of the
        // closing "end" itself.
        int depth = 0;
        for (std::size_t i = open; i < stop; ++i) {
            const std::string& cmd = lines[i].words[0];
            if (cmd == "repeat") ++depth;
            if (cmd == "end" && --depth == 0) return i;
        }
        Fail(lines[open], "'repeat' has no matching 'end'");
    }

    void Execute(const std::vector<Line>& lines, std::size_t from, std::size_t to, Cursor& cursor,
                 int depth) {
        // Runs the half-open range from..to. Repeats and patterns recurse with depth + 1, which is
        // the only limit on nesting: a pattern that uses itself climbs to kMaxDepth and fails
        // there instead of exhausting the stack.
        for (std::size_t i = from; i < to; ++i) {
            const Line& line = lines[i];
            const std::string& cmd = line.words[0];
            const auto& w = line.words;
            if (cmd == "notes") {
                if (w.size() < 2) Fail(line, "usage: notes NOTE[:BEATS[:VELOCITY]] ...");
                for (std::size_t k = 1; k < w.size(); ++k)
                    Note(line, w[k], cursor);
            } else if (cmd == "at") {
                ExpectWords(line, 2, 2, "at BEAT");
                // Sets an absolute beat, not one counted from the track's at= option, and may move
                // backwards so that parts of a track overlap.
                cursor.beat = Number(line, w[1], "beat", 0, 100000);
            } else if (cmd == "wait") {
                ExpectWords(line, 2, 2, "wait BEATS");
                cursor.beat += Number(line, w[1], "beats", 0, 100000);
            } else if (cmd == "vel") {
                ExpectWords(line, 2, 2, "vel VELOCITY");
                cursor.velocity = Number(line, w[1], "velocity", 0, 1);
            } else if (cmd == "gate") {
                ExpectWords(line, 2, 2, "gate FACTOR");
                cursor.gate = Number(line, w[1], "gate", 0.01, 16);
            } else if (cmd == "transpose") {
                ExpectWords(line, 2, 2, "transpose SEMITONES");
                // Counts from the track's own transpose, not from the current value: "transpose 5"
                // followed by "transpose 7" ends 7 semitones above the track's setting, not 12.
                cursor.transpose =
                    track_->transpose + static_cast<int>(Number(line, w[1], "transpose", -48, 48));
            } else if ((cmd == "repeat" || cmd == "use") && depth >= kMaxDepth) {
                Fail(line, "patterns and repeats nest too deep (does a pattern use itself?)");
            } else if (cmd == "repeat") {
                ExpectWords(line, 2, 2, "repeat COUNT ... end");
                // At least 1, and cut to a whole number, so "5/2" repeats twice.
                const int count = static_cast<int>(Number(line, w[1], "repeat count", 1, 1000));
                // The search stops at to, so a repeat cannot be closed by an "end" outside the
                // block being run.
                const std::size_t close = BlockEnd(lines, i, to);
                for (int r = 0; r < count; ++r)
                    Execute(lines, i + 1, close, cursor, depth + 1);
                // The body has already been played; the loop's own ++i then steps over the "end"
                // line. Any "end" that the loop does meet therefore has no partner.
                i = close;
            } else if (cmd == "use") {
                if (w.size() < 2) Fail(line, "usage: use PATTERN [transpose=N]");
                const auto found = patterns_.find(w[1]);
                if (found == patterns_.end()) Fail(line, "unknown pattern '" + w[1] + "'");
                const auto opt = Options(line, 2, {"transpose"});
                const int shift =
                    opt.count("transpose")
                        ? static_cast<int>(Number(line, opt.at("transpose"), "transpose", -48, 48))
                        : 0;
                // Added to the transpose in force, so nested uses stack: a shift of 5 inside a
                // shift of 7 plays 12 semitones up.
                cursor.transpose += shift;
                const auto& body = found->second.body;
                Execute(body, 0, body.size(), cursor, depth + 1);
                cursor.transpose -= shift;
            } else if (cmd == "end") {
                Fail(line, "'end' without 'repeat' or 'pattern'");
            } else {
                Fail(line,
                     "'" + cmd +
                         "' is not a track command (notes, at, wait, vel, gate, transpose, repeat, use)");
            }
        }
    }

    // Handles one NOTE[:BEATS[:VELOCITY]] word and moves the cursor. With "C4:2:0.5" the parts are
    // C4, 2 and 0.5. They are views into token, which outlives them.
    void Note(const Line& line, const std::string& token, Cursor& cursor) {
        std::vector<std::string_view> parts;
        std::string_view rest = token;
        while (true) {
            const auto colon = rest.find(':');
            // When no colon is left, colon is npos and substr takes the whole rest, so there is
            // always at least one part.
            parts.push_back(rest.substr(0, colon));
            if (colon == std::string_view::npos) break;
            rest = rest.substr(colon + 1);
        }
        if (parts.size() > 3 || parts[0].empty())
            Fail(line, "bad note '" + token + "' (NOTE[:BEATS[:VELOCITY]])");
        // A length sticks for the following notes, while a velocity in the third part counts for
        // this word only: after "C4:2:0.5", a plain "D4" again lasts 2 beats but uses the cursor's
        // velocity.
        if (parts.size() >= 2) cursor.lastBeats = Number(line, parts[1], "note length", 0.001, 10000);
        const double velocity =
            parts.size() == 3 ? Number(line, parts[2], "velocity", 0, 1) : cursor.velocity;
        const double beats = cursor.lastBeats;
        // A rest adds no event, yet it still sets the length and moves the cursor.
        if (parts[0] != "r" && parts[0] != "-") {
            std::string_view pitches = parts[0];
            while (!pitches.empty()) {
                const auto plus = pitches.find('+');
                const std::string_view pitch = pitches.substr(0, plus);
                // The pitch "x" keeps this fixed 440 Hz and ignores every transpose.
                double frequency = 440;
                if (pitch != "x") {
                    const auto f = RecipeParser::NoteFrequency(pitch);
                    if (!f)
                        Fail(line,
                             "'" + std::string(pitch) + "' is not a note name (like C4, F#5, Bb3, or x)");
                    // Twelve semitones double the frequency, so a transpose of 12 turns 440 into
                    // 880.
                    frequency = *f * std::pow(2.0, cursor.transpose / 12.0);
                }
                if (recipe_.notes.size() >= RecipeParser::kMaxNotes) Fail(line, "too many notes");
                // The pitches of a chord such as "C4+E4+G4" become separate events with the same
                // start. Gate scales only how long the note is held: 2 beats at gate 0.5 hold for
                // 1, while the cursor still moves 2. A gate above 1 overlaps the next note.
                recipe_.notes.push_back(NoteEvent{track_->voice, cursor.beat, beats * cursor.gate, frequency,
                                                  velocity, track_->gain});
                if (plus == std::string_view::npos) break;
                pitches = pitches.substr(plus + 1);
            }
        }
        cursor.beat += beats;
    }

    const std::map<std::string, Pattern>& patterns_;
    Recipe& recipe_;
    const Track* track_ = nullptr;
};

}  // namespace

std::optional<double> RecipeParser::NoteFrequency(std::string_view note) {
    // Two characters are the shortest name, a letter and an octave digit; this also makes note[1]
    // below readable.
    if (note.size() < 2) return std::nullopt;
    // Semitones above C, indexed from A, because octave numbers change at C and not at A.
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        // For "C#" no digits remain, so from_chars reports an error and the name is refused.
        ++i;
    } else if (note[i] == 'b' && i + 1 < note.size()) {
        --semitone;
        ++i;
    }
    int octave = 0;
    const auto [ptr, ec] = std::from_chars(note.data() + i, note.data() + note.size(), octave);
    if (ec != std::errc() || ptr != note.data() + note.size() || octave < -1 || octave > 9)
        return std::nullopt;
    // MIDI numbering, with A4 as 69. "Bb3" gives 11 - 1 = 10 and 12 * 4 + 10 = 58, about 233.1 Hz.
    // A flat or sharp may cross the octave: "Cb4" gives 59, the same as "B3".
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

RecipeParser::Result RecipeParser::Parse(std::string_view text, const std::string& file,
                                         const std::string& name) {
    Recipe recipe;
    recipe.name = name;
    std::map<std::string, Pattern> patterns;
    std::vector<Track> tracks;
    try {
        const std::vector<Line> lines = SplitLines(text);
        enum class Block { kNone, kVoice, kTrack };
        Block block = Block::kNone;
        bool seenBlock = false;
        Voice* voice = nullptr;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            const std::string& cmd = line.words[0];
            if (cmd == "voice") {
                ExpectWords(line, 2, 2, "voice NAME");
                auto [it, added] = recipe.voices.emplace(line.words[1], Voice{});
                if (!added) Fail(line, "voice '" + line.words[1] + "' is defined twice");
                it->second.name = line.words[1];
                // Refreshed at each voice line, and read only while block is kVoice.
                voice = &it->second;
                block = Block::kVoice;
                seenBlock = true;
            } else if (cmd == "track") {
                if (line.words.size() < 2) Fail(line, "usage: track VOICE [gain=G] [transpose=N] [at=BEAT]");
                Track track;
                track.header = line;
                track.voice = line.words[1];
                const auto opt = Options(line, 2, {"gain", "transpose", "at"});
                if (opt.count("gain")) track.gain = Gain(line, opt.at("gain"));
                if (opt.count("transpose")) {
                    track.transpose =
                        static_cast<int>(Number(line, opt.at("transpose"), "transpose", -48, 48));
                }
                if (opt.count("at")) track.at = Number(line, opt.at("at"), "beat", 0, 100000);
                // Copied into the list before its body is known; later lines are added through
                // tracks.back() and are not checked until the track is expanded.
                tracks.push_back(std::move(track));
                block = Block::kTrack;
                seenBlock = true;
            } else if (cmd == "pattern") {
                ExpectWords(line, 2, 2, "pattern NAME ... end");
                Pattern pattern{line, {}};
                // The pattern itself counts as the first open block. Each inner repeat adds one,
                // and its "end" is stored with the body for BlockEnd to find; the "end" that
                // brings depth to 0 is not stored.
                int depth = 1;
                std::size_t j = i + 1;
                for (; j < lines.size(); ++j) {
                    const std::string& inner = lines[j].words[0];
                    // None of these can be nested, so meeting one usually means a forgotten "end";
                    // failing here points near the spot.
                    if (inner == "pattern" || inner == "track" || inner == "voice") {
                        Fail(lines[j], "'" + inner + "' inside pattern '" + line.words[1] + "'");
                    }
                    if (inner == "repeat") ++depth;
                    if (inner == "end" && --depth == 0) break;
                    pattern.body.push_back(lines[j]);
                }
                if (j == lines.size()) Fail(line, "pattern '" + line.words[1] + "' has no 'end'");
                if (!patterns.emplace(line.words[1], std::move(pattern)).second) {
                    Fail(line, "pattern '" + line.words[1] + "' is defined twice");
                }
                i = j;
                // A pattern closes the open voice or track, so lines after it do not return there.
                // A gain line at this point sets the recipe's gain.
                block = Block::kNone;
                seenBlock = true;
            } else if (IsGlobalOnly(cmd) && seenBlock) {
                Fail(line, "'" + cmd + "' must come before the first voice, track or pattern");
            } else if (block == Block::kVoice) {
                ParseVoiceLine(line, *voice);
            } else if (block == Block::kTrack) {
                tracks.back().body.push_back(line);
            } else if (!ParseGlobalLine(line, recipe)) {
                Fail(line, "unknown command '" + cmd + "'");
            }
        }
        if (tracks.empty())
            Fail(Line{lines.empty() ? 1 : lines.back().number, {}}, "the recipe has no track");
        Expander expander(patterns, recipe);
        for (const Track& track : tracks) {
            // Checked here because the renderer looks voices up with at(), which throws for an
            // unknown name.
            const auto found = recipe.voices.find(track.voice);
            if (found == recipe.voices.end()) Fail(track.header, "unknown voice '" + track.voice + "'");
            if (found->second.oscillators.empty() && found->second.noises.empty()) {
                Fail(track.header, "voice '" + track.voice + "' has no osc or noise");
            }
            expander.Run(track);
        }
        if (recipe.notes.empty()) Fail(tracks.front().header, "the recipe plays no note");
        // Counts held time only; release and the echo and reverb tails come on top when rendering.
        // The loop and fixed lengths count too, since either can make the sound longer than its
        // notes.
        double end = recipe.loopBeats + recipe.lengthBeats;
        for (const NoteEvent& note : recipe.notes)
            end = std::max(end, note.startBeat + note.holdBeats);
        if (end * recipe.SecondsPerBeat() > kMaxSeconds) {
            Fail(tracks.front().header,
                 "the sound would last longer than " + std::to_string(int(kMaxSeconds)) + " s");
        }
    } catch (const Failure& failure) {
        // A result holds either a recipe or an error text, not both.
        return {std::nullopt, file + ":" + std::to_string(failure.line) + ": " + failure.message};
    }
    return {std::move(recipe), {}};
}

}  // namespace synth
