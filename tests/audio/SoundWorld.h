#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioClasses.h"
#include "audio/SoundBank.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/time/Clock.h"
#include "tests/support/TestWorld.h"

namespace soramine::audiotest {

// A silent mono 16-bit WAV of that many seconds.
inline std::shared_ptr<const eng::AudioClip> Clip(const std::string& name, double seconds) {
    const std::uint32_t rate = 8000;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = frames * 2;
    std::vector<std::uint8_t> b;
    auto text = [&](const char* s) { b.insert(b.end(), s, s + 4); };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    text("RIFF");
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    b.resize(b.size() + dataBytes, 0);
    auto clip = eng::AudioClip::FromWav(name, std::move(b));
    EXPECT_TRUE(clip.ok()) << clip.error();
    return std::make_shared<const eng::AudioClip>(std::move(clip).value());
}

// A world with a silent audio device whose clock runs with the frames.
struct SoundWorld {
    eng::SilentAudioDevice audio;
    eng::TestWorld t;

    SoundWorld() {
        t->SetAudio(&audio);
        RegisterAudioClasses(t->classes());
    }
    ~SoundWorld() { t->SetAudio(nullptr); }

    SoundBank& bank() { return SoundBank::Of(t.world()); }
    SoundManager& sound() { return SoundManager::Instance(t.world()); }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            t.Step();
            audio.Advance(eng::Clock::kFixedStep);
        }
    }
    void Seconds(double s) { Frame(static_cast<int>(s * 60 + 0.5)); }

    // Clip names started since the last call.
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (auto& record : audio.history())
            names.push_back(record.clip);
        audio.ClearHistory();
        return names;
    }
    std::string OnChannel(int channel) const {
        auto clip = audio.Clip(channel);
        return clip ? clip->name() : "";
    }
};

}  // namespace soramine::audiotest
