#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"

namespace eng {

// One sound of a sound pack: its name, the file's bytes (WAV or Ogg Vorbis, decoded by the
// audio device) and what the file's headers say about them.
//
// A deferred clip has only its name until something asks for more: then its bytes are read and
// checked once, so a pack of many clips costs nothing for the ones never played. Deferred
// clips are resolved on the thread that plays them (the main thread).
class AudioClip {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Reader = std::function<AssetResult<Bytes>()>;
    enum class Format { Wav, OggVorbis };

    // Accepts RIFF/WAVE with integer PCM (8, 16, 24, 32 bit) or 32-bit float, 1 to 8
    // channels, whole frames; anything else is refused with a reason naming the clip.
    static AssetResult<AudioClip> FromWav(std::string name, Bytes bytes);
    // Accepts one Ogg Vorbis stream whose pages are all whole and pass their checksum.
    static AssetResult<AudioClip> FromOggVorbis(std::string name, Bytes bytes);
    // WAV or Ogg Vorbis, told apart by the first bytes.
    static AssetResult<AudioClip> FromBytes(std::string name, Bytes bytes);

    // A clip read by `read` and checked the first time it is used. One that cannot be read or
    // checked holds no bytes and no frames, and Load() says why.
    static std::shared_ptr<const AudioClip> Deferred(std::string name, Reader read);

    // Reads and checks a deferred clip now (once); the reason it cannot be played, or nothing.
    const std::optional<std::string>& Load() const {
        if (read_) Resolve();
        return error_;
    }
    // Whether the bytes have been read (always, for a clip that was not deferred).
    bool loaded() const { return !read_; }

    const std::string& name() const { return name_; }
    const Bytes& bytes() const {
        Load();
        return bytes_;
    }
    Format format() const {
        Load();
        return format_;
    }

    int channels() const {
        Load();
        return channels_;
    }
    int sampleRate() const {
        Load();
        return sampleRate_;
    }
    int bitsPerSample() const {
        Load();
        return bitsPerSample_;
    }
    bool isFloat() const {
        Load();
        return isFloat_;
    }
    std::size_t frames() const {
        Load();
        return frames_;
    }
    std::size_t dataOffset() const {
        Load();
        return dataOffset_;
    }
    double duration() const { return static_cast<double>(frames()) / sampleRate_; }

private:
    AudioClip() = default;
    void Resolve() const;

    std::string name_;
    // Set while deferred; the fields below are filled once from what it reads.
    mutable Reader read_;
    mutable std::optional<std::string> error_;
    mutable Bytes bytes_;
    mutable Format format_ = Format::Wav;
    mutable int channels_ = 0;
    mutable int sampleRate_ = 1;
    mutable int bitsPerSample_ = 0;
    mutable bool isFloat_ = false;
    mutable std::size_t frames_ = 0;
    mutable std::size_t dataOffset_ = 0;
};

}  // namespace eng
