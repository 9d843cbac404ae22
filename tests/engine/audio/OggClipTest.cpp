/*
 * Checks how AudioClip reads Ogg Vorbis data and how a deferred clip gets its bytes. The good
 * files are encoded on the spot from a sine wave, and the damaged ones are made by changing,
 * cutting or doubling such a file, partly at offsets found by Pages. The deferred test wraps its
 * readers in call counters, to show that the first use reads the clip and that the outcome, good
 * or bad, is kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggVorbisInfo.h"
#include "engine/audio/SilentAudioDevice.h"
#include "tools/synth/VorbisFile.h"
#include "tools/synth/WavFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The samples depend on the index alone, so equal arguments feed the encoder equal input. A failed
// encode marks the test as failed but still returns the empty bytes.
Bytes Ogg(std::size_t frames, int rate) {
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = 0.3f * static_cast<float>(std::sin(static_cast<double>(i) * 0.05));
    std::string error;
    Bytes ogg = synth::VorbisFile::Encode(samples, rate, error);
    EXPECT_FALSE(ogg.empty()) << error;
    return ogg;
}

// Offsets of every page, read the way a player finds them.
std::vector<std::size_t> Pages(const Bytes& ogg) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at + 27 <= ogg.size();) {
        starts.push_back(at);
        // An Ogg page has 27 fixed bytes, the last of them a segment count, then one length byte
        // per segment, then the data. Two segments of 255 and 10 bytes make a page of 27 + 2 + 265
        // = 294 bytes.
        std::size_t size = 27 + ogg[at + 26];
        for (std::size_t s = 0; s < ogg[at + 26]; ++s)
            size += ogg[at + 27 + s];
        at += size;
    }
    return starts;
}

TEST(OggClip, LengthAndRateComeFromThePagesAndBytesAreKept) {
    // The first case is 66167 frames and the last a single one, so a length rounded to whole
    // blocks or pages would show.
    const struct {
        std::size_t frames;
        int rate;
    } cases[] = {{22050 * 3 + 17, 22050}, {4410, 44100}, {1, 22050}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        const Bytes ogg = Ogg(c.frames, c.rate);
        auto clip = eng::AudioClip::FromBytes("stage_sub", ogg);
        ASSERT_TRUE(clip) << clip.error();
        EXPECT_EQ(clip.value().format(), eng::AudioClip::Format::OggVorbis);
        EXPECT_EQ(clip.value().channels(), 1);
        EXPECT_EQ(clip.value().sampleRate(), c.rate);
        EXPECT_EQ(clip.value().frames(), c.frames);  // exact: a loop keeps its length
        EXPECT_EQ(clip.value().bytes(), ogg);
    }
    // The same samples give the same file, so an unchanged recipe leaves its file alone.
    EXPECT_EQ(Ogg(5000, 22050), Ogg(5000, 22050));
    // A WAV is still told apart by its first bytes.
    auto wav = eng::AudioClip::FromBytes("kami", synth::WavFile::Encode(std::vector<float>(441), 44100));
    ASSERT_TRUE(wav) << wav.error();
    EXPECT_EQ(wav.value().format(), eng::AudioClip::Format::Wav);
}

TEST(OggClip, DamagedStreamsAreRefusedWithAReason) {
    const Bytes good = Ogg(22050, 22050);
    const std::vector<std::size_t> pages = Pages(good);
    // pages[1] is used below and must not be the last page too.
    ASSERT_GE(pages.size(), 3u);
    auto changed = [&](std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    auto cut = [&](std::size_t size) { return Bytes(good.begin(), good.begin() + static_cast<long>(size)); };
    Bytes twice = good;
    twice.insert(twice.end(), good.begin(), good.end());
    Bytes notVorbis = good;
    // The first page has one segment, so its packet starts at 27 + 1 = 28. A type byte comes
    // before the name, which puts the 'v' at 29.
    notVorbis[pages[0] + 28 + 1] = 'X';  // "vorbis" -> "Xorbis"
    // Offset 4 holds the version byte, right after "OggS". Changing it spoils the checksum as
    // well, yet the message has to name the version.
    const struct {
        const char* label;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"a flipped byte in the audio", changed(good.size() - 10, good[good.size() - 10] ^ 0x40),
         "fails its checksum"},
        {"cut inside the last page", cut(good.size() - 5), "cut short"},
        {"cut at a page boundary", cut(pages.back()), "no end-of-stream page"},
        {"only the capture pattern", Bytes{'O', 'g', 'g', 'S'}, "not an Ogg page"},
        {"an unknown version", changed(4, 1), "unknown version"},
        {"another stream after the end", twice, "after the end-of-stream page"},
        {"a stream that is not Vorbis", notVorbis, "fails its checksum"},
        {"garbage after a page", changed(pages[1], 'X'), "page 1 is not an Ogg page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto clip = eng::AudioClip::FromOggVorbis("end", c.bytes);
        ASSERT_FALSE(clip);
        EXPECT_NE(clip.error().find("sound 'end'"), std::string::npos) << clip.error();
        EXPECT_NE(clip.error().find(c.reason), std::string::npos) << clip.error();
    }
    // With its checksum mended, a page that does not hold Vorbis is refused for that.
    Bytes other = notVorbis;
    const std::size_t firstSize = pages[1] - pages[0];
    // The old checksum still sits in bytes 22 to 25 here. Ogg defines the sum with that field as
    // zero, so the result fits only if PageCrc leaves those bytes out.
    const std::uint32_t crc = eng::OggVorbisInfo::PageCrc(std::span(other).first(firstSize));
    // Ogg stores the checksum low byte first.
    for (int i = 0; i < 4; ++i)
        other[22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    EXPECT_NE(eng::AudioClip::FromOggVorbis("end", other).error().find("not Vorbis"), std::string::npos);
}

TEST(DeferredClip, IsReadOnceOnFirstUseAndAFailureIsKept) {
    int reads = 0;
    const Bytes ogg = Ogg(2205, 22050);
    auto clip = eng::AudioClip::Deferred("memory02", [&]() -> eng::AssetResult<Bytes> {
        ++reads;
        return ogg;
    });
    EXPECT_EQ(clip->name(), "memory02");
    EXPECT_FALSE(clip->loaded());
    EXPECT_EQ(reads, 0);  // a name costs nothing
    // The length is not known without the data, so this call triggers the read: 2205 / 22050 = 0.1
    // s.
    EXPECT_DOUBLE_EQ(clip->duration(), 0.1);
    EXPECT_TRUE(clip->loaded());
    // Load gives back an error text, or nothing when the clip is good.
    EXPECT_FALSE(clip->Load());
    EXPECT_EQ(clip->bytes(), ogg);
    EXPECT_EQ(reads, 1);

    // The reader can return an error, return bytes that are no sound, or throw. In each case Load
    // has to hand back the reason as text, so an exception must not escape.
    const struct {
        const char* label;
        eng::AudioClip::Reader read;
        const char* reason;
    } broken[] = {
        {"damaged entry",
         [] { return eng::AssetResult<Bytes>(eng::AssetError{"se: entry 'kami' is damaged"}); }, "damaged"},
        {"not a sound",
         [] {
             return eng::AssetResult<Bytes>(Bytes{'n', 'o', 'p', 'e'});
         },
         "not a RIFF/WAVE"},
        {"the reader throws", []() -> eng::AssetResult<Bytes> { throw std::runtime_error("disk gone"); },
         "disk gone"},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.label);
        int calls = 0;
        auto bad = eng::AudioClip::Deferred("kami", [&calls, read = c.read] {
            ++calls;
            return read();
        });
        ASSERT_TRUE(bad->Load());
        EXPECT_NE(bad->Load()->find(c.reason), std::string::npos) << *bad->Load();
        // After a failed load the clip answers as an empty one.
        EXPECT_EQ(bad->frames(), 0u);
        EXPECT_TRUE(bad->bytes().empty());
        EXPECT_EQ(calls, 1);  // not read again
        // Nowhere to play it: the silent device refuses it as the mixer would.
        eng::SilentAudioDevice device;
        EXPECT_FALSE(device.Play(eng::AudioDevice::EffectChannel(0), bad, false));
        EXPECT_EQ(device.Clip(eng::AudioDevice::EffectChannel(0)), nullptr);
    }
}

}  // namespace
