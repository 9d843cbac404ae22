/*
 * Simulates playback by bookkeeping alone, with no sound produced. Play() loads a clip, logs the
 * request and marks the channel as running from zero; from then on only Advance() moves positions
 * and ends clips that do not loop. Channel numbers are checked on entry, so a bad one changes
 * nothing and reads back as false, zero or null.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

bool SilentAudioDevice::Play(int channel, std::shared_ptr<const AudioClip> clip, bool loop) {
    if (!IsValidChannel(channel)) return false;
    Channel& c = channels_[channel];
    if (!clip || clip->Load()) {  // a clip that cannot be read plays nowhere
        // A failed play also ends and releases whatever the channel held before.
        Clear(channel);
        return false;
    }
    // Must come before the move below, which leaves clip null.
    history_.push_back({channel, clip->name(), loop, time_});
    if (history_.size() > kHistoryLimit) {
        // The 4097th record triggers this; 2048 go and the newest 2049 stay.
        history_.erase(history_.begin(), history_.begin() + kHistoryLimit / 2);
    }
    c.clip = std::move(clip);
    c.loop = loop;
    c.playing = true;
    c.paused = false;
    c.position = 0;
    return true;
}

void SilentAudioDevice::Stop(int channel) {
    if (!IsValidChannel(channel)) return;
    Channel& c = channels_[channel];
    c.playing = false;
    c.paused = false;
    c.position = 0;
}

void SilentAudioDevice::Clear(int channel) {
    if (!IsValidChannel(channel)) return;
    // Stopping first keeps the rule Advance() relies on: a playing channel has a clip.
    Stop(channel);
    channels_[channel].clip.reset();
}

void SilentAudioDevice::Pause(int channel) {
    if (!IsValidChannel(channel)) return;
    Channel& c = channels_[channel];
    if (c.playing) c.paused = true;
}

void SilentAudioDevice::Resume(int channel) {
    if (!IsValidChannel(channel)) return;
    channels_[channel].paused = false;
}

void SilentAudioDevice::SetVolume(int channel, float volume) {
    if (!IsValidChannel(channel)) return;
    // NaN passes through std::clamp unchanged, so it is turned into silence first.
    channels_[channel].volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float SilentAudioDevice::Volume(int channel) const {
    return IsValidChannel(channel) ? channels_[channel].volume : 0.0f;
}

void SilentAudioDevice::SetMute(int channel, bool mute) {
    if (IsValidChannel(channel)) channels_[channel].muted = mute;
}

bool SilentAudioDevice::IsMuted(int channel) const {
    return IsValidChannel(channel) && channels_[channel].muted;
}

bool SilentAudioDevice::IsPlaying(int channel) const {
    return IsValidChannel(channel) && channels_[channel].playing && !channels_[channel].paused;
}

bool SilentAudioDevice::IsPaused(int channel) const {
    return IsValidChannel(channel) && channels_[channel].paused;
}

std::shared_ptr<const AudioClip> SilentAudioDevice::Clip(int channel) const {
    return IsValidChannel(channel) ? channels_[channel].clip : nullptr;
}

double SilentAudioDevice::Position(int channel) const {
    return IsValidChannel(channel) ? channels_[channel].position : 0.0;
}

void SilentAudioDevice::Advance(double seconds) {
    // The negated comparison also rejects NaN, which would otherwise stick in time_ and the
    // positions.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    time_ += seconds;
    if (allPaused_) return;
    for (Channel& c : channels_) {
        if (!c.playing || c.paused) continue;
        const double duration = c.clip->duration();
        c.position += seconds;
        if (c.loop) {
            // Keeps the overshoot: 2.5 s into a 2 s loop becomes 0.5. A zero duration would make
            // fmod return NaN.
            c.position = duration > 0 ? std::fmod(c.position, duration) : 0.0;
        } else if (c.position >= duration) {
            c.playing = false;
            // The clip stays assigned, with its position resting at the end.
            c.position = duration;
        }
    }
}

}  // namespace eng
