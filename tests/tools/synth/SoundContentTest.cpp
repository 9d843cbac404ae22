// The shipped sound recipes: every name the game plays exists and renders to a clip that
// fits where it plays. Stands in for listening, which a build machine cannot do.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp/ScratchDir.h"
#include "tools/synth/SynthJob.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSounds = fs::path(SORAMINE_SOURCE_DIR) / "data/sounds";

struct Expectation {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

// Music loops: gentle, 30 to 90 s.
constexpr Expectation kMusic[] = {
    {"kalvet_title", 30, 90}, {"end", 30, 90},         {"stage_sub", 30, 90}, {"stage_sub2", 30, 90},
    {"sleep", 30, 90},        {"escort_mini", 30, 90}, {"memory02", 30, 90},  {"nagareboshi_23", 30, 90},
    {"erica_short", 30, 90},
};

// Effects are short, except those that stand for something running.
constexpr Expectation kEffects[] = {
    {"keyboard1", 0.01, 0.3},
    {"result", 0.5, 2.0},
    {"decision28", 0.1, 1.2},
    {"stage2send", 0.05, 0.6},
    {"serif_tap", 0.01, 0.2},
    {"serif_tap2", 0.01, 0.3},
    {"woodlock", 0.1, 0.8},
    {"ChestOpen", 0.3, 1.5},
    {"dryler_bottom", 0.2, 1.5},
    {"stage6_daiyaru", 0.01, 0.3},
    {"stage2_key", 0.01, 0.4},
    {"kirari", 0.2, 1.8},
    // A drag game's win: it must end inside the second the game holds before moving on.
    {"drag_clear", 0.3, 1.0},
    {"toaster_chin", 0.2, 1.2},
    {"kami", 0.15, 0.8},
    {"denshi_btn", 0.03, 0.4},
    {"btn", 0.01, 0.3},
    {"st5_alerm", 0.8, 2.0},
    {"st10_login", 0.3, 2.0},
    {"sleepbtn", 0.03, 0.5},
    {"living_tana", 0.2, 1.2},
    {"baibu", 0.5, 2.0},
    {"st15_camera", 0.1, 0.8},
    {"st14_mini", 0.1, 1.5},
    {"st12_taberu", 0.1, 0.8},
    {"keybord", 0.5, 2.0},
    {"sengan_goshi", 0.3, 2.0},
    // Replayed every 0.7 s while the face is washed: long enough to overlap the next one.
    {"senganloop", 0.7, 1.2},
    // Replayed every 2.4 s while the washing machine runs.
    {"st8_sentaku", 2.3, 2.6},
    // Played once when the drag starts and stopped when it ends: it must outlast a drag.
    {"dryler", 8, 15},
};

// Renders one folder of data/sounds ("bgm" or "se") into a scratch folder.
class Rendered {
public:
    explicit Rendered(const std::string& folder)
        : report_(synth::SynthJob::Run({{kSounds / folder}, dir_.path(), false})) {
        for (const auto& error : report_.errors)
            ADD_FAILURE() << error;
    }
    const synth::SynthJob::Sound* Find(const std::string& name) const {
        for (const auto& sound : report_.sounds) {
            if (sound.name == name) return &sound;
        }
        return nullptr;
    }
    const std::vector<synth::SynthJob::Sound>& sounds() const { return report_.sounds; }

private:
    assets_test::ScratchDir dir_;
    synth::SynthJob::Report report_;
};

TEST(SoundContent, EveryMusicTheGamePlaysIsAQuietLoopOfTheRightLength) {
    const Rendered bgm("bgm");
    for (const auto& music : kMusic) {
        SCOPED_TRACE(music.name);
        const auto* sound = bgm.Find(music.name);
        ASSERT_NE(sound, nullptr) << "no data/sounds/bgm/" << music.name << ".recipe";
        EXPECT_GE(sound->stats.seconds, music.minSeconds);
        EXPECT_LE(sound->stats.seconds, music.maxSeconds);
        EXPECT_LE(sound->stats.peak, 0.6);         // quiet: a novel, not a game show
        EXPECT_GT(sound->stats.rmsDb, -30);        // but audible
        EXPECT_LT(sound->stats.centroidHz, 1500);  // warm, piano-like
        EXPECT_LT(sound->stats.seam, 0.05);        // loops without a click
        EXPECT_LT(std::abs(sound->stats.dcOffset), 1e-3);
        EXPECT_LT(sound->bytes, 3'000'000u);  // mono 22.05 kHz keeps the pack small
    }
}

TEST(SoundContent, EveryEffectTheGamePlaysIsShortAndClean) {
    const Rendered se("se");
    for (const auto& effect : kEffects) {
        SCOPED_TRACE(effect.name);
        const auto* sound = se.Find(effect.name);
        ASSERT_NE(sound, nullptr) << "no data/sounds/se/" << effect.name << ".recipe";
        EXPECT_GE(sound->stats.seconds, effect.minSeconds);
        EXPECT_LE(sound->stats.seconds, effect.maxSeconds);
        EXPECT_LE(sound->stats.peak, 0.7);
        EXPECT_GT(sound->stats.loudestDb, -30);  // not silent
        EXPECT_LT(std::abs(sound->stats.dcOffset), 5e-3);
    }
}

TEST(SoundContent, EffectsSoundLikeWhatTheyAre) {
    const Rendered se("se");
    const auto* buzz = se.Find("baibu");
    const auto* alarm = se.Find("st5_alerm");
    const auto* tap = se.Find("serif_tap");
    const auto* paper = se.Find("kami");
    const auto* latch = se.Find("woodlock");
    ASSERT_TRUE(buzz && alarm && tap && paper && latch);
    EXPECT_LT(buzz->stats.dominantHz, 400);    // a motor's hum, not a beep
    EXPECT_GT(alarm->stats.dominantHz, 1000);  // a piercing beep
    EXPECT_GT(paper->stats.centroidHz, 2000);  // rustle: broadband, airy
    EXPECT_LT(latch->stats.centroidHz, 1000);  // wood: dull
    // The tap is heard on every line of text: it must be the quietest sound.
    for (const auto& sound : se.sounds()) {
        if (sound.name != "serif_tap") {
            EXPECT_GE(sound.stats.peak, tap->stats.peak) << sound.name;
        }
    }
}

}  // namespace
