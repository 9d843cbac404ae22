/*
 * Feeds short recipe texts to the sound synthesizer and checks what comes out at each stage: the
 * parsed notes, the rendered samples, the encoded clip and the files a whole job leaves in a
 * folder. The two helpers chain the stages, Parse giving a recipe that Render turns into float
 * samples, which SoundStats then reduces to numbers such as pitch, peak and length. Sound is
 * compared by those measures within a tolerance, while repeatability is checked byte for byte. The
 * recipes are written inline, so the line numbers in the expected errors count from the start of
 * each string. The job tests work in a scratch folder and depend on the order of their runs, as
 * each run sees the files left by the one before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "tests/support/temp/ScratchDir.h"
#include "tools/synth/RecipeParser.h"
#include "tools/synth/Renderer.h"
#include "tools/synth/SoundStats.h"
#include "tools/synth/SynthJob.h"

namespace {

using assets_test::ScratchDir;

// Uses EXPECT because gtest's ASSERT macros need a function that returns void. A recipe that fails
// to parse is therefore reported here, and the caller goes on with an empty one, so later failures
// in the same test may be mere consequences of the first.
synth::Recipe Parse(const std::string& text) {
    auto parsed = synth::RecipeParser::Parse(text, "test.recipe", "test");
    EXPECT_TRUE(parsed.recipe) << parsed.error;
    return parsed.recipe.value_or(synth::Recipe{});
}

// Stops before any encoding: the samples are the renderer's floats, so tests can compare small
// values and exact silence without 16-bit rounding. A render error fails the test but still
// returns whatever samples there are.
std::vector<float> Render(const std::string& text) {
    auto result = synth::Renderer::Render(Parse(text));
    EXPECT_EQ(result.error, "");
    return result.samples;
}

// Mixes a noise voice with a tone voice, since the seed can only show its effect where noise is
// used. It sets no rate, so the clip checks below also pin the default of 44100 Hz.
const char* kNoisy = R"(
seed 5
voice hiss
  noise pink 0.5
  bandpass 2000 to=500 q=2
  env 0.01 0.1 0.5 0.1
voice tone
  osc saw 0.2 detune=5
  osc square 0.1 ratio=2
  vibrato 5 20
track hiss
  notes x:0.3 x:0.2
track tone gain=-6dB
  notes C4+E4:0.5
)";

TEST(Synth, SameRecipeGivesTheSameWavAndTheSeedChangesTheNoise) {
    const auto first = synth::SynthJob::RenderText(kNoisy, "a.recipe", "a");
    const auto again = synth::SynthJob::RenderText(kNoisy, "a.recipe", "a");
    ASSERT_EQ(first.error, "");
    EXPECT_EQ(first.wav, again.wav);
    std::string reseeded = kNoisy;
    // The 6 is the length of "seed 5". If that text left the recipe, find would give npos and
    // replace would throw std::out_of_range, so keep the two in step.
    reseeded.replace(reseeded.find("seed 5"), 6, "seed 6");
    const auto other = synth::SynthJob::RenderText(reseeded, "a.recipe", "a");
    EXPECT_NE(other.wav, first.wav);
    // And what it writes is a clip the game can load.
    auto clip = eng::AudioClip::FromWav("a", first.wav);
    // Has to be an ASSERT, since the lines below take the value out of the result.
    ASSERT_TRUE(clip) << clip.error();
    EXPECT_EQ(clip.value().sampleRate(), 44100);
    EXPECT_EQ(clip.value().channels(), 1);
    EXPECT_EQ(clip.value().bitsPerSample(), 16);
}

TEST(Synth, ParseErrorsNameTheFileAndLine) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"voice a\n  osc sinus 1\ntrack a\n  notes C4:1\n", "x.recipe:2: unknown wave 'sinus'"},
        {"voice a\n  osc sine 1\ntrack a\n  notes H4:1\n", "x.recipe:4: 'H4' is not a note name"},
        {"voice a\n  osc sine 1\ntrack b\n  notes C4:1\n", "x.recipe:3: unknown voice 'b'"},
        {"voice a\n  osc sine 1\ntrack a\n  notes C4:0\n", "x.recipe:4: note length 0 is outside"},
        {"voice a\n  osc sine 1\ntempo 90\ntrack a\n  notes C4\n",
         "x.recipe:3: 'tempo' must come before the first voice"},
        {"voice a\n  osc sine 1\ntrack a\n  notes C4\nvoice b\n  osc sine 1\ntempo 90\n",
         "x.recipe:7: 'tempo' must come before the first voice"},
        {"rate 16000\n", "x.recipe:1: rate must be"},
        {"# only a comment\n\nvoice a\n  osc sine 1\n", "x.recipe:4: the recipe has no track"},
        {"voice a\n  osc sine 1\ntrack a\n  repeat 2\n  notes C4\n",
         "x.recipe:4: 'repeat' has no matching 'end'"},
        {"voice a\n  osc sine 1\ntrack a\n  use chorus\n", "x.recipe:4: unknown pattern 'chorus'"},
        {"pattern p\n  use p\nend\nvoice a\n  osc sine 1\ntrack a\n  use p\n", "nest too deep"},
        {"voice a\n  osc sine 1 ratio=2 decay\ntrack a\n  notes C4\n", "x.recipe:2: expected key=value"},
        {"voice a\n  lowpass 800 slope=3\n", "x.recipe:2: unknown option 'slope' for lowpass"},
        {"voice a\n  env 0.1 0.2 0.5\n", "x.recipe:2: usage: env"},
        {"voice a\n  osc sine 1\n  wobble 3\n", "x.recipe:3: 'wobble' is not a voice setting"},
        {"voice a\n  osc sine 1\ntrack a\n  gain 2\n", "x.recipe:4: 'gain' is not a track command"},
        {"voice a\ntrack a\n  notes C4\n", "x.recipe:2: voice 'a' has no osc or noise"},
        {"tempo 60\nvoice a\n  osc sine 1\ntrack a\n  notes C4:400\n", "longer than 300 s"},
    };
    for (const auto& c : cases) {
        // The cases share the same check lines, so the recipe text is attached to a failure to
        // tell which one it was.
        SCOPED_TRACE(c.text);
        const auto parsed = synth::RecipeParser::Parse(c.text, "x.recipe", "x");
        // EXPECT rather than ASSERT lets the remaining cases run after one has failed.
        EXPECT_FALSE(parsed.recipe);
        EXPECT_NE(parsed.error.find(c.expected), std::string::npos) << parsed.error;
    }
}

TEST(Synth, NoteNamesFollowEqualTemperamentFromA440) {
    const struct {
        const char* note;
        double hz;
    } notes[] = {{"A4", 440.0},    {"C4", 261.626}, {"c4", 261.626},  {"F#5", 739.989}, {"Bb3", 233.082},
                 {"A#3", 233.082}, {"C-1", 8.176},  {"G9", 12543.85}, {"E2", 82.407}};
    for (const auto& n : notes) {
        const auto hz = synth::RecipeParser::NoteFrequency(n.note);
        ASSERT_TRUE(hz) << n.note;
        EXPECT_NEAR(*hz, n.hz, 0.01) << n.note;
    }
    // Covers the ways a name can be incomplete or wrong: a letter outside A to G, no octave, an
    // octave too high, no letter, an unknown accidental and an empty name. "r" is a rest in a
    // notes line, so it has no frequency either.
    for (const char* bad : {"H4", "C", "C10", "4", "C#", "Cx4", "r", ""}) {
        EXPECT_FALSE(synth::RecipeParser::NoteFrequency(bad)) << bad;
    }
}

// The track starts at beat 2. In the pattern D4 has no length and keeps the 1/2 of C4, so one pass
// takes 1/2 + 1/2 + 1 = 2 beats and two passes fill beats 2 to 6. The chord then gives two notes
// at beat 6, lasting 3/2 beats. It moves the position to 7.5, the rest moves it to 8.5, and A4
// starts there.
TEST(Synth, TracksRepeatsAndPatternsPlaceNotesInBeats) {
    const auto recipe = Parse(R"(
tempo 120
voice v
  osc sine 1
pattern walk
  notes C4:1/2 D4 E4:1
end
track v at=2 transpose=12
  repeat 2
    use walk transpose=-12
  end
  vel 0.5
  gate 2
  notes G4+B4:3/2:0.8 r:1 A4
)");
    std::vector<std::pair<double, double>> placed;  // start beat, hold beats
    for (const auto& n : recipe.notes)
        placed.emplace_back(n.startBeat, n.holdBeats);
    // Holds are length times gate. The gate of 2 is set after the repeat, so the pattern's notes
    // hold for their plain length, the chord for 3/2 * 2 = 3 and A4 for 1 * 2 = 2.
    const std::vector<std::pair<double, double>> expected = {
        {2, 0.5}, {2.5, 0.5}, {3, 1}, {4, 0.5}, {4.5, 0.5}, {5, 1}, {6, 3}, {6, 3}, {8.5, 2}};
    // Exact comparison of doubles works here because the values are multiples of 1/2, which binary
    // floating point holds without rounding.
    EXPECT_EQ(placed, expected);
    EXPECT_NEAR(recipe.notes[0].frequency, 261.626, 0.01);  // +12 and -12 cancel
    // G4 is 392 Hz, and the track's transpose of 12 semitones doubles it. The -12 applied to the
    // pattern inside the repeat does not carry over to this note.
    EXPECT_NEAR(recipe.notes[6].frequency, 2 * 392.0, 0.1);
    // The third field of a note, 0.8 here, overrides vel for that chord alone. A4 names no
    // velocity and falls back to the track's 0.5.
    EXPECT_DOUBLE_EQ(recipe.notes[6].velocity, 0.8);
    EXPECT_DOUBLE_EQ(recipe.notes[8].velocity, 0.5);  // "A4" keeps the last length, 1 beat
}

TEST(Synth, CommentsStartAtTheStartOfAWordSoSharpsAreNotComments) {
    const auto recipe = Parse(
        "# a recipe\nvoice v # the only voice\n  osc sine 1\ntrack v\n  notes F#4:1 C#5 # D4:1\n#notes E4\n");
    // Two notes remain: the "#" inside F#4 and C#5 belongs to the name, the one after a space
    // drops D4, and the one at the start of a line drops E4. The size is asserted first because
    // the next lines index the vector.
    ASSERT_EQ(recipe.notes.size(), 2u);
    EXPECT_NEAR(recipe.notes[0].frequency, 369.994, 0.01);
    EXPECT_NEAR(recipe.notes[1].frequency, 554.365, 0.01);
}

TEST(Synth, ToneLandsOnItsPitchAndEffectsEndWhenTheirTailFades) {
    const auto samples = Render("voice v\n  osc sine 0.5\n  env 0.01 0.1 1 0.2\ntrack v\n  notes A4:1\n");
    const auto stats = synth::SoundStats::Measure(samples, 44100);
    // The allowed error is about 10.8 Hz, the spacing of the bins of a 4096-point transform at
    // 44100 Hz.
    EXPECT_NEAR(stats.dominantHz, 440, 44100.0 / 4096);
    // The envelope sustains at 1, so the oscillator's level of 0.5 reaches the output unscaled.
    EXPECT_NEAR(stats.peak, 0.5, 0.01);
    EXPECT_GT(stats.seconds, 1.1);   // held 1 s, then a release of 0.2 s...
    EXPECT_LT(stats.seconds, 1.21);  // ...trimmed once below -80 dB
}

// At 120 bpm a beat is 0.5 s, so the loop is 4 s long. The note begins at beat 7, or 3.5 s, is let
// go at 4 s and rings for 1.5 s more, which wraps round to 0 to 1.5 s. The stretch from 2 to 3 s
// lies after that ring and before the note, so it has to be exactly zero.
TEST(Synth, LoopsLastExactlyTheirLengthWithTheTailFoldedToTheStart) {
    const auto samples = Render(R"(
rate 22050
tempo 120
loop 8
voice v
  osc triangle 0.3
  env 0.01 0.5 0.5 1.5
track v at=7
  notes E4:1
)");
    ASSERT_EQ(samples.size(), 4u * 22050);  // 8 beats at 120 bpm
    // The note starts 0.5 s before the end and releases over 1.5 s: that ring is at the start.
    float head = 0;
    // 4410 samples are the first 0.2 s at this rate, where the folded release is still near its
    // loudest.
    for (std::size_t i = 0; i < 4410; ++i)
        head = std::max(head, std::fabs(samples[i]));
    EXPECT_GT(head, 0.02f);
    // Nothing plays in the middle.
    for (std::size_t i = 2 * 22050; i < 3 * 22050; ++i)
        ASSERT_EQ(samples[i], 0.0f) << i;
}

TEST(Synth, FiltersShapeTheSpectrum) {
    // The filter text goes straight after the noise line, so it belongs to that voice. The fixed
    // seed gives each call the same noise, which leaves the filter as the one difference between
    // the figures.
    auto measure = [](const std::string& filter) {
        const auto samples =
            Render("seed 3\nvoice n\n  noise white 0.3\n" + filter + "track n\n  notes x:1\n");
        return synth::SoundStats::Measure(samples, 44100);
    };
    const double open = measure("").centroidHz;
    // A flat spectrum up to 22050 Hz has its centre near 11025 Hz, so 9000 leaves room for the
    // randomness of a short sample. The limits below are set relative to this measured value
    // instead of to a fixed number.
    EXPECT_GT(open, 9000);  // white: flat to 22 kHz
    EXPECT_LT(measure("  lowpass 1000\n").centroidHz, open / 4);
    EXPECT_LT(measure("  lowpass1 1000\n").centroidHz, open / 2);
    EXPECT_GT(measure("  highpass 12000\n").centroidHz, open * 1.3);
    EXPECT_NEAR(measure("  bandpass 3000 q=8\n").dominantHz, 3000, 150);
    // A glide moves the band: the sweep down ends darker than it starts.
    EXPECT_LT(measure("  lowpass 8000 to=300 time=0.1\n").centroidHz,
              measure("  lowpass 8000\n").centroidHz / 2);
}

// A square wave at level 1 with a gain of 4 peaks at about 4, far over full scale. The job then
// reports an error and returns no WAV data. With normalize the same mix is scaled to the requested
// peak, so the same gain is accepted.
TEST(Synth, MixThatWouldClipIsAnErrorAndNormalizeSetsThePeak) {
    auto loud = synth::SynthJob::RenderText("gain 4\nvoice v\n  osc square 1\ntrack v\n  notes C3:0.5\n",
                                            "loud.recipe", "loud");
    EXPECT_NE(loud.error.find("loud.recipe: the mix clips"), std::string::npos) << loud.error;
    EXPECT_TRUE(loud.wav.empty());
    const auto samples = Render("gain 4\nnormalize 0.5\nvoice v\n  osc square 1\ntrack v\n  notes C3:0.5\n");
    EXPECT_NEAR(synth::SoundStats::Measure(samples, 44100).peak, 0.5, 1e-6);
}

TEST(Synth, JobMirrorsFoldersPrunesStaleClipsAndReportsBadRecipes) {
    ScratchDir dir;
    ScratchDir::Write(dir / "in/se/click.recipe", "voice v\n  osc sine 0.3\ntrack v\n  notes C5:0.05\n");
    ScratchDir::Write(dir / "in/bgm/calm.recipe", "loop 1\nvoice v\n  osc sine 0.3\ntrack v\n  notes C4:1\n");
    // The two planted files are stale for different reasons: gone.wav has no recipe at all, while
    // calm.wav has one whose output now carries another extension.
    ScratchDir::Write(dir / "out/se/gone.wav", "stale");
    ScratchDir::Write(dir / "out/bgm/calm.wav", "written before music was Ogg Vorbis");
    auto report = synth::SynthJob::Run({{dir / "in"}, dir / "out", true});
    // The message is evaluated only when the assertion fails. That matters because front() on an
    // empty vector is undefined.
    ASSERT_TRUE(report.ok()) << report.errors.front();
    EXPECT_EQ(report.sounds.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(dir / "out/se/click.wav"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out/se/gone.wav"));
    // Music (a loop) is Ogg Vorbis of exactly the loop's length; effects stay WAV.
    EXPECT_FALSE(std::filesystem::exists(dir / "out/bgm/calm.wav"));
    const auto first = ScratchDir::Read(dir / "out/bgm/calm.ogg");
    auto music = eng::AudioClip::FromOggVorbis("calm", first);
    ASSERT_TRUE(music) << music.error();
    // The recipe sets no tempo, and a beat then lasts one second, so a loop of 1 beat is 44100
    // frames.
    EXPECT_EQ(music.value().frames(), 44100u);
    auto effect = eng::AudioClip::FromBytes("click", ScratchDir::Read(dir / "out/se/click.wav"));
    ASSERT_TRUE(effect) << effect.error();
    EXPECT_EQ(effect.value().format(), eng::AudioClip::Format::Wav);
    // The second run covers the encoder too: the Ogg file has to come out the same, with nothing
    // in it that varies between runs.
    ASSERT_TRUE(synth::SynthJob::Run({{dir / "in"}, dir / "out", true}).ok());
    EXPECT_EQ(ScratchDir::Read(dir / "out/bgm/calm.ogg"), first);  // the same bytes again

    ScratchDir::Write(dir / "in/se/broken.recipe", "voice v\n  osc sine 0.3\ntrack v\n  notes Q4\n");
    report = synth::SynthJob::Run({{dir / "in"}, dir / "out", true});
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("broken.recipe:4:"), std::string::npos) << report.errors[0];
    EXPECT_TRUE(std::filesystem::exists(dir / "out/se/click.wav"));  // nothing pruned on a failed run
}

TEST(Synth, EffectsAsOggReplaceTheirWavAndKeepTheirLength) {
    ScratchDir dir;
    ScratchDir::Write(dir / "in/se/click.recipe", "voice v\n  osc sine 0.3\ntrack v\n  notes C5:0.5\n");
    // This first run leaves a WAV for the next one to replace and supplies the reference length.
    // The clip has to be read before the second run, which removes the file.
    ASSERT_TRUE(synth::SynthJob::Run({{dir / "in"}, dir / "out", true}).ok());
    const auto wav = eng::AudioClip::FromBytes("click", ScratchDir::Read(dir / "out/se/click.wav"));
    ASSERT_TRUE(wav) << wav.error();

    synth::SynthJob::Options options{{dir / "in"}, dir / "out", true};
    options.effectsAsOgg = true;
    ASSERT_TRUE(synth::SynthJob::Run(options).ok());
    EXPECT_FALSE(std::filesystem::exists(dir / "out/se/click.wav"));  // no stale twin in the pack
    auto ogg = eng::AudioClip::FromBytes("click", ScratchDir::Read(dir / "out/se/click.ogg"));
    ASSERT_TRUE(ogg) << ogg.error();
    EXPECT_EQ(ogg.value().format(), eng::AudioClip::Format::OggVorbis);
    // Vorbis codes sound in blocks, so equal frame counts show that the padding of the last block
    // is cut off again.
    EXPECT_EQ(ogg.value().frames(), wav.value().frames());
}

}  // namespace
