#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace packer {

// Collects entries and writes them as a standard sqlar archive. The output depends only on
// the entries: fixed mode and mtime, entries in name order, fixed page settings and zlib
// level, one transaction into a fresh file.
class SqlarWriter {
public:
    static constexpr int kMode = 0100644;
    static constexpr int kCompressionLevel = 9;
    static constexpr int kPageSize = 4096;

    // False when an entry of that name is already there.
    bool Add(const std::string& name, std::vector<std::uint8_t> data);
    std::size_t size() const { return entries_.size(); }

    // Writes the archive to file (replacing it). The error text names the file.
    std::optional<std::string> WriteTo(const std::filesystem::path& file) const;

private:
    std::map<std::string, std::vector<std::uint8_t>> entries_;
};

}  // namespace packer
