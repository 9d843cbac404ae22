/*
 * Reads named files from an SQLite archive whose sqlar rows hold a mode, a full size and data that
 * is either raw or zlib-compressed. Open checks the database and the stored sizes, then prepares
 * two lookup statements that the pack keeps. Read and Has reuse them, resetting them after each
 * lookup, so two calls on one pack must not overlap even though both are const. ReadText and
 * Verify go through Read, and List applies the same name rules as Read. Failures come back as
 * AssetError values naming the pack.
 */
#include "engine/assets/AssetPack.h"

#include <sqlite3.h>
#include <zlib.h>

#include <system_error>
#include <utility>

#include "engine/assets/Utf8.h"

namespace eng {

namespace {

// Octal Unix mode bits. 0100644 masked gives 0100000, a regular file; 040755 gives 040000, a
// folder, which is left out.
constexpr std::int64_t kTypeMask = 0170000;
constexpr std::int64_t kRegularFile = 0100000;

// sqlar writers that do not record a mode store 0; anything else must say "regular file".
bool IsFileMode(std::int64_t mode) {
    return mode == 0 || (mode & kTypeMask) == kRegularFile;
}

// Adds quotes without escaping, for messages only; entry names reach SQL as bound parameters.
std::string Quoted(std::string_view text) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) about "'" + std::string.
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    out += text;
    out += '\'';
    return out;
}

}  // namespace

void AssetPack::DbCloser::operator()(sqlite3* db) const {
    // The v2 close accepts null and keeps a connection alive until its last statement is
    // finalized, so the defaulted move assignment works whichever member it replaces first.
    sqlite3_close_v2(db);
}
void AssetPack::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

AssetPack::AssetPack(std::filesystem::path path, Db db, Stmt read, Stmt has)
    : path_(std::move(path)), db_(std::move(db)), read_(std::move(read)), has_(std::move(has)) {}

// The source is left with empty handles, which Read, Has and List test before use.
AssetPack::AssetPack(AssetPack&& other) noexcept = default;
AssetPack& AssetPack::operator=(AssetPack&& other) noexcept = default;
AssetPack::~AssetPack() {
    read_.reset();  // statements before their connection
    has_.reset();
    db_.reset();
}

std::string AssetPack::Describe() const {
    return "asset pack " + Quoted(path_.string());
}

std::optional<std::string> AssetPack::CheckEntryName(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.size() > 1024) return "the name is longer than 1024 bytes";
    if (!Utf8::IsValid(name)) return "the name is not valid UTF-8";
    for (const char c : name) {
        // Where char is signed, bytes of multi-byte UTF-8 characters are negative and would pass
        // for control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return "the name holds a control character";
        if (c == '\\') return "the name holds a backslash";
        if (c == ':') return "the name holds a colon";
    }
    // Tested before the segments so that "/a" is reported as absolute and not as having an empty
    // segment.
    if (name.front() == '/') return "the name is an absolute path";
    std::size_t start = 0;
    // Cuts at each slash: "a/b" yields "a" and "b". "a//b" and "a/" each yield an empty segment
    // and are refused.
    while (true) {
        const std::size_t slash = name.find('/', start);
        const std::string_view segment =
            name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty()) return "the name has an empty segment";
        if (segment == "..") return "a '..' segment leaves the pack";
        if (segment == ".") return "the name has a '.' segment";
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return std::nullopt;
}

AssetResult<AssetPack> AssetPack::Open(const std::filesystem::path& path, PageCheck pages) {
    const std::string label = "asset pack " + Quoted(path.string());
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return AssetError{label + ": no such file"};
    if (std::filesystem::is_directory(status)) return AssetError{label + ": is a folder, not a pack"};

    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.string().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // SQLite can return a handle even when opening fails, so it is owned before the result is
    // checked. The handle is null only if it could not be allocated, hence the two message sources
    // below.
    Db db(raw);
    if (opened != SQLITE_OK) {
        return AssetError{label + ": cannot open (" + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(opened)) +
                          ")"};
    }
    auto prepare = [&db](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        // The result code is dropped because the statement stays null on failure. Callers test
        // that and call failure at once, while the connection still holds the message.
        sqlite3_prepare_v2(db.get(), sql, -1, &stmt, nullptr);
        return Stmt(stmt);
    };
    auto failure = [&](const std::string& what) {
        return AssetError{label + ": " + what + " (" + sqlite3_errmsg(db.get()) + ")"};
    };

    // A truncated or overwritten file shows up here rather than as missing rows later.
    if (pages == PageCheck::Full) {
        // SQLite reads the file lazily, so one that is no database can open without error and fail
        // only here. Without the full check, the schema query below is the first to notice.
        Stmt check = prepare("PRAGMA quick_check");
        if (!check) return failure("not a readable SQLite file");
        const int step = sqlite3_step(check.get());
        if (step != SQLITE_ROW) return failure("not a readable SQLite file");
        // A sound database gives the single row "ok"; otherwise the first row describes a problem
        // and goes into the message.
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (verdict == nullptr || std::string_view(verdict) != "ok") {
            return AssetError{label + ": the database is damaged (" + (verdict ? verdict : "?") + ")"};
        }
    }
    {
        Stmt table = prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'sqlar'");
        if (!table) return failure("cannot read the schema");
        if (sqlite3_step(table.get()) != SQLITE_ROW) return AssetError{label + ": no sqlar table"};
    }
    // Stored sizes are checked up front (cheap: no blob is loaded); the data itself when read.
    {
        Stmt sizes = prepare("SELECT name, mode, sz, length(data), typeof(data) FROM sqlar");
        if (!sizes) return failure("the sqlar table lacks its columns");
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(sizes.get())) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(sizes.get(), 0));
            const std::int64_t mode = sqlite3_column_int64(sizes.get(), 1);
            // Folders and other special entries carry no file data, so their sizes are not judged.
            if (!IsFileMode(mode)) continue;
            const std::int64_t sz = sqlite3_column_int64(sizes.get(), 2);
            const std::int64_t length = sqlite3_column_int64(sizes.get(), 3);
            const std::string_view type = reinterpret_cast<const char*>(sqlite3_column_text(sizes.get(), 4));
            // With sz 100, a length of 40 means compressed and 100 means raw, while 120 is
            // refused. A NULL value has a NULL length, which reads as 0.
            const bool sizeOk = sqlite3_column_type(sizes.get(), 2) == SQLITE_INTEGER && sz >= 0 &&
                                sz <= kMaxEntrySize && length <= sz;
            // Text and numbers have a length too, so the type is checked separately. NULL is
            // accepted only for an empty file.
            const bool dataOk = type == "blob" || (type == "null" && sz == 0);
            if (!sizeOk || !dataOk) {
                return AssetError{label + ": entry " + Quoted(name ? name : "") + " is damaged (size " +
                                  std::to_string(sz) + ", " + std::to_string(length) + " " +
                                  std::string(type) + " bytes stored)"};
            }
        }
        // The loop also ends on an error, and this tells that apart from the normal end of the
        // table.
        if (step != SQLITE_DONE) return failure("the sqlar table cannot be read");
    }
    Stmt read = prepare("SELECT mode, sz, data FROM sqlar WHERE name = ?1");
    Stmt has = prepare("SELECT mode FROM sqlar WHERE name = ?1");
    if (!read || !has) return failure("the sqlar table lacks its columns");
    return AssetPack(path, std::move(db), std::move(read), std::move(has));
}

AssetResult<AssetPack::Bytes> AssetPack::Read(std::string_view name) const {
    if (auto refused = CheckEntryName(name)) {
        return AssetError{Describe() + ": refused entry name " + Quoted(name) + " (" + *refused + ")"};
    }
    if (!read_) return AssetError{Describe() + ": the pack was moved away"};
    sqlite3_stmt* stmt = read_.get();
    // A statement that has been stepped must be reset before it can be bound again.
    sqlite3_reset(stmt);
    // The name check above caps the length at 1024, so the cast to int cannot overflow.
    // SQLITE_TRANSIENT makes SQLite copy the name.
    sqlite3_bind_text(stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    const int step = sqlite3_step(stmt);
    // Resetting invalidates the blob pointer, so this must run after the data has been copied or
    // inflated, and on each way out once the statement has been stepped.
    auto done = [stmt] {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    };
    if (step == SQLITE_DONE) {
        done();
        return AssetError{Describe() + ": no entry " + Quoted(name)};
    }
    if (step != SQLITE_ROW) {
        // Copied before the reset, which may replace the connection's message.
        std::string message = sqlite3_errmsg(db_.get());
        done();
        return AssetError{Describe() + ": cannot read entry " + Quoted(name) + " (" + message + ")"};
    }
    const std::int64_t mode = sqlite3_column_int64(stmt, 0);
    const std::int64_t sz = sqlite3_column_int64(stmt, 1);
    const auto* data = static_cast<const Bytef*>(sqlite3_column_blob(stmt, 2));
    const auto stored = static_cast<std::int64_t>(sqlite3_column_bytes(stmt, 2));
    auto damaged = [&](const std::string& why) {
        done();
        return AssetError{Describe() + ": entry " + Quoted(name) + " is damaged (" + why + ")"};
    };
    if (!IsFileMode(mode)) {
        done();
        return AssetError{Describe() + ": entry " + Quoted(name) + " is not a file"};
    }
    // Open looked at the sizes once, but the file may have changed since. The limit is tested
    // before sz decides the allocation.
    if (sz < 0 || sz > kMaxEntrySize) return damaged("impossible size " + std::to_string(sz));
    if (stored > sz) return damaged("more data than its size");
    if (stored == 0 && sz > 0) return damaged("no data for " + std::to_string(sz) + " bytes");

    Bytes bytes(static_cast<std::size_t>(sz));
    // Equal sizes mark raw data: sz 100 with 100 bytes stored is copied, with 40 stored it is
    // inflated. For an empty entry the pointer may be null, so nothing is copied.
    if (stored == sz) {
        if (sz > 0) bytes.assign(data, data + stored);
    } else {
        uLongf produced = static_cast<uLongf>(sz);
        uLong consumed = static_cast<uLong>(stored);
        const int inflated = uncompress2(bytes.data(), &produced, data, &consumed);
        // The output is full but the stream has not finished. Leftover input means there was more
        // to unpack; with all input used, the stream lacks its end.
        if (inflated == Z_BUF_ERROR && produced == static_cast<uLongf>(sz)) {
            if (consumed < static_cast<uLong>(stored)) {
                return damaged("inflates to more than " + std::to_string(sz) + " bytes");
            }
            return damaged("compressed data ends early");
        }
        if (inflated != Z_OK) return damaged(std::string("compressed data: ") + zError(inflated));
        // A stream can finish properly yet be short: 80 bytes for a recorded 100 is reported as
        // damage.
        if (produced != static_cast<uLongf>(sz)) {
            return damaged("inflates to " + std::to_string(produced) + " bytes, not " + std::to_string(sz));
        }
        // Fewer bytes consumed than stored means something follows the finished stream.
        if (consumed != static_cast<uLong>(stored))
            return damaged("trailing bytes after the compressed data");
    }
    done();
    return bytes;
}

AssetResult<std::string> AssetPack::ReadText(std::string_view name) const {
    auto bytes = Read(name);
    if (!bytes) return AssetError{bytes.error()};
    const Bytes& data = bytes.value();
    // Copies the bytes unchanged: no encoding check, and zero bytes stay in the string.
    return std::string(data.begin(), data.end());
}

bool AssetPack::Has(std::string_view name) const {
    // A refused name counts as absent, without an error. True says that a file row exists, not
    // that its data will inflate.
    if (!has_ || CheckEntryName(name)) return false;
    sqlite3_stmt* stmt = has_.get();
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW && IsFileMode(sqlite3_column_int64(stmt, 0));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return found;
}

std::vector<std::string> AssetPack::List(std::string_view prefix) const {
    std::vector<std::string> names;
    if (!db_) return names;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), "SELECT name, mode FROM sqlar ORDER BY name", -1, &raw, nullptr) !=
        SQLITE_OK) {
        return names;
    }
    Stmt stmt(raw);
    // Stops at the end or at an error, so a failing read returns the names gathered so far.
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        if (text == nullptr || !IsFileMode(sqlite3_column_int64(raw, 1))) continue;
        // The byte count keeps a name with an embedded zero whole, so CheckEntryName sees that
        // control character and the name is dropped.
        const std::string_view name(text, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        // A name shorter than the prefix compares unequal: "im" does not match "img/". An empty
        // prefix matches all names.
        if (name.substr(0, prefix.size()) != prefix || CheckEntryName(name)) continue;
        names.emplace_back(name);
    }
    return names;
}

// Inflates one entry after another and returns the first error. Rows that List leaves out, such as
// folders, are not read.
std::optional<std::string> AssetPack::Verify() const {
    for (const std::string& name : List()) {
        auto bytes = Read(name);
        if (!bytes) return bytes.error();
    }
    return std::nullopt;
}

}  // namespace eng
