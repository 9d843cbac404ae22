/*
 * Checks sound bytes against their headers and builds clips that carry those bytes unchanged, with
 * the facts read from them; no samples are decoded here. FromBytes chooses the Ogg Vorbis or the
 * WAV path, and both give a finished clip or an error naming the sound. Deferred stores a name and
 * a reader, and Resolve later runs that reader, sends the result through FromBytes and moves the
 * checked fields into the const clip's mutable members. Resolve takes no lock, so a clip's first
 * use must not happen on two threads at once.
 */
#include "engine/audio/AudioClip.h"

#include <exception>
#include <string_view>
#include <utility>

#include "engine/audio/OggVorbisInfo.h"

namespace eng {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the little-endian value by shifts, so neither the host's byte order nor the alignment of
// p matters.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | static_cast<std::uint16_t>(p[1]) << 8);
}
bool Tag(const std::uint8_t* p, std::string_view tag) {
    return std::string_view(reinterpret_cast<const char*>(p), 4) == tag;
}

}  // namespace

AssetResult<AudioClip> AudioClip::FromWav(std::string name, Bytes bytes) {
    const std::string label = "sound '" + name + "'";
    auto fail = [&label](const std::string& why) { return AssetError{label + ": " + why}; };

    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    if (size < 12 || !Tag(data, "RIFF") || !Tag(data + 8, "WAVE")) return fail("not a RIFF/WAVE file");
    // The RIFF size leaves out its own 8-byte header. The sum is 64-bit so that a size near
    // 0xFFFFFFFF cannot wrap past the checks below.
    const std::uint64_t riffEnd = std::uint64_t{8} + U32(data + 4);
    if (riffEnd > size) return fail("the file is shorter than its RIFF header says");
    if (riffEnd < 12) return fail("the RIFF size is too small");

    AudioClip clip;
    bool haveFormat = false;
    bool haveData = false;
    std::size_t dataSize = 0;
    std::size_t blockAlign = 0;
    std::uint64_t at = 12;
    while (at + 8 <= riffEnd) {
        const std::uint8_t* chunk = data + at;
        const std::uint64_t chunkSize = U32(chunk + 4);
        const std::uint64_t body = at + 8;
        // Keeps every later read of the chunk inside the buffer, since riffEnd is at most size.
        if (body + chunkSize > riffEnd) return fail("a chunk runs past the end of the file");
        if (Tag(chunk, "fmt ")) {
            if (haveFormat) return fail("two format chunks");
            if (chunkSize < 16) return fail("the format chunk is too short");
            const std::uint8_t* f = data + body;
            std::uint16_t format = U16(f);
            const int channels = U16(f + 2);
            const std::uint32_t rate = U32(f + 4);
            blockAlign = U16(f + 12);
            const int bits = U16(f + 14);
            if (format == kFormatExtensible) {
                if (chunkSize < 40) return fail("the extensible format chunk is too short");
                format = U16(f + 24);  // first two bytes of the sub-format GUID
            }
            if (format != kFormatPcm && format != kFormatFloat) {
                return fail("unsupported sample format " + std::to_string(format));
            }
            const bool isFloat = format == kFormatFloat;
            if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
                return fail("unsupported sample size of " + std::to_string(bits) + " bits");
            }
            if (channels < 1 || channels > 8) return fail(std::to_string(channels) + " channels");
            if (rate < 1000 || rate > 384000) return fail("sample rate " + std::to_string(rate) + " Hz");
            // 16-bit stereo needs 2 * 16 / 8 = 4. Channels and bits are already known to be
            // nonzero here, so a match also rules out a zero blockAlign, which the remainder and
            // the division below depend on.
            if (blockAlign != static_cast<std::size_t>(channels * bits / 8)) {
                return fail("the block size does not match channels and sample size");
            }
            clip.channels_ = channels;
            clip.sampleRate_ = static_cast<int>(rate);
            clip.bitsPerSample_ = bits;
            clip.isFloat_ = isFloat;
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            // The frame check needs blockAlign, so the format has to be known first.
            if (!haveFormat) return fail("the data chunk comes before the format chunk");
            if (haveData) return fail("two data chunks");
            dataSize = static_cast<std::size_t>(chunkSize);
            if (dataSize % blockAlign != 0) return fail("the data chunk ends inside a sample frame");
            clip.dataOffset_ = static_cast<std::size_t>(body);
            haveData = true;
        }
        // A 5-byte body at offset 20 puts the next chunk at 26. The pad byte may carry at past
        // riffEnd, which just ends the loop.
        at = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) return fail("no format chunk");
    if (!haveData) return fail("no data chunk");
    // 176400 data bytes in blocks of 4 give 44100 frames.
    clip.frames_ = dataSize / blockAlign;
    clip.name_ = std::move(name);
    clip.bytes_ = std::move(bytes);
    return clip;
}

// Bits per sample, the float flag and the data offset keep their defaults, as only the WAV path
// sets them.
AssetResult<AudioClip> AudioClip::FromOggVorbis(std::string name, Bytes bytes) {
    OggVorbisInfo info;
    if (auto refused = OggVorbisInfo::Read(bytes, info))
        return AssetError{"sound '" + name + "': " + *refused};
    AudioClip clip;
    clip.format_ = Format::OggVorbis;
    clip.channels_ = info.channels;
    clip.sampleRate_ = info.sampleRate;
    clip.frames_ = info.frames;
    clip.name_ = std::move(name);
    clip.bytes_ = std::move(bytes);
    return clip;
}

AssetResult<AudioClip> AudioClip::FromBytes(std::string name, Bytes bytes) {
    if (OggVorbisInfo::Looks(bytes)) return FromOggVorbis(std::move(name), std::move(bytes));
    return FromWav(std::move(name), std::move(bytes));
}

// The constructor is private, so make_shared could not call it. The reader must not be empty,
// because an empty one makes the clip count as already loaded.
std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, Reader read) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->read_ = std::move(read);
    return clip;
}

// On failure only error_ is set and the other fields keep their defaults; the default rate of 1
// lets duration() return 0 instead of dividing by zero.
void AudioClip::Resolve() const {
    // Cleared first: whatever happens, the reader runs once.
    Reader read = std::move(read_);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly for the
    // tests in Load and loaded().
    read_ = nullptr;
    AssetResult<Bytes> bytes = [&]() -> AssetResult<Bytes> {
        try {
            return read();
        } catch (const std::exception& e) {
            return AssetError{"sound '" + name_ + "': " + e.what()};
        }
    }();
    if (!bytes) {
        error_ = bytes.error();
        return;
    }
    // The name is copied because this clip keeps its own; the checked clip is a temporary whose
    // bytes are moved out below.
    auto checked = FromBytes(name_, std::move(bytes).value());
    if (!checked) {
        error_ = checked.error();
        return;
    }
    AudioClip& clip = checked.value();
    bytes_ = std::move(clip.bytes_);
    format_ = clip.format_;
    channels_ = clip.channels_;
    sampleRate_ = clip.sampleRate_;
    bitsPerSample_ = clip.bitsPerSample_;
    isFloat_ = clip.isFloat_;
    frames_ = clip.frames_;
    dataOffset_ = clip.dataOffset_;
}

}  // namespace eng
