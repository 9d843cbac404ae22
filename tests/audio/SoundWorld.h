/*
 * Pairs a test world with a silent audio device so that sound code can be tested frame by frame
 * without real output. Construction attaches the device before the audio classes are registered.
 * From then on a test steps time and reads back what the device recorded.
 */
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
#include "tests/support/SilentClip.h"
#include "tests/support/TestWorld.h"

namespace soramine::audiotest {

// A silent clip of that many seconds.
inline std::shared_ptr<const eng::AudioClip> Clip(const std::string& name, double seconds) {
    return eng::test::SilentClip(name, seconds);
}

// A world with a silent audio device whose clock runs with the frames.
struct SoundWorld {
    // Declared before the world, so it is destroyed after it.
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
    // Rounds to the nearest frame at 60 a second: 0.33 s gives 19.8 + 0.5, cut to 20 frames.
    void Seconds(double s) { Frame(static_cast<int>(s * 60 + 0.5)); }

    // Clip names started since the last call.
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (auto& record : audio.history())
            names.push_back(record.clip);
        // Emptying the history here makes a second call return just the newer clips.
        audio.ClearHistory();
        return names;
    }
    std::string OnChannel(int channel) const {
        auto clip = audio.Clip(channel);
        return clip ? clip->name() : "";
    }
};

}  // namespace soramine::audiotest
