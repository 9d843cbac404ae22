/*
 * Fingerprints pack files and keeps the list of those that passed, loaded from a text file by the
 * constructor and rewritten after each addition. Known and Remember both take a fresh fingerprint
 * through Take, so a lookup compares the pack as it is now with the list in memory. Remember
 * relies on its caller to have run the full check and does none itself. A pack that cannot be
 * fingerprinted is simply not known or not recorded.
 */
#include "engine/assets/PackCheckStamps.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/log/Log.h"

namespace eng {

namespace {

constexpr std::streamoff kEdge = 64 * 1024;
constexpr std::string_view kHeader = "soramine pack checks 1";

// Continues a running crc over count bytes at from, so two ranges chain into one value. A short
// read returns 0 and leaves the stream failed, which is how Take tells it from a real checksum of
// 0.
std::uint32_t Crc(std::ifstream& in, std::streamoff from, std::streamoff count, std::uint32_t crc) {
    std::vector<char> buffer(static_cast<std::size_t>(count));
    in.seekg(from);
    in.read(buffer.data(), count);
    if (in.gcount() != count) return 0;
    return static_cast<std::uint32_t>(
        crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(count)));
}

}  // namespace

PackCheckStamps::PackCheckStamps(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_);
    std::string line;
    if (!in || !std::getline(in, line) || line != kHeader) {
        log_.Line("pack check stamps ", file_.string(), " are unreadable; every pack is checked in full");
        return;
    }
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Stamp stamp;
        // The path comes last and runs to the end of the line, so it may contain spaces; ws drops
        // the separator before it.
        if (!(fields >> stamp.size >> stamp.time >> stamp.crc) || !(fields >> std::ws) ||
            !std::getline(fields, stamp.path) || stamp.path.empty()) {
            log_.Line("pack check stamps ", file_.string(), " are damaged; every pack is checked in full");
            stamps_.clear();
            return;
        }
        stamps_.push_back(std::move(stamp));
    }
}

bool PackCheckStamps::Take(const std::filesystem::path& pack, Stamp& stamp) {
    std::error_code ec;
    // Made absolute and normalized so that two relative spellings of one pack give the same stamp.
    stamp.path = std::filesystem::absolute(pack, ec).lexically_normal().string();
    if (ec) return false;
    stamp.size = std::filesystem::file_size(pack, ec);
    if (ec) return false;
    auto time = std::filesystem::last_write_time(pack, ec);
    if (ec) return false;
    stamp.time = static_cast<std::int64_t>(time.time_since_epoch().count());
    std::ifstream in(pack, std::ios::binary);
    if (!in) return false;
    const auto size = static_cast<std::streamoff>(stamp.size);
    const std::streamoff head = std::min(size, kEdge);
    // The tail never overlaps the head: at 200 KiB it starts at 136 KiB, at 100 KiB it starts at
    // 64 KiB and covers 36, and at 40 KiB it is empty.
    const std::streamoff tailFrom = std::max(head, size - kEdge);
    std::uint32_t crc = Crc(in, 0, head, 0);
    if (size > tailFrom) crc = Crc(in, tailFrom, size - tailFrom, crc);
    stamp.crc = crc;
    return static_cast<bool>(in);
}

bool PackCheckStamps::Known(const std::filesystem::path& pack) const {
    Stamp now;
    if (!Take(pack, now)) return false;
    return std::find(stamps_.begin(), stamps_.end(), now) != stamps_.end();
}

void PackCheckStamps::Remember(const std::filesystem::path& pack) {
    Stamp now;
    if (!Take(pack, now)) return;
    // Keeps one stamp per path, so the pack's earlier state no longer counts as known.
    std::erase_if(stamps_, [&](const Stamp& s) { return s.path == now.path; });
    stamps_.push_back(std::move(now));
    Save();
}

void PackCheckStamps::Save() const {
    // Written aside and renamed, so a crash mid-write leaves the old stamps or none, never half.
    std::filesystem::path temp = file_;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << kHeader << '\n';
        for (const Stamp& s : stamps_)
            out << s.size << ' ' << s.time << ' ' << s.crc << ' ' << s.path << '\n';
        // Closing flushes the buffer, so a late write error shows in the stream state before the
        // rename.
        out.close();
        if (!out) {
            log_.Line("cannot write the pack check stamps ", temp.string(),
                      "; packs are checked in full again");
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file_, ec);
    if (ec) {
        log_.Line("cannot write the pack check stamps ", file_.string(), ": ", ec.message());
        std::filesystem::remove(temp, ec);
    }
}

}  // namespace eng
