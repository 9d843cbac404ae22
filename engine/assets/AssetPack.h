#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetResult.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// A read-only SQLite archive (the standard "sqlar" table, the format of `sqlite3 -A`).
// The asset pack "myresources" and the sound packs "bgm" and "se" all use it.
//
// Thread-compatible: one connection per pack; use a pack from one thread at a time
// (it may be opened on a worker and then handed to the main thread).
class AssetPack {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Whether Open reads every page of the database. Skip is for a pack already checked in full
    // and unchanged since (see PackCheckStamps); damage found later is reported by Read.
    enum class PageCheck { Full, Skip };

    // Refuses packs it cannot trust: a missing file, a file that is not SQLite, a damaged
    // database, no sqlar table, or an entry whose stored size cannot be right.
    static AssetResult<AssetPack> Open(const std::filesystem::path& path, PageCheck pages = PageCheck::Full);

    AssetPack(AssetPack&& other) noexcept;
    AssetPack& operator=(AssetPack&& other) noexcept;
    AssetPack(const AssetPack&) = delete;
    AssetPack& operator=(const AssetPack&) = delete;
    ~AssetPack();

    // The entry's bytes, inflated. A missing entry, a refused name or a damaged entry is an error.
    AssetResult<Bytes> Read(std::string_view name) const;
    AssetResult<std::string> ReadText(std::string_view name) const;

    // Whether a readable file entry of that name exists (refused names never do).
    bool Has(std::string_view name) const;

    // File entries whose name starts with prefix, sorted by name (byte order).
    std::vector<std::string> List(std::string_view prefix = {}) const;

    // Reads every entry once; the first damaged one is reported. For tools and tests.
    std::optional<std::string> Verify() const;

    const std::filesystem::path& path() const { return path_; }

    // Why a name is refused, or nothing when it is a clean relative name: no "..", "." or
    // empty segments, no leading '/', no backslash, colon or control characters, valid UTF-8.
    static std::optional<std::string> CheckEntryName(std::string_view name);

    // Largest entry a pack may hold; a bigger stored size means the entry is damaged.
    static constexpr std::int64_t kMaxEntrySize = std::int64_t{256} << 20;

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    AssetPack(std::filesystem::path path, Db db, Stmt read, Stmt has);

    std::string Describe() const;

    std::filesystem::path path_;
    Db db_;
    Stmt read_;  // prepared once; Read() is the hot path when sprites load
    Stmt has_;   // reads no data: Has() on a music clip must not load megabytes
};

}  // namespace eng
