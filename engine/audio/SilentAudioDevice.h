#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

// Plays nothing, but keeps every channel's state as a real device would, timed by Advance():
// a clip that does not loop stops "playing" once its duration has passed. The headless front
// end, tests, and machines without an audio device use it.
class SilentAudioDevice final : public AudioDevice {
public:
    struct PlayRecord {
        int channel = 0;
        std::string clip;
        bool loop = false;
        double time = 0;  // device time of the play
    };

    // The oldest half of the history is dropped once it grows past this, so a long headless
    // run does not grow without bound.
    static constexpr std::size_t kHistoryLimit = 4096;

    std::string_view Name() const override { return "silent"; }

    bool Play(int channel, std::shared_ptr<const AudioClip> clip, bool loop) override;
    void Stop(int channel) override;
    void Clear(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void PauseAll() override { allPaused_ = true; }
    void ResumeAll() override { allPaused_ = false; }
    bool IsAllPaused() const override { return allPaused_; }
    void SetVolume(int channel, float volume) override;
    float Volume(int channel) const override;
    void SetMute(int channel, bool mute) override;
    bool IsMuted(int channel) const override;
    bool IsPlaying(int channel) const override;
    bool IsPaused(int channel) const override;
    std::shared_ptr<const AudioClip> Clip(int channel) const override;
    void Advance(double seconds) override;

    // Seconds into the channel's clip (0 when it holds none).
    double Position(int channel) const;
    // Sum of every Advance(), paused or not.
    double time() const { return time_; }
    const std::vector<PlayRecord>& history() const { return history_; }
    void ClearHistory() { history_.clear(); }

private:
    struct Channel {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool playing = false;
        bool paused = false;
        bool muted = false;
        float volume = 1.0f;
        double position = 0;
    };

    std::array<Channel, kChannelCount> channels_{};
    bool allPaused_ = false;
    double time_ = 0;
    std::vector<PlayRecord> history_;
};

}  // namespace eng
