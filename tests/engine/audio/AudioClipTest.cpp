/*
 * Builds WAV files byte by byte and checks what AudioClip::FromWav reads from them or why it
 * refuses them. FormatChunk makes a format body, Chunk puts a tag and a size before a body, and
 * Riff joins chunks into a whole file, so a case can bend one field and leave the rest well
 * formed. One table pairs valid files with their expected properties, the other pairs broken files
 * with a piece of the expected error text.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/synth/WavFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as WAV needs: Put(out, 22050, 2) appends 0x22 and then 0x56, since 22050 is
// 0x5622. Bits above the given byte count are dropped.
void Put(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void Tag(Bytes& out, const char* tag) {
    // One byte at a time: GCC 12 at -O2 misreads a range insert into an empty vector as an overflow.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The cases fill this by position, as in {1, 1, 48000, 24, -1, true}, so the field order must not
// change.
struct Format {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    int blockAlign = -1;  // -1: the right one
    bool extensible = false;
};

Bytes FormatChunk(const Format& f) {
    Bytes body;
    Put(body, f.extensible ? 0xFFFE : f.tag, 2);
    Put(body, f.channels, 2);
    Put(body, f.rate, 4);
    // Multiplied before dividing: 16-bit stereo gives 2 * 16 / 8 = 4 bytes per frame.
    const int align = f.blockAlign >= 0 ? f.blockAlign : f.channels * f.bits / 8;
    Put(body, f.rate * static_cast<std::uint32_t>(align), 4);
    Put(body, static_cast<std::uint32_t>(align), 2);
    Put(body, f.bits, 2);
    if (f.extensible) {
        // Counts the extension bytes that follow: 2 for the bits, 4 for the zero field, 2 for the
        // tag and 14 for the rest of the GUID.
        Put(body, 22, 2);
        Put(body, f.bits, 2);
        Put(body, 0, 4);
        Put(body, f.tag, 2);  // sub-format GUID starts with the plain format tag
        body.insert(body.end(), 14, 0);
    }
    return body;
}

Bytes Chunk(const char* tag, const Bytes& body) {
    Bytes out;
    Tag(out, tag);
    Put(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    // RIFF chunks start at even offsets. The pad byte is not counted in the size, so a 7-byte body
    // says 7 but takes up 8.
    if (body.size() & 1) out.push_back(0);
    return out;
}

Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body;
    Tag(body, "WAVE");
    for (const auto& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    Bytes out;
    Tag(out, "RIFF");
    // Covers "WAVE" and the chunks but not the 8 bytes of the RIFF tag and this size, so it is the
    // file length minus 8.
    Put(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

TEST(AudioClip, ReadsFormatAndDurationFromTheHeader) {
    const struct {
        const char* label;
        Bytes wav;
        int channels, rate, bits;
        // Seconds are data bytes / block align / rate: the stereo case has 88200 / 4 = 22050
        // frames, which at 44100 Hz last 0.5 s.
        double seconds;
    } cases[] = {
        {"synth output", synth::WavFile::Encode(std::vector<float>(22050, 0.1f), 22050), 1, 22050, 16, 1.0},
        {"stereo 44.1k",
         Riff({Chunk("fmt ", FormatChunk({1, 2, 44100, 16})), Chunk("data", Bytes(44100 * 4 / 2))}), 2, 44100,
         16, 0.5},
        {"extensible 24-bit",
         Riff({Chunk("fmt ", FormatChunk({1, 1, 48000, 24, -1, true})), Chunk("data", Bytes(3 * 12000))}), 1,
         48000, 24, 0.25},
        {"float", Riff({Chunk("fmt ", FormatChunk({3, 1, 8000, 32})), Chunk("data", Bytes(4 * 8000))}), 1,
         8000, 32, 1.0},
        {"odd chunk padded before data",
         Riff({Chunk("fmt ", FormatChunk({})), Chunk("LIST", Bytes(7, 'x')), Chunk("data", Bytes(2 * 2205))}),
         1, 22050, 16, 0.1},
        {"8-bit", Riff({Chunk("fmt ", FormatChunk({1, 1, 11025, 8})), Chunk("data", Bytes(11025, 128))}), 1,
         11025, 8, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto clip = eng::AudioClip::FromWav("kami", c.wav);
        ASSERT_TRUE(clip) << clip.error();
        EXPECT_EQ(clip.value().name(), "kami");
        EXPECT_EQ(clip.value().channels(), c.channels);
        EXPECT_EQ(clip.value().sampleRate(), c.rate);
        EXPECT_EQ(clip.value().bitsPerSample(), c.bits);
        EXPECT_DOUBLE_EQ(clip.value().duration(), c.seconds);
        // The clip keeps the whole file, header included, not just the samples.
        EXPECT_EQ(clip.value().bytes(), c.wav);
    }
}

TEST(AudioClip, RefusesBrokenHeadersWithAReason) {
    const Bytes fmt = Chunk("fmt ", FormatChunk({}));
    const Bytes data = Chunk("data", Bytes(200));
    const Bytes good = Riff({fmt, data});
    auto cut = [](Bytes b, std::size_t size) {
        b.resize(size);
        return b;
    };
    // Where channels * bits / 8 gives 0 or rounds down, the case states its own block align:
    // 12-bit mono would give 1, so it passes 2.
    const struct {
        const char* label;
        Bytes wav;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a RIFF/WAVE"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE"},
        {"truncated", cut(good, good.size() - 50), "shorter than its RIFF header"},
        {"no format", Riff({data}), "before the format chunk"},
        {"no data", Riff({fmt}), "no data chunk"},
        {"nothing", Riff({}), "no format chunk"},
        {"two formats", Riff({fmt, fmt, data}), "two format"},
        {"two data", Riff({fmt, data, data}), "two data"},
        {"ADPCM", Riff({Chunk("fmt ", FormatChunk({2, 1, 22050, 4, 1})), data}), "sample format 2"},
        {"12-bit", Riff({Chunk("fmt ", FormatChunk({1, 1, 22050, 12, 2})), data}), "12 bits"},
        {"no channels", Riff({Chunk("fmt ", FormatChunk({1, 0, 22050, 16, 2})), data}), "0 channels"},
        {"absurd rate", Riff({Chunk("fmt ", FormatChunk({1, 1, 5, 16})), data}), "sample rate 5"},
        {"block size lies", Riff({Chunk("fmt ", FormatChunk({1, 1, 22050, 16, 4})), data}), "block size"},
        {"half a frame", Riff({fmt, Chunk("data", Bytes(201))}), "inside a sample frame"},
        {"short format", Riff({Chunk("fmt ", Bytes(10)), data}), "format chunk is too short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto clip = eng::AudioClip::FromWav("st5_alerm", c.wav);
        ASSERT_FALSE(clip);
        EXPECT_NE(clip.error().find("sound 'st5_alerm'"), std::string::npos) << clip.error();
        EXPECT_NE(clip.error().find(c.reason), std::string::npos) << clip.error();
    }

    // A chunk whose size runs past the file.
    Bytes lying = good;
    // The file ends with the 4-byte size and 200 data bytes, so the size starts 204 bytes before
    // the end. Its two low bytes set to 0xFF turn 200 into 65535, while the RIFF size stays right.
    lying[good.size() - 200 - 4] = 0xFF;  // the data chunk's size, low byte
    lying[good.size() - 200 - 3] = 0xFF;
    EXPECT_NE(eng::AudioClip::FromWav("x", lying).error().find("runs past the end"), std::string::npos);
}

}  // namespace
