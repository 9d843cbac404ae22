/*
 * Plays short generated clips through the real device and checks what it reports, so most cases
 * run against the clock and wait or sleep for actual playback. Two tests call OpenOrSilent, which
 * hands back a device even when no audio can be opened. The rest share a fixture that calls Open
 * and skips the test when it fails. Log lines are collected in a list, because the reason for a
 * fallback or a refused clip reaches the caller only there.
 */
#include "platform/sdl/audio/SdlMixerAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "tools/synth/VorbisFile.h"
#include "tools/synth/WavFile.h"

namespace {

using eng::AudioDevice;

// Builds a quiet square wave: the sign flips every 25 samples, so one period is 50 samples and the
// tone is 22050 / 50 = 441 Hz. The length is cut to whole samples, so 0.15 seconds gives 3307. The
// samples are encoded to WAV bytes and parsed again, so the clip takes the same way in as a real
// file.
std::shared_ptr<const eng::AudioClip> Clip(const char* name, double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i / 25) % 2 ? 0.05f : -0.05f;
    auto clip = eng::AudioClip::FromWav(name, synth::WavFile::Encode(samples, 22050));
    return std::make_shared<const eng::AudioClip>(std::move(clip).value());
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value has to be copied before setenv, which may overwrite the storage getenv
        // points into.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the callers pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set at all, which the destructor restores by unsetting it
    // rather than by storing an empty value.
    std::optional<std::string> old_;
};

struct LogLines {
    eng::Log log;
    std::vector<std::string> lines;
    LogLines() {
        // The listener holds this, so the object must stay where it was built. Each view is copied
        // into a string of its own.
        log.AddListener([this](std::string_view line) { lines.emplace_back(line); });
    }
};

// Polls every 10 ms and returns as soon as the condition holds, so a generous limit costs time
// only when a test fails.
bool WaitUntil(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look, for a condition that came true during the final sleep.
    return done();
}

// Whatever this machine offers (the tests run with SDL's dummy driver; a desktop has a real
// one; a bare server may have none), the result is a working device, and falling back says
// so in exactly one log line.
TEST(SdlMixerAudioDevice, OpensAnAudioDeviceOrFallsBackToSilentWithOneLogLine) {
    LogLines out;
    auto device = eng::SdlMixerAudioDevice::OpenOrSilent(out.log);
    ASSERT_NE(device, nullptr);
    if (device->Name() == "silent") {
        ASSERT_EQ(out.lines.size(), 1u);
        EXPECT_NE(out.lines[0].find("audio"), std::string::npos);
    } else {
        EXPECT_EQ(device->Name(), "sdl_mixer");
        EXPECT_TRUE(out.lines.empty());
    }
    const auto clip = Clip("btn", 0.2);
    device->SetVolume(AudioDevice::EffectChannel(0), 0.0f);  // a real sound card stays quiet
    ASSERT_TRUE(device->Play(AudioDevice::EffectChannel(0), clip, false));
    EXPECT_EQ(device->Clip(AudioDevice::EffectChannel(0)), clip);
    // kChannelCount is one past the last channel, so it is the smallest number that is too high.
    EXPECT_FALSE(device->Play(AudioDevice::kChannelCount, clip, false));
}

TEST(SdlMixerAudioDevice, NoAudioDriverMeansTheSilentDevice) {
    // SDL reads this variable when its audio starts, so it must be set before the device is
    // opened. It goes back to its old value when the test ends.
    ScopedEnv driver("SDL_AUDIODRIVER", "soramine-no-such-driver");
    LogLines out;
    auto device = eng::SdlMixerAudioDevice::OpenOrSilent(out.log);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->Name(), "silent");
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_NE(out.lines[0].find("no audio device"), std::string::npos) << out.lines[0];
}

// The rest needs SDL_mixer to open. SDL's dummy driver opens everywhere and really mixes
// (in real time, into nothing), so it is used unless the environment names a driver.
class SdlMixerOpen : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("SDL_AUDIODRIVER") == nullptr) driver_.emplace("SDL_AUDIODRIVER", "dummy");
        std::string error;
        device_ = eng::SdlMixerAudioDevice::Open(out_.log, error);
        if (!device_) GTEST_SKIP() << "no audio device here: " << error;
    }
    // Members are destroyed in reverse order: the device closes first, while the log and the
    // driver setting are still in place.
    std::optional<ScopedEnv> driver_;
    LogLines out_;
    std::unique_ptr<eng::SdlMixerAudioDevice> device_;
};

TEST_F(SdlMixerOpen, EffectPlaysToItsEndAndKeepsItsClip) {
    const int channel = AudioDevice::EffectChannel(14);
    const auto clip = Clip("kami", 0.15);
    ASSERT_TRUE(device_->Play(channel, clip, false));
    EXPECT_TRUE(device_->IsPlaying(channel));
    EXPECT_TRUE(WaitUntil([&] { return !device_->IsPlaying(channel); }, 5.0));
    // Reaching the end frees the channel for playing but does not drop its clip; only the playing
    // state changes.
    EXPECT_EQ(device_->Clip(channel), clip);
}

TEST_F(SdlMixerOpen, MusicLoopsAndBothPauseLevelsHoldIt) {
    const auto music = Clip("stage_sub", 0.1);
    ASSERT_TRUE(device_->Play(AudioDevice::kMusicChannel, music, true));
    // Three times the clip's 0.1 seconds, so without the loop it would have ended by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(device_->IsPlaying(AudioDevice::kMusicChannel));  // well past its length: it loops

    device_->Pause(AudioDevice::kMusicChannel);
    EXPECT_FALSE(device_->IsPlaying(AudioDevice::kMusicChannel));
    EXPECT_TRUE(device_->IsPaused(AudioDevice::kMusicChannel));
    device_->PauseAll();
    device_->ResumeAll();  // does not resume what was paused on its own
    EXPECT_TRUE(device_->IsPaused(AudioDevice::kMusicChannel));
    device_->Resume(AudioDevice::kMusicChannel);
    EXPECT_TRUE(device_->IsPlaying(AudioDevice::kMusicChannel));

    // The music is playing again here, so this pause covers the whole device. A sound started
    // under it must be accepted yet make no progress: the effect lasts 50 ms and is still
    // unfinished after 200 ms.
    device_->PauseAll();
    const auto effect = Clip("btn", 0.05);
    ASSERT_TRUE(device_->Play(AudioDevice::EffectChannel(0), effect, false));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(device_->IsPlaying(AudioDevice::EffectChannel(0)));  // frozen, not finished
    device_->ResumeAll();
    EXPECT_TRUE(WaitUntil([&] { return !device_->IsPlaying(AudioDevice::EffectChannel(0)); }, 5.0));

    // Unlike playing to the end, clearing a channel also lets go of its clip.
    device_->Clear(AudioDevice::kMusicChannel);
    EXPECT_FALSE(device_->IsPlaying(AudioDevice::kMusicChannel));
    EXPECT_EQ(device_->Clip(AudioDevice::kMusicChannel), nullptr);
}

TEST_F(SdlMixerOpen, OggVorbisMusicStreamsAndLoopsAndAnUnreadableClipIsRefused) {
    // 2205 samples at 22050 Hz are 0.1 seconds.
    std::vector<float> samples(2205);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i / 25) % 2 ? 0.05f : -0.05f;
    std::string failed;
    auto ogg = synth::VorbisFile::Encode(samples, 22050, failed);
    ASSERT_FALSE(ogg.empty()) << failed;
    auto clip = eng::AudioClip::FromOggVorbis("memory02", std::move(ogg));
    ASSERT_TRUE(clip) << clip.error();
    const auto music = std::make_shared<const eng::AudioClip>(std::move(clip).value());
    device_->SetVolume(AudioDevice::kMusicChannel, 0.0f);
    ASSERT_TRUE(device_->Play(AudioDevice::kMusicChannel, music, true));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(device_->IsPlaying(AudioDevice::kMusicChannel));  // three times its length: it loops
    // An effect may be Ogg Vorbis too.
    ASSERT_TRUE(device_->Play(AudioDevice::EffectChannel(3), music, false));
    EXPECT_TRUE(WaitUntil([&] { return !device_->IsPlaying(AudioDevice::EffectChannel(3)); }, 5.0));

    // The loader of a deferred clip returns an error instead of bytes, so the damage shows only
    // when the device asks for them.
    const auto unreadable = eng::AudioClip::Deferred("end", [] {
        return eng::AssetResult<eng::AudioClip::Bytes>(eng::AssetError{"bgm: entry 'end' is damaged"});
    });
    EXPECT_FALSE(device_->Play(AudioDevice::kMusicChannel, unreadable, true));
    // The music that was looping here is gone too: a refused clip leaves the channel empty instead
    // of keeping the old one.
    EXPECT_EQ(device_->Clip(AudioDevice::kMusicChannel), nullptr);
    ASSERT_FALSE(out_.lines.empty());
    EXPECT_NE(out_.lines.back().find("entry 'end' is damaged"), std::string::npos) << out_.lines.back();
}

TEST_F(SdlMixerOpen, VolumesAndBadInputAreHandled) {
    // Volumes above the range are cut to 1.0, so 2.0 reads back as 1.0.
    device_->SetVolume(AudioDevice::EffectChannel(2), 2.0f);
    EXPECT_EQ(device_->Volume(AudioDevice::EffectChannel(2)), 1.0f);
    device_->SetMute(AudioDevice::EffectChannel(2), true);
    EXPECT_TRUE(device_->IsMuted(AudioDevice::EffectChannel(2)));
    // The numbers just outside the range at either end. Calls that change something must ignore
    // them, and queries must answer false or null.
    for (const int channel : {-1, AudioDevice::kChannelCount}) {
        device_->Stop(channel);
        device_->Pause(channel);
        device_->SetVolume(channel, 1.0f);
        EXPECT_FALSE(device_->IsPlaying(channel));
        EXPECT_EQ(device_->Clip(channel), nullptr);
    }
    EXPECT_FALSE(device_->Play(AudioDevice::EffectChannel(0), nullptr, false));

    // Bytes that passed the header check but that the mixer cannot decode are refused.
    auto bytes = synth::WavFile::Encode(std::vector<float>(100), 22050);
    // Offset 20 is where the tag starts: 12 bytes of RIFF header, then 8 bytes of chunk name and
    // size.
    bytes[20] = 0x55;  // format tag: MPEG layer 3
    auto clip = eng::AudioClip::FromWav("broken", bytes);
    ASSERT_FALSE(clip);  // our own parser already refuses it
    std::string error;
    // The fixture's device is still alive, and a second one cannot be opened beside it.
    EXPECT_EQ(eng::SdlMixerAudioDevice::Open(out_.log, error), nullptr);
    EXPECT_NE(error.find("already open"), std::string::npos);
}

}  // namespace
