#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace packer {

// What the packer refuses to pack. Each returns the problem, worded after "file: ", or nothing.
class SourceChecks {
public:
    // Valid UTF-8; the problem names the line ("line 12: ...").
    static std::optional<std::string> Csv(const std::vector<std::uint8_t>& bytes);
    // Parses as JSON; the problem is the parser's message.
    static std::optional<std::string> Json(const std::vector<std::uint8_t>& bytes);
    // A scene or template layout the game's loader can read: the JSON, and the loader's own keys
    // and their kinds (components' fields are left to the data tests, which build every scene).
    static std::optional<std::string> Scene(const std::vector<std::uint8_t>& bytes);
    static std::optional<std::string> Template(const std::vector<std::uint8_t>& bytes);
    // Rasterises with SDL_image to a picture of non-zero size.
    static std::optional<std::string> Svg(const std::vector<std::uint8_t>& bytes);
    // A WAV or Ogg Vorbis file the audio devices accept, holding at least one sample.
    static std::optional<std::string> Sound(const std::string& name, const std::vector<std::uint8_t>& bytes);

    // Spreadsheet exports often start with a byte-order mark; the sheet reader would take
    // it for part of the first label, so the packer drops it.
    static void StripByteOrderMark(std::vector<std::uint8_t>& bytes);
};

}  // namespace packer
