#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/log/Log.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

// The audio device over SDL_mixer: effect channel i is mixer channel i, the music channel is
// SDL_mixer's music stream. The mixer is process-wide, so at most one of these is open.
// Decoded clips are kept while any channel or caller still holds the clip.
class SdlMixerAudioDevice final : public AudioDevice {
public:
    // SDL_mixer when an audio device can be opened; otherwise the silent device, after
    // exactly one log line saying why (CI, a headless server, no sound card).
    static std::unique_ptr<AudioDevice> OpenOrSilent(Log& log);

    // Null, with the reason in error, when SDL audio or the mixer cannot be opened.
    static std::unique_ptr<SdlMixerAudioDevice> Open(Log& log, std::string& error);

    // Only Open() can make one (it must open the mixer first).
    class Key {
        friend class SdlMixerAudioDevice;
        Key() = default;
    };
    SdlMixerAudioDevice(Key, Log& log) : log_(log) {}
    SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
    SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;
    ~SdlMixerAudioDevice() override;

    std::string_view Name() const override { return "sdl_mixer"; }

    bool Play(int channel, std::shared_ptr<const AudioClip> clip, bool loop) override;
    void Stop(int channel) override;
    void Clear(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void PauseAll() override;
    void ResumeAll() override;
    bool IsAllPaused() const override { return allPaused_; }
    void SetVolume(int channel, float volume) override;
    float Volume(int channel) const override;
    void SetMute(int channel, bool mute) override;
    bool IsMuted(int channel) const override;
    bool IsPlaying(int channel) const override;
    bool IsPaused(int channel) const override;
    std::shared_ptr<const AudioClip> Clip(int channel) const override;
    void Advance(double) override {}

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicFree {
        void operator()(_Mix_Music* music) const;
    };
    struct Decoded {
        std::shared_ptr<const AudioClip> clip;  // keeps the bytes alive for the streamed music
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
        std::unique_ptr<_Mix_Music, MusicFree> music;
    };
    struct Channel {
        std::shared_ptr<const AudioClip> clip;
        bool started = false;
        bool paused = false;
        bool muted = false;
        float volume = 1.0f;
    };

    Decoded* Decode(const std::shared_ptr<const AudioClip>& clip, bool asMusic);
    void DropUnusedDecoded();
    void ApplyVolume(int channel) const;
    bool MixerPlaying(int channel) const;
    void HaltMixer(int channel);

    Log& log_;
    std::array<Channel, kChannelCount> channels_{};
    std::map<const AudioClip*, Decoded> chunks_;
    std::map<const AudioClip*, Decoded> musics_;
    bool allPaused_ = false;
};

}  // namespace eng
