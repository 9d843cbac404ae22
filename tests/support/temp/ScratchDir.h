/*
 * Wraps a temporary folder with path building and static file helpers, which work on whatever path
 * they are given.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "tests/support/temp/TempDir.h"

namespace assets_test {

// A scratch folder with small file helpers.
class ScratchDir {
public:
    const std::filesystem::path& path() const { return dir_.path(); }
    std::filesystem::path operator/(std::string_view relative) const { return dir_.path() / relative; }

    static void Write(const std::filesystem::path& file, std::string_view text);
    static void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
    static std::vector<std::uint8_t> Read(const std::filesystem::path& file);

private:
    // Owns the folder, so paths taken from this object lead nowhere once it is destroyed.
    eng::test::TempDir dir_;
};

}  // namespace assets_test
