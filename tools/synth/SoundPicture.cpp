/*
 * Draws samples as an RGB picture and packs it into PNG bytes in memory. Png fills one pixel grid
 * in two passes, the waveform rows first and the spectrum rows below them, with each column
 * standing for an equal share of the clip. The grid is then flattened into rows, compressed by
 * zlib and wrapped in PNG chunks. An empty clip still gives a valid picture showing just the
 * background.
 */
#include "tools/synth/SoundPicture.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string_view>

#include "tools/synth/Fft.h"

namespace synth {

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

// Dark blue through red to pale yellow.
Rgb Heat(double x) {
    x = std::clamp(x, 0.0, 1.0);
    const auto c = [](double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255); };
    return {c(1.8 * x - 0.2), c(1.6 * x - 0.6), c(x < 0.4 ? 0.25 + x : 2.5 * x - 1.5)};
}

// Highest byte first, the order PNG uses for its numbers.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& body) {
    Put32(out, static_cast<std::uint32_t>(body.size()));
    // The length counts the body alone, while the checksum covers type and body, so start is taken
    // after the length is written.
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out,
          static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::vector<std::uint8_t> SoundPicture::Png(const std::vector<float>& samples, int sampleRate) {
    const int width = kWidth;
    const int height = kWaveHeight + kSpectrumHeight;
    std::vector<Rgb> pixels(static_cast<std::size_t>(width * height), Rgb{12, 12, 24});
    const std::size_t n = samples.size();

    for (int x = 0; x < width && n > 0; ++x) {
        const std::size_t from = n * x / width;
        // A clip shorter than the picture is wide would give empty ranges; from + 1 makes
        // neighbouring columns share a sample instead.
        const std::size_t to = std::max(from + 1, n * (x + 1) / width);
        // Starting both at 0 ties every bar to the centre line, even where the samples all lie on
        // one side.
        float low = 0, high = 0;
        for (std::size_t i = from; i < to && i < n; ++i) {
            low = std::min(low, samples[i]);
            high = std::max(high, samples[i]);
        }
        // Samples must lie in -1 .. 1 for the row to stay inside the waveform area: 1 gives row 0,
        // 0 gives row 59 and -1 gives row 119.
        const auto row = [](float v) { return static_cast<int>((1 - v) * 0.5f * (kWaveHeight - 1)); };
        for (int y = row(high); y <= row(low); ++y)
            pixels[static_cast<std::size_t>(y * width + x)] = {120, 220, 160};
        pixels[static_cast<std::size_t>((kWaveHeight / 2) * width + x)].g = 90;
    }

    // Short effects need sharp timing, music needs sharp pitch.
    const std::size_t kFrame = n > static_cast<std::size_t>(4 * sampleRate) ? 2048 : 512;
    std::vector<std::complex<double>> frame(kFrame);
    const double nyquist = sampleRate / 2.0;
    for (int x = 0; x < width && n > 0; ++x) {
        const std::size_t centre = n * x / width;
        for (std::size_t i = 0; i < kFrame; ++i) {
            const std::size_t at = centre + i;
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (kFrame - 1));
            // The frame reaches half its length to either side of centre. The first test keeps the
            // unsigned subtraction from wrapping, and places outside the clip count as silence.
            frame[i] = at >= kFrame / 2 && at - kFrame / 2 < n ? samples[at - kFrame / 2] * hann : 0.0;
        }
        Fft::Transform(frame);
        for (int y = 0; y < kSpectrumHeight; ++y) {
            const double fraction = 1 - static_cast<double>(y) / (kSpectrumHeight - 1);
            // Equal steps down the picture are equal pitch ratios. At 44.1 kHz the top row is
            // 22050 Hz, the middle about 939 Hz and the bottom 40 Hz.
            const double hz = 40 * std::pow(nyquist / 40, fraction);
            const auto bin =
                std::min<std::size_t>(kFrame / 2 - 1, static_cast<std::size_t>(hz * kFrame / sampleRate));
            // A full-scale sine peaks at kFrame / 4 under a Hann window, so it comes out as about
            // 0 dB.
            const double magnitude = std::abs(frame[bin]) / (kFrame / 4);
            const double db = magnitude > 1e-9 ? 20 * std::log10(magnitude) : -180;
            // Maps -90 .. 0 dB to 0 .. 1; -45 dB gives 0.5, an orange red. Heat clamps what falls
            // outside.
            pixels[static_cast<std::size_t>((kWaveHeight + y) * width + x)] = Heat((db + 90) / 90);
        }
    }

    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(height * (width * 3 + 1)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            const Rgb& p = pixels[static_cast<std::size_t>(y * width + x)];
            raw.insert(raw.end(), {p.r, p.g, p.b});
        }
    }
    // compressBound gives the worst case; compress2 then sets packedSize to the bytes really used,
    // and the buffer is cut to that.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(packedSize);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
}

}  // namespace synth
