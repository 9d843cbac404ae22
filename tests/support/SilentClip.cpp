/*
 * Assembles a WAV file in memory, a 44-byte header followed by zero samples, and parses it with
 * AudioClip::FromWav, so sound packs need no files on disk.
 */
#include "tests/support/SilentClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace eng::test {

std::shared_ptr<const AudioClip> SilentClip(const std::string& name, double seconds) {
    const std::uint32_t rate = 8000;
    // The sample count is cut to a whole number before doubling, which keeps the size even for
    // 16-bit samples: 0.25 s gives 2000 samples and 4000 bytes, and the RIFF size below becomes
    // 4036.
    const auto dataBytes = static_cast<std::uint32_t>(seconds * rate) * 2;
    std::vector<std::uint8_t> b;
    auto tag = [&](const char* s) { b.insert(b.end(), s, s + 4); };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    b.resize(b.size() + dataBytes, 0);
    auto clip = AudioClip::FromWav(name, std::move(b));
    EXPECT_TRUE(clip.ok()) << clip.error();
    return clip.ok() ? std::make_shared<const AudioClip>(std::move(clip).value()) : nullptr;
}

}  // namespace eng::test
