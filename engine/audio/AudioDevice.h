#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace eng {

// Audio output as the sound manager sees it: one music channel and 15 effect channels.
// Channel numbers: kMusicChannel (0) and EffectChannel(0 .. kEffectChannels - 1) (1 .. 15).
// A channel number outside that range is ignored by every call (queries answer "nothing").
//
// A channel holds the clip it last played until Clear() or the next Play(), also after the
// clip has finished: the sound manager picks "the first channel not playing" and reads which
// clip a channel holds. Two pause levels exist: Pause()/Resume() of one channel (what the
// sound manager's mute does), and PauseAll()/ResumeAll() of the whole output (the window
// losing focus, a full-screen advertisement), which freezes every channel as it is without
// changing what IsPlaying() or IsPaused() report.
class AudioDevice {
public:
    static constexpr int kEffectChannels = 15;
    static constexpr int kChannelCount = 1 + kEffectChannels;
    static constexpr int kMusicChannel = 0;
    static constexpr int EffectChannel(int index) { return 1 + index; }
    static constexpr bool IsValidChannel(int channel) { return channel >= 0 && channel < kChannelCount; }

    virtual ~AudioDevice() = default;

    // "sdl_mixer" or "silent", for log lines.
    virtual std::string_view Name() const = 0;

    // Starts clip from its beginning on channel, replacing whatever the channel held, and
    // clears the channel's own pause. Returns false (the channel left empty) when the device
    // cannot decode the clip or the channel does not exist.
    virtual bool Play(int channel, std::shared_ptr<const AudioClip> clip, bool loop) = 0;

    // Stops the sound; the channel keeps its clip.
    virtual void Stop(int channel) = 0;
    // Stops the sound and forgets the clip.
    virtual void Clear(int channel) = 0;

    // Pauses a playing channel; Resume() continues it where it was. Both do nothing when the
    // channel has nothing to pause or resume.
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;

    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    virtual bool IsAllPaused() const = 0;

    // Volume factor 0 to 1 (clamped); mute silences the channel without changing its volume.
    virtual void SetVolume(int channel, float volume) = 0;
    virtual float Volume(int channel) const = 0;
    virtual void SetMute(int channel, bool mute) = 0;
    virtual bool IsMuted(int channel) const = 0;

    // True from Play() until the clip ends (never, when looping), Stop() or Clear();
    // false while the channel itself is paused.
    virtual bool IsPlaying(int channel) const = 0;
    virtual bool IsPaused(int channel) const = 0;
    // The clip the channel holds, or null.
    virtual std::shared_ptr<const AudioClip> Clip(int channel) const = 0;

    // Called once per frame with the frame's time step. Devices that play in real time keep
    // their own clock and may ignore it; the silent device uses it as its only clock.
    virtual void Advance(double seconds) = 0;
};

}  // namespace eng
