#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "SoundWorld.h"
#include "audio/SoundObserver.h"
#include "engine/assets/AssetPack.h"
#include "engine/audio/AudioDevice.h"
#include "engine/net/MainThreadDispatcher.h"
#include "tests/support/PackFixture.h"
#include "tools/synth/VorbisFile.h"

namespace soramine::audiotest {
namespace {

using eng::AudioDevice;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kMusic = AudioDevice::kMusicChannel;

// Music and effects packs ready from the start; the manager is made and started.
struct Loaded : SoundWorld {
    Loaded() {
        bank().AddPack("bgm", {Clip("kalvet_title", 2), Clip("stage_sub", 2)});
        std::vector<std::shared_ptr<const eng::AudioClip>> effects{Clip("keyboard1", 0.5), Clip("btn", 0.5),
                                                                   Clip("result", 1)};
        for (int i = 0; i < 16; ++i)
            effects.push_back(Clip("long" + std::to_string(i), 30));
        bank().AddPack("se", effects);
        sound();
        Frame(3);  // Start, then the packs are taken
        Played();
    }
};

TEST(SoundManagerTest, PacksLoadWhenTheManagerStarts) {
    Loaded w;
    EXPECT_TRUE(w.sound().isAwaken);
    EXPECT_TRUE(w.sound().isLoaded("bgm"));
    EXPECT_TRUE(w.sound().isLoaded("se"));
    EXPECT_EQ(w.sound().seSources.size(), 15u);
    EXPECT_FLOAT_EQ(w.sound().normalizeDic.at("keyboard1"), 1);
    // Asking again is harmless.
    w.sound().loadSE("se");
    EXPECT_EQ(w.sound().seClips.size(), 19u);
}

TEST(SoundManagerTest, MusicLoopsOnTheMusicChannelAndIsNotRestarted) {
    Loaded w;
    EXPECT_TRUE(w.sound().playBGM("kalvet_title"));
    ASSERT_EQ(w.audio.history().size(), 1u);
    EXPECT_EQ(w.audio.history()[0].channel, kMusic);
    EXPECT_TRUE(w.audio.history()[0].loop);
    EXPECT_EQ(w.sound().lastBgm, "kalvet_title");

    w.Seconds(5);  // longer than the clip: it loops
    EXPECT_TRUE(w.audio.IsPlaying(kMusic));
    EXPECT_FALSE(w.sound().playBGM("kalvet_title"));
    EXPECT_THAT(w.Played(), ElementsAre("kalvet_title"));

    EXPECT_TRUE(w.sound().playBGM("stage_sub"));
    EXPECT_EQ(w.OnChannel(kMusic), "stage_sub");
    w.sound().stopBGM();
    EXPECT_FALSE(w.audio.IsPlaying(kMusic));
    EXPECT_EQ(w.audio.Clip(kMusic), nullptr);
    // Stopped music can be started again.
    EXPECT_TRUE(w.sound().playBGM("stage_sub"));
    EXPECT_FALSE(w.sound().playBGM(""));
}

TEST(SoundManagerTest, MusicAskedForBeforeItsPackIsReadyStartsWhenItIs) {
    // Headless: however long the pack takes to open, the frames wait for it, so the music
    // starts on the same frame on an idle or a busy machine.
    {
        SoundWorld w;
        w.bank().AddPackSource("bgm", []() -> std::optional<SoundBank::Clips> {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a slow disk
            return SoundBank::Clips{Clip("stage_sub", 2)};
        });
        // Asked before the manager has even started.
        EXPECT_TRUE(w.sound().playBGM("stage_sub"));
        EXPECT_EQ(w.audio.Clip(kMusic), nullptr);
        // Frame 1 starts the manager and the opening, frame 2 takes the clips, frame 3 plays.
        w.Frame(2);
        EXPECT_TRUE(w.sound().isLoaded("bgm"));
        EXPECT_EQ(w.audio.Clip(kMusic), nullptr);
        w.Frame();
        EXPECT_EQ(w.OnChannel(kMusic), "stage_sub");
        EXPECT_THAT(w.Played(), ElementsAre("stage_sub"));
    }
    // The window does not wait: frames go on silently until the pack is in.
    {
        SoundWorld w;
        w.t->SetRealTime(true);
        std::promise<void> gate;
        std::shared_future<void> opened = gate.get_future().share();
        w.bank().AddPackSource("bgm", [opened]() -> std::optional<SoundBank::Clips> {
            opened.wait();
            return SoundBank::Clips{Clip("stage_sub", 2)};
        });
        EXPECT_TRUE(w.sound().playBGM("stage_sub"));
        w.Frame(10);
        EXPECT_FALSE(w.sound().isLoaded("bgm"));
        EXPECT_EQ(w.audio.Clip(kMusic), nullptr);
        EXPECT_TRUE(w.t.Logged("_playBGM()"));

        gate.set_value();
        EXPECT_THAT(w.t->dispatcher().AwaitWork(), IsEmpty());
        w.Frame(2);
        EXPECT_EQ(w.OnChannel(kMusic), "stage_sub");
        // One line for the whole wait, not one a frame.
        const auto lines = w.t.logLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "_playBGM()"), 1);
        EXPECT_THAT(w.Played(), ElementsAre("stage_sub"));
    }
}

TEST(SoundManagerTest, WithoutThreadsAPackOpensOnTheSameFramesAsWithThem) {
    for (const bool threaded : {true, false}) {
        SCOPED_TRACE(threaded ? "threads" : "main-thread steps");
        SoundWorld w;
        w.t->dispatcher().SetThreaded(threaded);
        int opened = 0;
        w.bank().AddPackSource("bgm", [&opened]() -> std::optional<SoundBank::Clips> {
            ++opened;
            return SoundBank::Clips{Clip("stage_sub", 2)};
        });
        EXPECT_TRUE(w.sound().playBGM("stage_sub"));
        w.Frame();
        EXPECT_FALSE(w.sound().isLoaded("bgm"));
        w.Frame();
        EXPECT_TRUE(w.sound().isLoaded("bgm"));
        EXPECT_EQ(w.audio.Clip(kMusic), nullptr);
        w.Frame();
        EXPECT_EQ(w.OnChannel(kMusic), "stage_sub");
        EXPECT_EQ(opened, 1);
    }
}

TEST(SoundManagerTest, EffectsAreQueuedOncePerNameAndStartOnePerFrame) {
    Loaded w;
    std::vector<std::string> heard;
    SoundObserver::Of(w.t.world()).onStarted = [&](const std::string& name) { heard.push_back(name); };
    w.sound().playSE("keyboard1", 0);
    w.sound().playSE("keyboard1", 0);
    w.sound().playSE("btn", 0);
    EXPECT_EQ(w.sound().seRequestQueue.size(), 2u);
    w.Frame();
    EXPECT_THAT(w.Played(), ElementsAre("keyboard1"));
    EXPECT_EQ(w.audio.history().size(), 0u);
    w.Frame();
    std::vector<std::string> second = {w.OnChannel(AudioDevice::EffectChannel(1))};
    EXPECT_THAT(second, ElementsAre("btn"));
    EXPECT_EQ(w.OnChannel(AudioDevice::EffectChannel(0)), "keyboard1");
    w.Frame(5);
    EXPECT_THAT(w.Played(), ElementsAre("btn"));
    EXPECT_THAT(heard, ElementsAre("keyboard1", "btn"));

    // A finished channel is reused first, although it still holds its clip.
    w.Seconds(1);
    w.sound().playSE("result", 0);
    w.Frame();
    EXPECT_EQ(w.OnChannel(AudioDevice::EffectChannel(0)), "result");
}

TEST(SoundManagerTest, WithAllFifteenChannelsBusyARequestIsDroppedNotDelayed) {
    Loaded w;
    for (int i = 0; i < 15; ++i) {
        w.sound().playSE("long" + std::to_string(i), 0);
        w.Frame();
    }
    for (int channel = 0; channel < 15; ++channel)
        EXPECT_TRUE(w.audio.IsPlaying(AudioDevice::EffectChannel(channel)));
    w.Played();
    w.sound().playSE("btn", 0);
    w.Frame();
    EXPECT_TRUE(w.sound().seRequestQueue.empty());
    // A channel comes free: the dropped request does not come back.
    w.sound().stopSE("long3");
    w.Frame(3);
    EXPECT_THAT(w.Played(), IsEmpty());
    EXPECT_FALSE(w.audio.IsPlaying(AudioDevice::EffectChannel(3)));

    w.sound().stopSEAll();
    for (int channel = 0; channel < 15; ++channel)
        EXPECT_EQ(w.audio.Clip(AudioDevice::EffectChannel(channel)), nullptr);
}

TEST(SoundManagerTest, StopSeDropsAWaitingRequestToo) {
    Loaded w;
    w.sound().playSE("btn", 0);
    w.sound().stopSE("btn");
    w.Frame(2);
    EXPECT_THAT(w.Played(), IsEmpty());
}

TEST(SoundManagerTest, PauseAndResumeEverything) {
    Loaded w;
    w.sound().playBGM("stage_sub");
    w.sound().playSE("long0", 0);
    w.Frame();
    w.Played();

    w.sound().MuteOn();
    w.sound().MuteOn();
    EXPECT_TRUE(w.sound().isPause);
    EXPECT_TRUE(w.audio.IsPaused(kMusic));
    EXPECT_TRUE(w.audio.IsPaused(AudioDevice::EffectChannel(0)));
    EXPECT_EQ(w.sound().pauseList.size(), 2u);
    EXPECT_TRUE(w.t.Logged("停止したサウンド数2"));

    // While paused: effects wait in the queue, new music starts paused.
    w.sound().playSE("btn", 0);
    EXPECT_TRUE(w.sound().playBGM("kalvet_title"));
    w.Frame(3);
    EXPECT_THAT(w.Played(), ElementsAre("kalvet_title"));
    EXPECT_FALSE(w.audio.IsPlaying(kMusic));
    EXPECT_EQ(w.sound().seRequestQueue.size(), 1u);

    w.sound().MuteOff();
    EXPECT_FALSE(w.sound().isPause);
    // Resumed by the next frame's update, not at once.
    EXPECT_TRUE(w.audio.IsPaused(kMusic));
    w.Frame();
    EXPECT_TRUE(w.audio.IsPlaying(kMusic));
    EXPECT_TRUE(w.audio.IsPlaying(AudioDevice::EffectChannel(0)));
    EXPECT_TRUE(w.t.Logged("サウンドのネームBGM"));
    // The waiting effect did not take the paused channel.
    EXPECT_THAT(w.Played(), ElementsAre("btn"));
    EXPECT_EQ(w.OnChannel(AudioDevice::EffectChannel(0)), "long0");
    EXPECT_TRUE(w.sound().pauseList.empty());

    w.t.ClearRecords();
    w.sound().MuteOff();
    EXPECT_TRUE(w.t.Logged("SoundManager.fukki?"));
    EXPECT_FALSE(w.t.Logged("SoundManager.復帰処理します"));
}

TEST(SoundManagerTest, VolumesAndMutesApplyFromTheNextFrame) {
    Loaded w;
    w.sound().playBGM("stage_sub");
    w.sound().playSE("long0", 0);
    w.Frame();
    EXPECT_FLOAT_EQ(w.audio.Volume(kMusic), 1);

    w.sound().volumeBGM.vol = 0.5f;
    w.sound().volumeSE.vol = 0.2f;
    EXPECT_FLOAT_EQ(w.audio.Volume(kMusic), 1);
    w.Frame();
    EXPECT_FLOAT_EQ(w.audio.Volume(kMusic), 0.5f);
    EXPECT_FLOAT_EQ(w.audio.Volume(AudioDevice::EffectChannel(0)), 0.2f);

    w.sound().volumeBGM.mute = true;
    w.sound().volumeSE.mute = true;
    w.Frame();
    EXPECT_TRUE(w.audio.IsMuted(kMusic));
    EXPECT_TRUE(w.audio.IsMuted(AudioDevice::EffectChannel(14)));
    EXPECT_FLOAT_EQ(w.audio.Volume(kMusic), 0.5f);
}

TEST(SoundManagerTest, UnknownNamesGiveALogLineAndNothingElse) {
    Loaded w;
    w.t.ClearRecords();
    EXPECT_TRUE(w.sound().playBGM("no_such_music"));
    w.sound().playSE("no_such_effect", 0);
    w.Frame(3);
    EXPECT_THAT(w.Played(), IsEmpty());
    EXPECT_TRUE(w.t.Logged("BGMがありません: no_such_music"));
    EXPECT_TRUE(w.t.Logged("SEがありません: no_such_effect"));
    // The music check gave up: it does not keep polling.
    w.t.ClearRecords();
    w.Frame(30);
    EXPECT_FALSE(w.t.Logged("_playBGM()"));
    EXPECT_EQ(w.audio.Clip(kMusic), nullptr);
}

// Pack files as the app opens them: listing a pack reads no clip; each is read the first time it
// plays, and one that cannot be read is skipped with one log line while the others play.
TEST(SoundManagerTest, PackFileClipsAreReadWhenFirstPlayedAndABrokenOneIsSkippedOnce) {
    auto text = [](const std::vector<std::uint8_t>& bytes) {
        return std::string(bytes.begin(), bytes.end());
    };
    std::string error;
    const auto ogg = synth::VorbisFile::Encode(std::vector<float>(22050 * 2, 0.1f), 22050, error);
    ASSERT_FALSE(ogg.empty()) << error;
    eng::test::PackFixture musicFile, effectFile;
    musicFile.Add("stage_sub", text(ogg))
        .Add("end", text(std::vector<std::uint8_t>(ogg.begin(), ogg.end() - 9)));
    effectFile.Add("btn", text(Clip("btn", 0.5)->bytes()))
        .Add("kami", "not a sound")
        .Add("result", text(Clip("result", 1)->bytes()));
    ASSERT_NE(musicFile.Open(), nullptr);
    ASSERT_NE(effectFile.Open(), nullptr);
    auto open = [](const eng::test::PackFixture& file) {
        auto pack = eng::AssetPack::Open(file.file());
        EXPECT_TRUE(pack) << pack.error();
        return std::make_shared<const eng::AssetPack>(std::move(pack).value());
    };

    SoundWorld w;
    w.bank().AddAssetPack("bgm", open(musicFile));
    w.bank().AddAssetPack("se", open(effectFile));
    w.sound();
    w.Frame(3);
    ASSERT_TRUE(w.sound().isLoaded("bgm"));
    ASSERT_TRUE(w.sound().isLoaded("se"));
    EXPECT_EQ(w.sound().seClips.size(), 3u);
    for (const auto& clip : w.sound().seClips)
        EXPECT_FALSE(clip->loaded()) << clip->name();

    w.sound().playSE("btn", 0);
    EXPECT_TRUE(w.sound().playBGM("stage_sub"));
    w.Frame();
    EXPECT_THAT(w.Played(), ElementsAre("stage_sub", "btn"));
    EXPECT_EQ(w.audio.Clip(kMusic)->format(), eng::AudioClip::Format::OggVorbis);
    EXPECT_DOUBLE_EQ(w.audio.Clip(kMusic)->duration(), 2.0);
    EXPECT_FALSE(w.sound().seDic.at("result")->loaded());

    w.t.ClearRecords();
    w.sound().playSE("kami", 0);
    EXPECT_FALSE(w.sound().playBGM("end"));  // cut short in the pack
    w.Frame();
    EXPECT_THAT(w.Played(), IsEmpty());
    EXPECT_EQ(w.OnChannel(kMusic), "stage_sub");  // the music playing goes on
    EXPECT_TRUE(w.t.Logged("sound skipped: sound 'kami': not a RIFF/WAVE file"));
    EXPECT_TRUE(w.t.Logged("sound skipped: sound 'end': "));
    w.t.ClearRecords();
    w.sound().playSE("kami", 0);
    w.sound().playSE("result", 0);
    w.Frame(2);
    EXPECT_THAT(w.Played(), ElementsAre("result"));
    EXPECT_FALSE(w.t.Logged("sound skipped"));  // said once
    EXPECT_TRUE(w.t.Logged("SEがありません: kami"));
}

// The window sleeps while the manager is idle: only while its next Update would change nothing.
TEST(SoundManagerTest, IdleOnlyWhileItsUpdateWouldChangeNothing) {
    Loaded w;
    EXPECT_TRUE(w.sound().playBGM("kalvet_title"));
    w.Frame();
    EXPECT_TRUE(w.sound().IsIdle());
    const struct {
        const char* label;
        std::function<void(SoundManager&)> change;
    } cases[] = {
        {"an effect queued", [](SoundManager& s) { s.playSE("btn", 0); }},
        {"a music volume", [](SoundManager& s) { s.volumeBGM.vol = 0.5f; }},
        {"an effect mute", [](SoundManager& s) { s.volumeSE.mute = true; }},
        {"the player's music level", [](SoundManager& s) { s.musicLevel = 0.3f; }},
        {"a resume to come",
         [](SoundManager& s) {
             s.MuteOn();
             s.MuteOff();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.change(w.sound());
        EXPECT_FALSE(w.sound().IsIdle());
        w.Frame();
        EXPECT_TRUE(w.sound().IsIdle());
    }
    EXPECT_FLOAT_EQ(w.audio.Volume(kMusic), 0.5f * 0.3f);
}

TEST(SoundManagerTest, MissingPacksLeaveTheGameSilentWithoutWaitingForever) {
    SoundWorld w;  // the bank has no packs at all
    w.sound();
    w.Frame(2);
    EXPECT_TRUE(w.t.Logged("サウンドパックがありません: bgm"));
    EXPECT_FALSE(w.sound().isLoaded("se"));
    EXPECT_TRUE(w.sound().playBGM("stage_sub"));
    w.sound().playSE("btn", 0);
    w.Frame(5);
    EXPECT_THAT(w.Played(), IsEmpty());
    EXPECT_TRUE(w.t.Logged("BGMがありません: stage_sub"));

    // A pack that cannot be opened is the same.
    SoundWorld broken;
    broken.bank().AddPackSource("bgm", [] { return std::optional<SoundBank::Clips>{}; });
    broken.sound();
    broken.Frame(2);  // started, then the frame waits for the opening and takes its failure
    EXPECT_TRUE(broken.t.Logged("サウンドパックを読み込めません: bgm"));
    EXPECT_FALSE(broken.sound().isLoaded("bgm"));
    EXPECT_TRUE(broken.sound().loadingPacks.empty());
}

TEST(SoundManagerTest, MusicFromAPackAddedLaterStartsUnlessSomethingElseWasAskedSince) {
    // The browser loads most of the music after the title: a request made before then waits for it.
    struct Case {
        const char* name;
        std::function<void(SoundWorld&)> meanwhile;
        const char* expected;  // on the music channel once the late pack is in
    };
    const Case cases[] = {
        {"nothing else asked", [](SoundWorld&) {}, "stage_sub"},
        {"stopped since", [](SoundWorld& w) { w.sound().stopBGM(); }, ""},
        {"other music since", [](SoundWorld& w) { w.sound().playBGM("kalvet_title"); }, "kalvet_title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundWorld w;
        w.bank().AddPack("bgm", {Clip("kalvet_title", 2)});
        w.sound();
        w.Frame(3);
        EXPECT_TRUE(w.sound().playBGM("stage_sub"));
        w.Frame(2);
        EXPECT_TRUE(w.t.Logged("BGMがありません: stage_sub"));
        c.meanwhile(w);
        w.Frame();
        w.bank().AddPack("bgm-rest", {Clip("stage_sub", 2)});
        w.sound().loadBGM("bgm-rest");
        w.Frame(3);
        EXPECT_EQ(w.OnChannel(kMusic), c.expected);
    }
}

TEST(SoundManagerTest, WithoutAnAudioDeviceNothingBreaks) {
    SoundWorld w;
    w.bank().AddPack("se", {Clip("btn", 0.5)});
    w.t->SetAudio(nullptr);
    w.sound();
    w.Frame(3);
    ASSERT_TRUE(w.sound().isLoaded("se"));

    // Requests are still taken one per frame, so none piles up for a device that may never come.
    w.sound().playSE("btn", 0);
    w.sound().playSE("btn", 0);
    EXPECT_EQ(w.sound().seRequestQueue.size(), 1u);
    w.Frame();
    EXPECT_TRUE(w.sound().seRequestQueue.empty());

    // Pause and resume keep their bookkeeping: a request made while paused waits for the resume.
    w.sound().MuteOn();
    EXPECT_TRUE(w.sound().isPause);
    EXPECT_TRUE(w.sound().pauseList.empty());
    w.sound().playSE("btn", 0);
    w.Frame();
    EXPECT_EQ(w.sound().seRequestQueue.size(), 1u);
    w.sound().MuteOff();
    EXPECT_FALSE(w.sound().isPause);
    w.Frame();
    EXPECT_FALSE(w.sound().isResumePending);
    EXPECT_TRUE(w.sound().seRequestQueue.empty());

    w.sound().playSE("btn", 0);
    w.sound().stopSEAll();
    EXPECT_TRUE(w.sound().seRequestQueue.empty());
    w.sound().stopBGM();
    w.Frame(5);
}

TEST(SoundManagerTest, PausingAgainBeforeAResumeHasRunKeepsEverythingPaused) {
    Loaded w;
    w.sound().playBGM("stage_sub");
    w.sound().playSE("long0", 0);
    w.Frame();
    w.sound().MuteOn();
    w.sound().MuteOff();  // the resume would run in the next frame ...
    w.sound().MuteOn();   // ... but the player muted again first
    w.Frame(2);
    EXPECT_TRUE(w.sound().isPause);
    EXPECT_FALSE(w.sound().isResumePending);
    EXPECT_TRUE(w.audio.IsPaused(kMusic));
    EXPECT_TRUE(w.audio.IsPaused(AudioDevice::EffectChannel(0)));

    // What the first pause remembered is still resumed by the next real resume.
    w.sound().MuteOff();
    w.Frame();
    EXPECT_TRUE(w.audio.IsPlaying(kMusic));
    EXPECT_TRUE(w.audio.IsPlaying(AudioDevice::EffectChannel(0)));
}

}  // namespace
}  // namespace soramine::audiotest
