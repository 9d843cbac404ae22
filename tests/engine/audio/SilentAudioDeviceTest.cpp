/*
 * Drives an audio device that makes no sound but tracks what each channel would be playing. The
 * tests put silent clips of known length on channels, move time with Advance instead of waiting,
 * and compare position, playing and paused state, volume and history with worked-out values.
 * Results therefore do not depend on how fast the test runs.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "tools/synth/WavFile.h"

namespace {

using eng::AudioDevice;

std::shared_ptr<const eng::AudioClip> Clip(const char* name, double seconds) {
    // At 22050 Hz, 0.5 s becomes 11025 frames, all of them zero samples.
    const auto frames = static_cast<std::size_t>(seconds * 22050);
    auto clip = eng::AudioClip::FromWav(name, synth::WavFile::Encode(std::vector<float>(frames), 22050));
    return std::make_shared<const eng::AudioClip>(std::move(clip).value());
}

constexpr double kFrame = 1.0 / 60;

void Step(eng::SilentAudioDevice& device, double seconds) {
    // Rounds to the nearest whole number of frames: 0.45 s is 27 steps. Without the + 0.5, a
    // quotient a hair under 27 would be cut to 26.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
        device.Advance(kFrame);
}

TEST(SilentAudioDevice, ClipStopsPlayingOnceItsDurationHasPassedButStaysOnTheChannel) {
    eng::SilentAudioDevice device;
    const auto kami = Clip("kami", 0.5);
    const int channel = AudioDevice::EffectChannel(3);
    ASSERT_TRUE(device.Play(channel, kami, false));
    EXPECT_TRUE(device.IsPlaying(channel));
    Step(device, 0.45);
    EXPECT_TRUE(device.IsPlaying(channel));
    EXPECT_NEAR(device.Position(channel), 0.45, 1e-9);
    // Now at 0.55 s, past the clip's 0.5 s.
    Step(device, 0.1);
    EXPECT_FALSE(device.IsPlaying(channel));
    EXPECT_EQ(device.Clip(channel), kami);  // a finished channel keeps its last clip
    device.Clear(channel);
    EXPECT_EQ(device.Clip(channel), nullptr);
}

TEST(SilentAudioDevice, LoopingMusicPlaysOnAndWrapsAround) {
    eng::SilentAudioDevice device;
    ASSERT_TRUE(device.Play(AudioDevice::kMusicChannel, Clip("stage_sub", 2.0), true));
    Step(device, 9.0);
    EXPECT_TRUE(device.IsPlaying(AudioDevice::kMusicChannel));
    // 9 s of a 2 s loop are four full rounds and 1 s of the fifth. The tolerance leaves room for
    // the rounding of 540 added steps.
    EXPECT_NEAR(device.Position(AudioDevice::kMusicChannel), 1.0, 1e-6);
    device.Stop(AudioDevice::kMusicChannel);
    EXPECT_FALSE(device.IsPlaying(AudioDevice::kMusicChannel));
    // Stop ends playback but leaves the clip on the channel; Clear is what removes it.
    EXPECT_NE(device.Clip(AudioDevice::kMusicChannel), nullptr);
}

TEST(SilentAudioDevice, PausingFreezesTimeAtBothLevels) {
    eng::SilentAudioDevice device;
    const int own = AudioDevice::EffectChannel(0);
    const int other = AudioDevice::EffectChannel(1);
    device.Play(own, Clip("dryler", 1.0), false);
    device.Play(other, Clip("senganloop", 1.0), false);
    Step(device, 0.5);

    // One channel paused: it reads as not playing and does not move; the other goes on.
    device.Pause(own);
    EXPECT_TRUE(device.IsPaused(own));
    EXPECT_FALSE(device.IsPlaying(own));
    // Both clips stood at 0.5 s of 1 s. These 2 s run the other one out, while the paused one
    // stays where it was.
    Step(device, 2.0);
    EXPECT_NEAR(device.Position(own), 0.5, 1e-9);
    EXPECT_FALSE(device.IsPlaying(other));
    device.Resume(own);
    EXPECT_TRUE(device.IsPlaying(own));

    // Everything paused: channels still read as playing, but no time passes for them.
    device.PauseAll();
    Step(device, 5.0);
    EXPECT_TRUE(device.IsPlaying(own));
    EXPECT_NEAR(device.Position(own), 0.5, 1e-9);
    device.ResumeAll();
    // Goes on from 0.5 s, so 0.6 s more passes the end at 1 s. Had PauseAll lost the position, the
    // clip would still be playing here.
    Step(device, 0.6);
    EXPECT_FALSE(device.IsPlaying(own));

    // Pausing a channel that is not playing has nothing to pause.
    device.Pause(other);
    EXPECT_FALSE(device.IsPaused(other));
}

TEST(SilentAudioDevice, ChannelsOutsideTheRangeAreIgnored) {
    eng::SilentAudioDevice device;
    const auto clip = Clip("btn", 0.1);
    // -1 and kChannelCount lie just outside the range, where an off-by-one in the bounds check
    // would show.
    for (const int channel : {-1, AudioDevice::kChannelCount, 100, -1000}) {
        SCOPED_TRACE(channel);
        EXPECT_FALSE(device.Play(channel, clip, false));
        device.Stop(channel);
        device.Clear(channel);
        device.Pause(channel);
        device.Resume(channel);
        device.SetVolume(channel, 0.5f);
        device.SetMute(channel, true);
        EXPECT_FALSE(device.IsPlaying(channel));
        EXPECT_FALSE(device.IsPaused(channel));
        EXPECT_FALSE(device.IsMuted(channel));
        EXPECT_EQ(device.Clip(channel), nullptr);
        // Reads 0 although 0.5 was just set, so the setter stored nothing that can be read back.
        EXPECT_EQ(device.Volume(channel), 0.0f);
    }
    // Refused plays leave no entry.
    EXPECT_TRUE(device.history().empty());
    // The last effect channel is real.
    EXPECT_TRUE(device.Play(AudioDevice::EffectChannel(AudioDevice::kEffectChannels - 1), clip, false));
}

TEST(SilentAudioDevice, VolumeIsClampedAndMuteIsSeparate) {
    eng::SilentAudioDevice device;
    // NaN compares false with both limits, so a plain clamp would let it through; it has to read
    // as 0.
    const struct {
        float set, read;
    } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        device.SetVolume(AudioDevice::kMusicChannel, c.set);
        EXPECT_EQ(device.Volume(AudioDevice::kMusicChannel), c.read) << c.set;
    }
    device.SetVolume(AudioDevice::kMusicChannel, 0.5f);
    device.SetMute(AudioDevice::kMusicChannel, true);
    EXPECT_TRUE(device.IsMuted(AudioDevice::kMusicChannel));
    // Muting must not overwrite the volume, or unmuting would have nothing to return to.
    EXPECT_EQ(device.Volume(AudioDevice::kMusicChannel), 0.5f);
}

TEST(SilentAudioDevice, HistoryRecordsEveryPlayWithItsTime) {
    eng::SilentAudioDevice device;
    device.Play(AudioDevice::kMusicChannel, Clip("kalvet_title", 3.0), true);
    Step(device, 0.5);
    device.Play(AudioDevice::EffectChannel(0), Clip("btn", 0.1), false);
    // A null clip is refused and not recorded, which is why the history holds two entries and not
    // three.
    EXPECT_FALSE(device.Play(AudioDevice::EffectChannel(1), nullptr, false));
    ASSERT_EQ(device.history().size(), 2u);
    EXPECT_EQ(device.history()[0].clip, "kalvet_title");
    EXPECT_TRUE(device.history()[0].loop);
    EXPECT_EQ(device.history()[1].channel, AudioDevice::EffectChannel(0));
    EXPECT_NEAR(device.history()[1].time, 0.5, 1e-9);

    // A long headless run keeps only recent history.
    const auto btn = Clip("btn", 0.1);
    // Twice the limit, so old entries have to be dropped; the newest stays at the back.
    for (std::size_t i = 0; i < eng::SilentAudioDevice::kHistoryLimit * 2; ++i) {
        device.Play(AudioDevice::EffectChannel(0), btn, false);
    }
    EXPECT_LE(device.history().size(), eng::SilentAudioDevice::kHistoryLimit);
    EXPECT_EQ(device.history().back().clip, "btn");
}

}  // namespace
