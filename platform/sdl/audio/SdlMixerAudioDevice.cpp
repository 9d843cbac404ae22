/*
 * Plays clips through SDL_mixer and keeps its own state for each channel beside the mixer's. Play
 * finds or decodes the clip in one of two tables, effects or music, starts it from there and
 * leaves the channel holding the clip, which keeps the decoded copy from being dropped. Pausing
 * one channel and pausing everything are separate states here, because the mixer has a single
 * pause per channel and could not tell which sounds a resume may restart. Channel numbers out of
 * range are ignored or answered with false, zero or null.
 */
#include "platform/sdl/audio/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/SilentAudioDevice.h"

namespace eng {

namespace {

constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms: taps must sound at once
constexpr std::size_t kDecodedKeep = 64;

// For effect channels only, so callers branch on kMusicChannel first. A stray -1 would mean every
// channel to SDL_mixer.
int MixerIndex(int channel) {
    return channel - AudioDevice::EffectChannel(0);
}

}  // namespace

void SdlMixerAudioDevice::ChunkFree::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}
void SdlMixerAudioDevice::MusicFree::operator()(_Mix_Music* music) const {
    Mix_FreeMusic(music);
}

// Each failure undoes the steps before it in reverse order, so a failed call leaves neither the
// mixer nor SDL audio open.
std::unique_ptr<SdlMixerAudioDevice> SdlMixerAudioDevice::Open(Log& log, std::string& error) {
    // The query returns how often the mixer has been opened, so anything but 0 means someone else
    // is using it.
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        error = "the mixer is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kOutputRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (Mix_AllocateChannels(kEffectChannels) != kEffectChannels) {
        error = "cannot allocate the effect channels";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto device = std::make_unique<SdlMixerAudioDevice>(Key{}, log);
    // Brings the mixer's levels in line with the channel defaults: full volume, not muted.
    for (int channel = 0; channel < kChannelCount; ++channel)
        device->ApplyVolume(channel);
    return device;
}

std::unique_ptr<AudioDevice> SdlMixerAudioDevice::OpenOrSilent(Log& log) {
    std::string error;
    if (auto device = Open(log, error)) return device;
    log.Line("audio: no audio device (", error, "); sound is silent");
    return std::make_unique<SilentAudioDevice>();
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    // Playback stops before the data it reads is freed. The tables are emptied here by hand
    // because members are destroyed only after this body, when the mixer would already be closed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    chunks_.clear();
    musics_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioDevice::DropUnusedDecoded() {
    // Only clips nobody else holds any more: they cannot be on a channel.
    for (auto* table : {&chunks_, &musics_}) {
        // A count of 1 is the table's own reference; a channel keeps its clip even after Stop, so
        // that clip stays decoded.
        std::erase_if(*table, [](const auto& entry) { return entry.second.clip.use_count() == 1; });
    }
}

// The returned pointer stays good while other clips are added, since map nodes do not move, but
// not once its entry is dropped. Null means the clip could not be read or decoded.
SdlMixerAudioDevice::Decoded* SdlMixerAudioDevice::Decode(const std::shared_ptr<const AudioClip>& clip,
                                                          bool asMusic) {
    auto& table = asMusic ? musics_ : chunks_;
    // The raw address is a sound key because the entry holds the clip, so no other clip can take
    // that address meanwhile.
    if (auto found = table.find(clip.get()); found != table.end()) return &found->second;
    if (const auto& refused = clip->Load()) {
        log_.Line("audio: cannot read '", clip->name(), "' (", *refused, ")");
        return nullptr;
    }
    // A threshold, not a hard limit: with 64 entries all still in use, nothing is dropped and the
    // table grows to 65.
    if (table.size() >= kDecodedKeep) DropUnusedDecoded();

    const auto& bytes = clip->bytes();
    // SDL reads these bytes in place without copying them, and gives null for an empty buffer.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) return nullptr;
    Decoded decoded{clip, nullptr, nullptr};
    if (asMusic) {
        // The 1 hands the source to the mixer, which closes it even when loading fails.
        decoded.music.reset(Mix_LoadMUS_RW(source, 1));
    } else {
        decoded.chunk.reset(Mix_LoadWAV_RW(source, 1));
    }
    if (!decoded.music && !decoded.chunk) {
        log_.Line("audio: cannot decode '", clip->name(), "' (", Mix_GetError(), ")");
        return nullptr;
    }
    return &table.emplace(clip.get(), std::move(decoded)).first->second;
}

bool SdlMixerAudioDevice::MixerPlaying(int channel) const {
    // Both report paused sounds as playing; the pause flags are ours.
    return channel == kMusicChannel ? Mix_PlayingMusic() != 0 : Mix_Playing(MixerIndex(channel)) != 0;
}

void SdlMixerAudioDevice::HaltMixer(int channel) {
    if (channel == kMusicChannel) {
        Mix_HaltMusic();
    } else {
        Mix_HaltChannel(MixerIndex(channel));
    }
}

void SdlMixerAudioDevice::ApplyVolume(int channel) const {
    const Channel& c = channels_[channel];
    // Muting leaves the stored volume alone, so unmuting brings it back. With SDL_mixer's maximum
    // of 128, a volume of 0.3 gives 38.4, rounded to 38.
    const int level = c.muted ? 0 : static_cast<int>(std::lround(c.volume * MIX_MAX_VOLUME));
    if (channel == kMusicChannel) {
        Mix_VolumeMusic(level);
    } else {
        Mix_Volume(MixerIndex(channel), level);
    }
}

bool SdlMixerAudioDevice::Play(int channel, std::shared_ptr<const AudioClip> clip, bool loop) {
    if (!IsValidChannel(channel)) return false;
    // The old sound is stopped and forgotten before anything can fail, so a failed Play leaves the
    // channel empty; its volume and mute carry over.
    HaltMixer(channel);
    Channel& c = channels_[channel];
    c.clip.reset();
    c.started = false;
    c.paused = false;
    if (!clip) return false;

    const bool music = channel == kMusicChannel;
    Decoded* decoded = Decode(clip, music);
    if (decoded == nullptr) return false;
    // To the mixer -1 repeats without end and 0 plays once.
    const int loops = loop ? -1 : 0;
    const int started = music ? Mix_PlayMusic(decoded->music.get(), loops)
                              : Mix_PlayChannel(MixerIndex(channel), decoded->chunk.get(), loops);
    if (started == -1) {
        log_.Line("audio: cannot play '", clip->name(), "' (", Mix_GetError(), ")");
        return false;
    }
    c.clip = std::move(clip);
    c.started = true;
    ApplyVolume(channel);
    // A sound started during PauseAll is held in the mixer while its own paused flag stays false,
    // so ResumeAll will start it.
    if (allPaused_) {
        if (music) {
            Mix_PauseMusic();
        } else {
            Mix_Pause(MixerIndex(channel));
        }
    }
    return true;
}

void SdlMixerAudioDevice::Stop(int channel) {
    if (!IsValidChannel(channel)) return;
    HaltMixer(channel);
    channels_[channel].started = false;
    channels_[channel].paused = false;
}

void SdlMixerAudioDevice::Clear(int channel) {
    if (!IsValidChannel(channel)) return;
    Stop(channel);
    channels_[channel].clip.reset();
}

void SdlMixerAudioDevice::Pause(int channel) {
    // Also turns away a channel that is already paused or whose sound has ended, so the flag is
    // set only on a running sound.
    if (!IsPlaying(channel)) return;
    channels_[channel].paused = true;
    if (channel == kMusicChannel) {
        Mix_PauseMusic();
    } else {
        Mix_Pause(MixerIndex(channel));
    }
}

void SdlMixerAudioDevice::Resume(int channel) {
    if (!IsValidChannel(channel) || !channels_[channel].paused) return;
    channels_[channel].paused = false;
    if (allPaused_) return;  // it continues with everything else on ResumeAll()
    if (channel == kMusicChannel) {
        Mix_ResumeMusic();
    } else {
        Mix_Resume(MixerIndex(channel));
    }
}

void SdlMixerAudioDevice::PauseAll() {
    // The channels' own flags are left alone, so IsPlaying stays true for sounds held only by
    // this.
    allPaused_ = true;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SdlMixerAudioDevice::ResumeAll() {
    allPaused_ = false;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (channels_[channel].paused) continue;  // paused on its own: stays paused
        if (channel == kMusicChannel) {
            Mix_ResumeMusic();
        } else {
            Mix_Resume(MixerIndex(channel));
        }
    }
}

void SdlMixerAudioDevice::SetVolume(int channel, float volume) {
    if (!IsValidChannel(channel)) return;
    // NaN is caught first because clamp would let it through to the rounding in ApplyVolume.
    channels_[channel].volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(channel);
}

float SdlMixerAudioDevice::Volume(int channel) const {
    return IsValidChannel(channel) ? channels_[channel].volume : 0.0f;
}

void SdlMixerAudioDevice::SetMute(int channel, bool mute) {
    if (!IsValidChannel(channel)) return;
    channels_[channel].muted = mute;
    ApplyVolume(channel);
}

bool SdlMixerAudioDevice::IsMuted(int channel) const {
    return IsValidChannel(channel) && channels_[channel].muted;
}

bool SdlMixerAudioDevice::IsPlaying(int channel) const {
    if (!IsValidChannel(channel)) return false;
    const Channel& c = channels_[channel];
    // The started flag stays set when a sound runs out by itself, so the mixer has to be asked as
    // well.
    return c.started && !c.paused && MixerPlaying(channel);
}

bool SdlMixerAudioDevice::IsPaused(int channel) const {
    return IsValidChannel(channel) && channels_[channel].paused;
}

std::shared_ptr<const AudioClip> SdlMixerAudioDevice::Clip(int channel) const {
    return IsValidChannel(channel) ? channels_[channel].clip : nullptr;
}

}  // namespace eng
