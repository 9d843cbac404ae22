/*
 * Writes small ARGB surfaces with PngWriter and decodes them again through SDL_image, so that the
 * encoder is checked against an independent reader. A second test covers the error text returned
 * for a wrong pixel format and for a folder that does not exist.
 */
#include "platform/render/PngWriter.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/render/SdlHandles.h"

namespace eng::test {
namespace {

// The process id keeps test processes running at the same time apart. Within one process the same
// name gives the same path.
std::filesystem::path TempFile(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("soramine-png-") + std::to_string(::getpid()) + "-" + name);
}

// Every channel of every pixel, alpha included, survives a write and a read by another decoder,
// odd sizes and level 0 (stored) included.
TEST(PngWriter, ReadsBackTheSamePixels) {
    struct Case {
        int w, h, level;
    } cases[] = {{1, 1, PngWriter::kFastLevel}, {37, 5, PngWriter::kFastLevel}, {64, 64, 0}, {13, 9, 9}};
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_NE(surface, nullptr);
        for (int y = 0; y < c.h; ++y) {
            // The pitch is in bytes while the pointer steps in 32-bit pixels: with a pitch of 148,
            // row 2 starts at element 2 * 148 / 4 = 74.
            auto* row = static_cast<std::uint32_t*>(surface->pixels) + y * surface->pitch / 4;
            // Even rows repeat one opaque colour and odd rows are noise with varying alpha, so
            // both kinds of data pass through the encoder.
            for (int x = 0; x < c.w; ++x)
                row[x] = y % 2 ? static_cast<std::uint32_t>(random()) : 0xff102030u;
        }
        auto file = TempFile("round.png");
        auto error = PngWriter::Write(*surface, file, c.level);
        ASSERT_FALSE(error.has_value()) << *error;
        SurfacePtr loaded(IMG_Load(file.string().c_str()));
        // Removed before the checks, so a failing one leaves no file behind.
        std::filesystem::remove(file);
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SurfacePtr back(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->w, c.w);
        ASSERT_EQ(back->h, c.h);
        for (int y = 0; y < c.h; ++y) {
            // Compares only the w * 4 bytes of picture in each row, because the two surfaces may
            // differ in pitch.
            EXPECT_EQ(std::memcmp(static_cast<const char*>(back->pixels) + y * back->pitch,
                                  static_cast<const char*>(surface->pixels) + y * surface->pitch,
                                  static_cast<std::size_t>(c.w) * 4),
                      0)
                << c.w << " x " << c.h << ", row " << y;
        }
    }
}

TEST(PngWriter, RefusesOtherFormatsAndUnwritablePlaces) {
    SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24));
    auto file = TempFile("other.png");
    auto error = PngWriter::Write(*rgb, file);
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(std::filesystem::exists(file));

    SurfacePtr argb(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    error =
        PngWriter::Write(*argb, std::filesystem::temp_directory_path() / "soramine-no-such-dir" / "x.png");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("soramine-no-such-dir"), std::string::npos) << *error;
}

}  // namespace
}  // namespace eng::test
