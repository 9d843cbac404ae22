#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

class Log;

// Remembers the pack files that passed the full page check, so an unchanged pack is not read
// page by page at every start. A pack counts as unchanged while its size, modification time and
// the CRC-32 of its first and last 64 KiB (the SQLite header and the newest pages) are as they
// were. The stamp file is a cache: when it cannot be read or written, every pack is checked in
// full, with a log line.
class PackCheckStamps {
public:
    PackCheckStamps(std::filesystem::path file, Log& log);

    bool Known(const std::filesystem::path& pack) const;
    // Records a pack that has just passed the full check and writes the stamp file.
    void Remember(const std::filesystem::path& pack);

private:
    struct Stamp {
        std::string path;
        std::uintmax_t size = 0;
        std::int64_t time = 0;
        std::uint32_t crc = 0;
        bool operator==(const Stamp&) const = default;
    };
    static bool Take(const std::filesystem::path& pack, Stamp& stamp);
    void Save() const;

    std::filesystem::path file_;
    Log& log_;
    std::vector<Stamp> stamps_;
};

}  // namespace eng
