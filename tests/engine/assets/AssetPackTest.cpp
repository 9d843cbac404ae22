/*
 * Checks reading of SQLite-based asset packs by writing real pack files into a scratch folder and
 * opening them. WritePack produces sound packs; Sql and MutateBlob then plant damage in the closed
 * file before AssetPack opens it. The cases separate what Open must reject at once from what only
 * shows when an entry is read. Other tests cover entry names, listing order, error texts and the
 * state of a pack after a move.
 */
#include "engine/assets/AssetPack.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/temp/ScratchDir.h"
#include "tools/packer/SqlarWriter.h"

namespace {

namespace fs = std::filesystem;
using assets_test::ScratchDir;
using Bytes = std::vector<std::uint8_t>;

// Takes the characters as they are, with no terminator, so the entry's size equals the length of
// the text.
Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Bytes that zlib cannot shrink, so the writer stores them raw.
Bytes Incompressible(std::size_t size) {
    Bytes bytes(size);
    // An xorshift generator with a fixed seed, so each run gets the same bytes. The seed must not
    // be zero, because the shifts and xors would then yield zero forever.
    std::uint32_t state = 2463534242u;
    for (auto& b : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

// Returns the path so a call can be nested in Open. `*failed` is evaluated only when the
// expectation fails, which is just when it holds a message. Such a failure does not stop the test,
// and the path is still returned.
fs::path WritePack(const fs::path& file, const std::map<std::string, Bytes>& entries) {
    packer::SqlarWriter writer;
    for (const auto& [name, data] : entries)
        writer.Add(name, data);
    const auto failed = writer.WriteTo(file);
    EXPECT_FALSE(failed) << *failed;
    return file;
}

// Rewrites one entry's stored blob, for damage that SQL string functions cannot express.
void MutateBlob(const fs::path& file, const std::string& name, const std::function<void(Bytes&)>& change) {
    // Reads the blob, lets `change` edit a copy and stores the result. The sz column is left
    // alone, so a change of length makes the two disagree. An ASSERT here ends only this helper,
    // not the calling test.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT data FROM sqlar WHERE name = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, 0));
    // Copied before the statement is finalised, because the column pointer is no longer valid
    // after that.
    Bytes blob(data, data + sqlite3_column_bytes(stmt, 0));
    sqlite3_finalize(stmt);
    change(blob);
    sqlite3_prepare_v2(db, "UPDATE sqlar SET data = ?2 WHERE name = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    // Bound as a blob so the stored type stays the same and only the bytes differ.
    sqlite3_bind_blob(stmt, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// Runs SQL on a pack file, for planting damage the writer would never produce.
void Sql(const fs::path& file, const std::string& sql) {
    // sqlite3_open creates a database when the path does not exist, which lets some cases start
    // from SQL alone with no pack written first.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    // sqlite3_exec runs all statements in the string, so one call can insert several rows. The
    // message stays null on success, and sqlite3_free accepts null.
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

TEST(AssetPack, ReadsBackEveryEntryWhetherStoredRawOrDeflated) {
    ScratchDir dir;
    const std::map<std::string, Bytes> entries = {
        {"empty", {}},
        {"STAGE1", Text("ノベル1,,,,僕は目を覚ました。\n,,,,僕は目を覚ました。\n,,,,僕は目を覚ました。\n")},
        {"se/noise", Incompressible(10000)},
        {"sprites/stage1/table", Bytes(100000, 'a')},
    };
    auto pack = eng::AssetPack::Open(WritePack(dir / "pack", entries));
    ASSERT_TRUE(pack) << pack.error();
    for (const auto& [name, data] : entries) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(pack.value().Has(name));
        auto read = pack.value().Read(name);
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read.value(), data);
    }
    EXPECT_TRUE(pack.value().ReadText("STAGE1").value().starts_with("ノベル1,,,,僕は"));
    // A false result means that nothing is damaged; otherwise Verify yields a message.
    EXPECT_FALSE(pack.value().Verify());

    // Both storage forms really occur, so both reading paths ran.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "pack").string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // A comparison is 1 or 0 in SQLite, so each sum counts rows. Data shorter than sz means
    // deflated and data of equal length means raw; the empty entry, 0 against 0, counts as raw.
    sqlite3_prepare_v2(db, "SELECT sum(length(data) < sz), sum(length(data) = sz) FROM sqlar", -1, &stmt,
                       nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 2);  // the sheet and the picture shrink
    EXPECT_EQ(sqlite3_column_int(stmt, 1), 2);  // the empty entry and the noise do not
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(AssetPack, ListsByPrefixInNameOrder) {
    ScratchDir dir;
    auto pack = eng::AssetPack::Open(
        WritePack(dir / "pack",
                  {{"scenes/b", {}}, {"scenes/a", {}}, {"scenesX", {}}, {"HINT", {}}, {"sprites/x", {}}}));
    ASSERT_TRUE(pack) << pack.error();
    // The order goes by byte value: "HINT" leads because capitals sort before small letters, and
    // "scenes/b" precedes "scenesX" because '/' sorts before 'X'.
    EXPECT_EQ(pack.value().List(),
              (std::vector<std::string>{"HINT", "scenes/a", "scenes/b", "scenesX", "sprites/x"}));
    // The slash is part of the prefix, which keeps "scenesX" out. A prefix without matches gives
    // an empty list, not an error.
    EXPECT_EQ(pack.value().List("scenes/"), (std::vector<std::string>{"scenes/a", "scenes/b"}));
    EXPECT_TRUE(pack.value().List("nothing/").empty());
}

TEST(AssetPack, MissingEntryIsAnErrorNamingPackAndEntry) {
    ScratchDir dir;
    auto pack = eng::AssetPack::Open(WritePack(dir / "myresources", {{"HINT", Text("x")}}));
    ASSERT_TRUE(pack);
    auto read = pack.value().Read("STAGE9");
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().find("myresources"), std::string::npos) << read.error();
    EXPECT_NE(read.error().find("'STAGE9'"), std::string::npos) << read.error();
    // Has answers a plain false for an absent name, while Read returns an error.
    EXPECT_FALSE(pack.value().Has("STAGE9"));
}

TEST(AssetPack, RefusesNamesThatTryToLeaveThePack) {
    ScratchDir dir;
    auto pack = eng::AssetPack::Open(WritePack(dir / "pack", {{"a/b", Text("x")}}));
    ASSERT_TRUE(pack);
    // Each reason is a fragment that the message must contain. "..\\b" expects the backslash
    // complaint, since without a forward slash its dots are not a segment of their own. The name
    // with a NUL inside is built with an explicit length of 3, as it would otherwise end after the
    // 'a'. 0xC0 can never occur in valid UTF-8.
    const struct {
        std::string name;
        const char* reason;
    } refused[] = {
        {"../etc/passwd", "'..'"},
        {"a/../../b", "'..'"},
        {"..", "'..'"},
        {"/etc/passwd", "absolute"},
        {"a\\b", "backslash"},
        {"..\\b", "backslash"},
        {"a//b", "empty"},
        {"a/", "empty"},
        {"", "empty"},
        {"./a/b", "'.'"},
        {"a/./b", "'.'"},
        {"C:/x", "colon"},
        {"a\nb", "control"},
        {std::string("a\0b", 3), "control"},
        {"\xC0\xAF", "UTF-8"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const auto why = eng::AssetPack::CheckEntryName(c.name);
        ASSERT_TRUE(why);
        EXPECT_NE(why->find(c.reason), std::string::npos) << *why;
        // Read and Has must apply the same rule as CheckEntryName. The word "refused" tells a
        // rejected name from one that is merely absent.
        auto read = pack.value().Read(c.name);
        ASSERT_FALSE(read);
        EXPECT_NE(read.error().find("refused"), std::string::npos) << read.error();
        EXPECT_FALSE(pack.value().Has(c.name));
    }
    // Dots are refused only when they make up a whole segment, so "a..b" and "..a" pass, as do
    // names in Japanese.
    for (const std::string name : {"STAGE1", "sprites/stage1/table", "音/かみ", "a..b/c.d", "..a/b"}) {
        EXPECT_FALSE(eng::AssetPack::CheckEntryName(name)) << name;
    }
}

TEST(AssetPack, EntriesWithEscapingNamesInThePackAreNeverListedOrRead) {
    ScratchDir dir;
    const fs::path file = WritePack(dir / "pack", {{"ok", Text("fine")}});
    // The size 4 matches the four data bytes, so the first two rows are wrong only in their names.
    Sql(file,
        "INSERT INTO sqlar VALUES ('../evil', 33188, 0, 4, x'41414141');"
        "INSERT INTO sqlar VALUES ('/abs', 33188, 0, 4, x'41414141');"
        "INSERT INTO sqlar VALUES ('folder', 16877, 0, 0, NULL);");
    auto pack = eng::AssetPack::Open(file);
    // Such rows do not spoil the pack: it opens, and "ok" remains the one entry listed.
    ASSERT_TRUE(pack) << pack.error();
    EXPECT_EQ(pack.value().List(), std::vector<std::string>{"ok"});
    EXPECT_FALSE(pack.value().Read("../evil"));
    EXPECT_FALSE(pack.value().Has("folder"));
    EXPECT_NE(pack.value().Read("folder").error().find("not a file"), std::string::npos);
}

TEST(AssetPack, RefusesFilesItCannotTrustWithAnErrorNamingTheFile) {
    // Each `make` receives a path that does not exist yet and leaves there whatever Open has to
    // reject.
    const struct {
        const char* label;
        std::function<void(const fs::path&)> make;
        const char* reason;
    } cases[] = {
        {"missing", [](const fs::path&) {}, "no such file"},
        {"folder", [](const fs::path& f) { fs::create_directories(f); }, "folder"},
        {"garbage", [](const fs::path& f) { ScratchDir::Write(f, Incompressible(8192)); },
         "not a readable SQLite"},
        {"text", [](const fs::path& f) { ScratchDir::Write(f, "name,mode\nSTAGE1,0\n"); },
         "not a readable SQLite"},
        {"truncated",
         [](const fs::path& f) {
             // The two incompressible entries alone hold 60000 bytes, so cutting the file in half
             // removes stored content and not just a spare tail.
             WritePack(f,
                       {{"a", Incompressible(30000)}, {"b", Incompressible(30000)}, {"c", Bytes(5000, 'c')}});
             fs::resize_file(f, fs::file_size(f) / 2);
         },
         ""},
        {"no sqlar table", [](const fs::path& f) { Sql(f, "CREATE TABLE other(x);"); }, "no sqlar table"},
        {"empty file", [](const fs::path& f) { ScratchDir::Write(f, ""); }, "no sqlar table"},
        {"sqlar without its columns",
         [](const fs::path& f) { Sql(f, "CREATE TABLE sqlar(name TEXT, blob BLOB);"); }, "columns"},
        {"more data than size",
         [](const fs::path& f) {
             // The 100 bytes are stored raw. With sz at 50 the data is longer than the entry,
             // which fits neither storage form: raw data is equal to sz and deflated data is
             // shorter.
             WritePack(f, {{"a", Incompressible(100)}});
             Sql(f, "UPDATE sqlar SET sz = 50;");
         },
         "entry 'a' is damaged"},
        {"negative size",
         [](const fs::path& f) {
             WritePack(f, {{"a", Text("abc")}});
             Sql(f, "UPDATE sqlar SET sz = -1;");
         },
         "entry 'a' is damaged"},
        {"absurd size",
         [](const fs::path& f) {
             // The claimed size is 2 to the power of 40. Data shorter than sz looks like an
             // ordinary deflated entry, so the comparison of lengths does not catch this; the size
             // itself has to be judged.
             WritePack(f, {{"a", Bytes(1000, 'a')}});
             Sql(f, "UPDATE sqlar SET sz = 1099511627776;");
         },
         "entry 'a' is damaged"},
        {"data stored as text",
         [](const fs::path& f) {
             // The text 'abc' has the same length as the original three bytes, so only the
             // column's type gives it away.
             WritePack(f, {{"a", Text("abc")}});
             Sql(f, "UPDATE sqlar SET data = 'abc';");
         },
         "entry 'a' is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder for each case, so no file is left over from the case before.
        ScratchDir dir;
        const fs::path file = dir / "bgm";
        c.make(file);
        auto pack = eng::AssetPack::Open(file);
        ASSERT_FALSE(pack);
        // The full path must appear in the message, along with the reason.
        EXPECT_NE(pack.error().find(file.string()), std::string::npos) << pack.error();
        EXPECT_NE(pack.error().find(c.reason), std::string::npos) << pack.error();
    }
}

TEST(AssetPack, CorruptCompressedEntryIsReportedWhenReadAndTheRestStillReads) {
    ScratchDir dir;
    std::string sheet;
    // Repeating nearly the same row 400 times makes the sheet shrink, so it is stored deflated,
    // and leaves a blob long enough for the bytes overwritten below.
    for (int row = 0; row < 400; ++row)
        sheet += "ノベル" + std::to_string(row) + ",,,,僕は目を覚ました。\n";
    const fs::path file = WritePack(dir / "myresources", {{"STAGE1", Text(sheet)}, {"HINT", Text("1,2,3")}});
    // Zeroes 16 bytes, offsets 20 to 35, inside the compressed stream. The blob keeps its length
    // and its beginning, so Open finds nothing wrong and the damage appears only on inflating.
    MutateBlob(file, "STAGE1", [](Bytes& blob) { std::fill(blob.begin() + 20, blob.begin() + 36, 0); });

    auto pack = eng::AssetPack::Open(file);
    ASSERT_TRUE(pack) << pack.error();
    auto read = pack.value().Read("STAGE1");
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().find("entry 'STAGE1' is damaged"), std::string::npos) << read.error();
    EXPECT_NE(read.error().find(file.string()), std::string::npos) << read.error();
    // Verify finds the damage without being told which entry to look at, and its message names
    // that entry.
    const auto verdict = pack.value().Verify();
    ASSERT_TRUE(verdict);
    EXPECT_NE(verdict->find("STAGE1"), std::string::npos);
    // One bad entry does not affect its neighbours: HINT still reads in full.
    EXPECT_EQ(pack.value().ReadText("HINT").value(), "1,2,3");
}

TEST(AssetPack, InflatedSizeMustMatchTheStoredSize) {
    // The entry holds 5000 bytes, so sz becomes 5007 or 4999. For the smaller size the message
    // says only "more than 4999", without a total. A zlib stream ends in a 4-byte checksum, so
    // cutting 4 bytes can leave the content whole while the stream never reaches its end. The
    // added zero byte lies after a complete stream.
    const struct {
        const char* label;
        std::function<void(const fs::path&)> damage;
        const char* reason;
    } cases[] = {
        {"size too big", [](const fs::path& f) { Sql(f, "UPDATE sqlar SET sz = sz + 7;"); },
         "inflates to 5000 bytes, not 5007"},
        {"size too small", [](const fs::path& f) { Sql(f, "UPDATE sqlar SET sz = sz - 1;"); },
         "inflates to more than 4999"},
        {"stream cut short",
         [](const fs::path& f) { MutateBlob(f, "kami", [](Bytes& b) { b.resize(b.size() - 4); }); },
         "compressed data ends early"},
        {"trailing byte", [](const fs::path& f) { MutateBlob(f, "kami", [](Bytes& b) { b.push_back(0); }); },
         "trailing bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchDir dir;
        const fs::path file = WritePack(dir / "se", {{"kami", Bytes(5000, 'k')}});
        c.damage(file);
        auto pack = eng::AssetPack::Open(file);
        // Open must succeed here: the data is still shorter than sz, so the mismatch shows only
        // when the entry is inflated.
        ASSERT_TRUE(pack) << pack.error();
        auto read = pack.value().Read("kami");
        ASSERT_FALSE(read);
        EXPECT_NE(read.error().find(c.reason), std::string::npos) << read.error();
    }
}

TEST(AssetPack, StaysUsableAfterBeingMoved) {
    ScratchDir dir;
    auto opened = eng::AssetPack::Open(WritePack(dir / "pack", {{"a", Text("1")}}));
    ASSERT_TRUE(opened);
    // The rvalue call to value() lets the pack be moved out of the result instead of copied.
    eng::AssetPack pack = std::move(opened).value();
    EXPECT_EQ(pack.ReadText("a").value(), "1");
    // A second move, now between two packs, must hand over the open connection as well.
    eng::AssetPack other = std::move(pack);
    EXPECT_EQ(other.ReadText("a").value(), "1");
    // What is left behind answers "nothing" instead of touching a closed connection.
    EXPECT_FALSE(pack.Read("a"));      // NOLINT(bugprone-use-after-move)
    EXPECT_FALSE(pack.Has("a"));       // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(pack.List().empty());  // NOLINT(bugprone-use-after-move)
}

}  // namespace
