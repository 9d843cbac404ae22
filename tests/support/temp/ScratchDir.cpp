/*
 * Writes and reads whole files in binary mode, so bytes pass through unchanged.
 */
#include "tests/support/temp/ScratchDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace assets_test {

void ScratchDir::Write(const std::filesystem::path& file, std::string_view text) {
    // Lets a test write "data/sheets/HINT.csv" into an empty folder.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void ScratchDir::Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    Write(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> ScratchDir::Read(const std::filesystem::path& file) {
    // A missing file reads as an empty vector, so a comparison of two missing files would pass.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace assets_test
