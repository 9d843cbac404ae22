/*
 * Stores the progress flags of each stage in an SQLite table and carries on when the file is
 * locked, damaged or write-protected. IsOpen opens the file on first use, and Open either accepts
 * it, leaves it for a later try or has StartAfresh move it aside. The flag setters pass through
 * Write to Run; a write that fails joins pending_, which is tried again before the next write, on
 * a scene load and on destruction. The flag getters lay pending_ over what the table holds, so
 * progress counts from the moment it is made.
 */
#include "progress/QueryManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

#include "engine/assets/AssetPack.h"
#include "engine/storage/BrokenFiles.h"
#include "engine/storage/Settings.h"
#include "progress/SaveDataSource.h"
#include "progress/SaveNotice.h"
#include "scenario/HttpCsvLoader.h"

namespace soramine {

namespace fs = std::filesystem;

namespace {

// The game's main thread never waits for another program's lock: a busy write is kept for later.
constexpr int kNoWait = 0;

// A database keeps its write-ahead log and its index beside it; they go aside with it.
constexpr std::string_view kCompanions[] = {"-wal", "-shm"};

// The SAVEDATA sheet's columns after the stage number, in order.
constexpr std::string_view kSheetColumns[] = {
    "stageclear_flg", "hint1_flg",     "hint2_flg",     "hint3_flg",     "answer1_flg",  "answer2_flg",
    "shortstory_flg", "minigame1_flg", "minigame2_flg", "minigame3_flg", "minigame4_flg"};

// NULL stands for a flag that was never filled in, so it reads as not yet done.
int FlagOrNotYet(const eng::DbValue& value) {
    return value.IsNull() ? SaveDataSource::kNotYet : value.AsInt32();
}

}  // namespace

void QueryManager::Describe(eng::ClassBuilder<QueryManager>& b) {
    b.Op("SetStageClearFlg", &QueryManager::SetStageClearFlg)
        .Op("SetshortStoryFlg", &QueryManager::SetshortStoryFlg)
        .Op("CreateTable", &QueryManager::CreateTable);
}

void QueryManager::Awake() {
    // Removing first keeps one subscription even if Awake runs more than once.
    world().sceneLoaded.Remove(this, &QueryManager::SceneLoaded);
    world().sceneLoaded.Add(this, &QueryManager::SceneLoaded);
}

void QueryManager::OnDestroy() {
    // The list of pending writes ends with this object, so this is their last try; what remains is
    // only counted in the log.
    world().sceneLoaded.Remove(this, &QueryManager::SceneLoaded);
    if (!RetryPendingWrites())
        log().Line("QueryManager: ", pending_.size(), " progress changes could not be saved");
}

void QueryManager::SceneLoaded(const std::string&) {
    // Gives kept writes another chance even when the player makes no new progress.
    RetryPendingWrites();
}

// ---------------------------------------------------------------- opening and checking

bool QueryManager::Open(const std::string& path) {
    // Set before the attempt, so that IsOpen does not repeat a failed open on each call; only
    // reopenLater_ allows another.
    openTried_ = true;
    // Clears the mark while remembering it: only a fresh busy error sets it again, and the old
    // value keeps the log from repeating itself.
    const bool wasLocked = std::exchange(reopenLater_, false);
    db_ = eng::Database();
    // A database in memory has no file to judge or move aside, so the checks below are skipped.
    if (path == ":memory:") {
        auto opened = eng::Database::Open(path, eng::DbOpenMode::ReadWriteCreate, kNoWait);
        return opened && Use(std::move(opened).value());
    }

    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    const bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status)) return StartAfresh(path, "is not a file");
    // Judged before SQLite opens it: SQLite would delete the log beside a file it cannot read.
    if (std::optional<std::string> damage = eng::Database::CheckFile(path)) return StartAfresh(path, *damage);

    auto opened = eng::Database::Open(path, eng::DbOpenMode::ReadWriteCreate, kNoWait);
    // Tried only for an existing file, since a missing one in a protected folder has nothing to
    // show.
    if (!opened && exists && opened.error().IsWriteProtected()) {
        // The file or its folder cannot be written: show what the file holds all the same. A
        // folder that cannot take the log's index file needs the file read as unchanging.
        opened = eng::Database::Open(path, eng::DbOpenMode::ReadOnly, kNoWait);
        if (!opened && opened.error().IsWriteProtected())
            opened = eng::Database::Open(path, eng::DbOpenMode::ReadOnlyImmutable, kNoWait);
    }
    if (!opened) {
        if (opened.error().IsDamage()) return StartAfresh(path, opened.message());
        // A file that cannot even be read is as good as damaged; anything else (a lock, a full
        // table of open files) may pass, so the file stays where it is.
        if (exists && !std::ifstream(path, std::ios::binary).is_open())
            return StartAfresh(path, "cannot be read");
        // Of the errors that reach this point, only a lock leads to another try. For others the
        // file stays in place and the database stays closed for this run, unless Open is called
        // again.
        reopenLater_ = opened.error().IsBusy();
        // A lock is tried again on each use; it is worth one line, not one per try.
        if (!(wasLocked && reopenLater_)) log().Line("QueryManager: ", opened.message());
        return false;
    }
    if (!Use(std::move(opened).value())) return false;
    if (db_.IsReadOnly()) {
        log().Line("QueryManager: ", path, " can only be read; the progress it holds is shown, new progress ",
                   "cannot be saved there");
    }
    // Damage inside the file may show up only once it is open, so the contents get their own check
    // before the file is accepted.
    if (std::optional<std::string> damage = CheckTable()) return StartAfresh(path, *damage);
    return true;
}

bool QueryManager::Use(eng::Database opened) {
    db_ = std::move(opened);
    db_.SetLog(&log());
    return true;
}

// Returns the reason to move the file aside, or nothing when it can be kept. Trouble that is not
// damage, such as a lock, never condemns the file.
std::optional<std::string> QueryManager::CheckTable() {
    if (eng::DbStatus whole = db_.CheckIntegrity(); !whole) {
        if (whole.error().IsDamage()) return whole.message();
        log().Line("QueryManager: could not check the progress file now: ", whole.message());
    }
    auto info = db_.Select("PRAGMA table_info(SaveDataSource)");
    if (!info) {
        if (info.error().IsDamage()) return info.message();
        return std::nullopt;
    }
    if (info->rows.empty()) return std::nullopt;  // no table yet: the boot makes it
    const std::size_t nameColumn = info->ColumnIndex("name");
    std::vector<std::string> present;
    for (std::size_t r = 0; r < info->rows.size(); ++r)
        present.push_back(info->At(r, nameColumn).AsText());
    auto has = [&present](std::string_view name) {
        return std::find(present.begin(), present.end(), name) != present.end();
    };
    // The updates and the per-stage reads select by stage, and an added column could not tell
    // which row belongs to which stage, so such a table is given up.
    if (!has("stage")) return "holds a progress table without a stage column";

    std::vector<std::string> missing;
    for (const auto& column : SaveDataSource::Describe().columns) {
        // The id is SQLite's row number under another name; nothing reads it.
        if (column.name != "id" && !has(column.name)) missing.emplace_back(column.name);
    }
    // The result is not used: when the columns cannot be added, the file is still kept for the
    // values it holds.
    if (!missing.empty()) AddMissingColumns(missing);
    return std::nullopt;
}

// A table written by an older version lacks some columns: they are added, and filled with the
// values a fresh table starts with (the SAVEDATA sheet's, else the not-yet mark), so every
// reader and writer finds them. The values already there stay as they are.
bool QueryManager::AddMissingColumns(const std::vector<std::string>& missing) {
    std::string names;
    for (const std::string& name : missing)
        names += (names.empty() ? "" : ", ") + name;
    if (db_.IsReadOnly()) {
        log().Line("QueryManager: the progress table lacks ", names,
                   " and cannot be changed; they read as 9");
        return false;
    }

    // stage -> column -> the sheet's value.
    std::map<int, std::map<std::string, std::string, std::less<>>> initial;
    if (eng::AssetPack* pack = world().assets()) {
        if (auto sheet = pack->ReadText("SAVEDATA")) {
            const auto lines = HttpCsvLoader::SplitSaveData(sheet.value());
            // Starts at 1 because the first line holds no stage's data.
            for (std::size_t i = 1; i < lines.size(); ++i) {
                if (lines[i].size() < kInsertFields) continue;
                const int stage = eng::DbValue(lines[i][0]).AsInt32();
                // Field 0 is the stage number, so column c sits in field c + 1: hint1_flg has c =
                // 1 and comes from field 2.
                for (std::size_t c = 0; c < std::size(kSheetColumns); ++c)
                    initial[stage][std::string(kSheetColumns[c])] = lines[i][c + 1];
            }
        }
    }

    // Adding and filling the columns share one transaction, and each early return below leaves
    // before Commit. A column added but not filled would no longer count as missing at the next
    // start, and its starting values would be lost.
    eng::DbResult<eng::Transaction> transaction = db_.Begin();
    if (!transaction) return false;
    for (const std::string& name : missing) {
        // SQLite cannot bind a column name as a parameter, so the name goes into the statement's
        // text, quoted; the values are still bound.
        const std::string quoted = eng::Database::QuoteName(name);
        if (!db_.Execute("ALTER TABLE SaveDataSource ADD COLUMN " + quoted + " integer")) return false;
        if (name == "minigame5_flg") continue;  // never imported: stays NULL
        const std::string fill = "UPDATE SaveDataSource SET " + quoted + " = ? WHERE stage = ?";
        // One update then covers all rows of a stage, however many there are.
        auto stages = db_.Select("SELECT DISTINCT stage FROM SaveDataSource");
        if (!stages) return false;
        for (const auto& row : stages->rows) {
            const int stage = FlagOrNotYet(row[0]);
            eng::DbValue value = SaveDataSource::kNotYet;
            if (auto found = initial.find(stage); found != initial.end()) {
                // The cell is text from the sheet; the new column is declared integer, so SQLite
                // stores "9" as the number 9.
                if (auto cell = found->second.find(name); cell != found->second.end()) value = cell->second;
            }
            if (!db_.Execute(fill, {value, row[0]})) return false;
        }
    }
    if (eng::DbStatus committed = transaction->Commit(); !committed) return false;
    log().Line("QueryManager: the progress table was an older version's; added ", names);
    return true;
}

bool QueryManager::StartAfresh(const std::string& path, std::string_view reason) {
    // The connection is given up before the file is moved, so that nothing here still holds the
    // file under its old name.
    db_ = eng::Database();
    std::error_code ec;
    std::optional<fs::path> aside = eng::BrokenFiles::MoveAside(path, kCompanions, ec);
    const std::string name = fs::path(path).filename().string();
    // The file is left untouched and no database is opened. As reopenLater_ is false by now,
    // IsOpen does not try again in this run.
    if (!aside) {
        log().Line("QueryManager: ", name, " cannot be used (", reason, ") and cannot be moved aside (",
                   ec.message(), "): progress can be neither read nor saved");
        return false;
    }
    log().Line("QueryManager: ", name, " cannot be used (", reason, "); moved aside to ",
               aside->filename().string(), ", starting a fresh one");
    // The new file has no table yet; until CreateTable runs, reads give the not-yet mark.
    auto fresh = eng::Database::Open(path, eng::DbOpenMode::ReadWriteCreate, kNoWait);
    if (!fresh) {
        log().Line("QueryManager: ", fresh.message());
        return false;
    }
    return Use(std::move(fresh).value());
}

// Gives no path when there are no settings or they have no file; the table then stays unavailable
// instead of being created somewhere else.
std::optional<std::string> QueryManager::DefaultPath() {
    // The save folder is where the stored settings live; the app lends both.
    eng::Settings* settings = world().settings();
    if (!settings || settings->file().empty()) return std::nullopt;
    return (settings->file().parent_path() / std::string(kFileName)).string();
}

// More than a query: the first call opens the default file, and after a lock each call tries once
// more. A database opened earlier through Open is used as it is.
bool QueryManager::IsOpen() {
    if (!db_.IsOpen() && (!openTried_ || reopenLater_)) {
        // Set here as well because Open is not reached without a save folder; this keeps the
        // message below to a single line.
        openTried_ = true;
        if (auto path = DefaultPath()) {
            Open(*path);
        } else {
            log().Line("QueryManager: no save folder, the progress table is not available");
        }
    }
    return db_.IsOpen();
}

eng::Database* QueryManager::database() {
    return IsOpen() ? &db_ : nullptr;
}

bool QueryManager::CreateTable() {
    if (!IsOpen()) return false;
    return db_.CreateTable<SaveDataSource>().ok();
}

// Tells an empty store from an unknown one: 0 means no table or no rows, -1 that the count could
// not be read.
int QueryManager::RowCount() {
    if (!IsOpen()) return -1;
    // Looked up first because counting the rows of a table that does not exist is an error in
    // SQLite, which would be mistaken for a failed read.
    auto tables = db_.Select("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?",
                             {"SaveDataSource"});
    if (!tables) return -1;
    if (tables->At(0, 0).AsInt32() == 0) return 0;
    auto rows = db_.Select("SELECT count(*) FROM SaveDataSource");
    return rows ? rows->At(0, 0).AsInt32() : -1;
}

// ---------------------------------------------------------------- reads

bool QueryManager::IsPending(std::string_view column, int stage) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const PendingWrite& p) { return p.stage == stage && p.column->name == column; });
}

// The names in columns must follow the order of the statement's columns, because both are matched
// by position. If stage 3 holds {1, 9, 9} and its hint2_flg is pending, the result is {1, 1, 9}. A
// closed database, a failed query or a missing row gives the not-yet mark in each place that is
// not pending.
template <std::size_t N>
std::array<int, N> QueryManager::SelectStage(std::string_view sql,
                                             const std::array<std::string_view, N>& columns, int stage) {
    std::array<int, N> values;
    values.fill(SaveDataSource::kNotYet);
    if (IsOpen()) {
        auto rows = db_.Select(sql, {stage});
        if (rows && !rows->rows.empty()) {
            for (std::size_t i = 0; i < N; ++i)
                values[i] = FlagOrNotYet(rows->At(0, i));
        }
    }
    // What this run did but could not store yet still counts.
    for (std::size_t i = 0; i < N; ++i) {
        if (IsPending(columns[i], stage)) values[i] = SaveDataSource::kDone;
    }
    return values;
}

// Index k stands for stage k + 1. The rows are taken by position, so the table has to give them in
// stage order; surplus rows are ignored and absent ones stay at the not-yet mark.
std::array<int, QueryManager::kStageCount> QueryManager::GetAllStageClearFlg() {
    std::array<int, kStageCount> values;
    values.fill(SaveDataSource::kNotYet);
    if (IsOpen()) {
        if (auto rows = db_.Select("SELECT stageclear_flg FROM SaveDataSource")) {
            for (std::size_t k = 0; k < values.size() && k < rows->rows.size(); ++k)
                values[k] = FlagOrNotYet(rows->At(k, 0));
        }
    }
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (IsPending("stageclear_flg", static_cast<int>(k) + 1)) values[k] = SaveDataSource::kDone;
    }
    return values;
}

std::array<int, 3> QueryManager::GetHintFlg(int stage) {
    return SelectStage<3>("SELECT hint1_flg, hint2_flg, hint3_flg FROM SaveDataSource WHERE stage = ?",
                          {"hint1_flg", "hint2_flg", "hint3_flg"}, stage);
}

std::array<int, 2> QueryManager::GetAnswerFlg(int stage) {
    return SelectStage<2>("SELECT answer1_flg, answer2_flg FROM SaveDataSource WHERE stage = ?",
                          {"answer1_flg", "answer2_flg"}, stage);
}

int QueryManager::GetShortStoryFlg(int stage) {
    return SelectStage<1>("SELECT shortstory_flg FROM SaveDataSource WHERE stage = ?", {"shortstory_flg"},
                          stage)[0];
}

// ---------------------------------------------------------------- writes

namespace {

// The column of every write comes from this fixed list, never from a number's text.
constexpr std::string_view kHint1Update = "UPDATE SaveDataSource SET hint1_flg = ? WHERE stage = ?";
constexpr std::string_view kHint2Update = "UPDATE SaveDataSource SET hint2_flg = ? WHERE stage = ?";
constexpr std::string_view kAnswer1Update = "UPDATE SaveDataSource SET answer1_flg = ? WHERE stage = ?";
constexpr std::string_view kClearUpdate = "UPDATE SaveDataSource SET stageclear_flg = ? WHERE stage = ?";
constexpr std::string_view kShortStoryUpdate = "UPDATE SaveDataSource SET shortstory_flg = ? WHERE stage = ?";

}  // namespace

// Makes one attempt and neither queues nor notifies, so both Write and RetryPendingWrites can use
// it. The text in why is set only on Failed.
QueryManager::WriteResult QueryManager::Run(const FlagColumn& column, int stage, std::string& why) {
    if (!IsOpen()) {
        why = "no progress database";
        return WriteResult::Failed;
    }
    auto done = db_.Execute(column.update, {SaveDataSource::kDone, stage});
    if (!done) {
        why = done.message();
        return WriteResult::Failed;
    }
    // SQLite counts the rows an update matched even if the value was the same, so setting a flag
    // twice is still Saved; zero means the stage has no row.
    return done->changes > 0 ? WriteResult::Saved : WriteResult::NoRow;
}

bool QueryManager::Write(const FlagColumn& column, int stage) {
    // Earlier failures go first, so the table takes the changes in the order they were made.
    RetryPendingWrites();
    std::string why;
    switch (Run(column, stage, why)) {
        case WriteResult::Saved:
            return true;
        case WriteResult::NoRow:
            // A table without the stage's row: no retry will find one.
            log().Line("QueryManager: no row for stage ", stage, "; ", column.name, " not saved");
            return false;
        case WriteResult::Failed:
            break;
    }
    // Only the address of the column is kept, so callers must pass one that lives as long as the
    // program, as the setters do with their static constants. The check keeps a repeated failure
    // from queueing the same flag twice.
    if (!IsPending(column.name, stage)) pending_.push_back({&column, stage});
    log().Line("QueryManager: ", column.name, " of stage ", stage, " not saved (", why,
               "); kept to try again");
    SaveNotice::Show(world(), SaveNotice::kNotSaved);
    return false;
}

// Returns true when nothing is left to save, including when nothing was pending.
bool QueryManager::RetryPendingWrites() {
    if (pending_.empty()) return true;
    std::size_t done = 0;
    std::string why;
    for (; done < pending_.size(); ++done) {
        const PendingWrite& write = pending_[done];
        const WriteResult result = Run(*write.column, write.stage, why);
        // Stops at the first failure to keep the order of the changes; the entries behind it wait
        // for the next try.
        if (result == WriteResult::Failed) break;
        if (result == WriteResult::NoRow)
            log().Line("QueryManager: no row for stage ", write.stage, "; ", write.column->name, " dropped");
    }
    // Removes just the entries dealt with: if the third of three fails, done is 2, the first two
    // go and the third stays. Entries without a row count as dealt with, or they would block the
    // list for good.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
    if (!pending_.empty()) return false;
    log().Line("QueryManager: the progress kept earlier is saved now");
    SaveNotice::Show(world(), SaveNotice::kSavedLater);
    return true;
}

// Takes hint numbers 1 and 2 only; the third step of the hint window is the answer, stored by
// SetAnserFlg. The columns are static because pending_ may point to them long after this call.
bool QueryManager::SetHintFlg(int stage, int hintno) {
    static constexpr FlagColumn kHint1{"hint1_flg", kHint1Update};
    static constexpr FlagColumn kHint2{"hint2_flg", kHint2Update};
    switch (hintno) {
        case 1:
            return Write(kHint1, stage);
        case 2:
            return Write(kHint2, stage);
        default:
            log().Line("SetHintFlg: no hint ", hintno);
            return false;
    }
}

bool QueryManager::SetAnserFlg(int stage, int hintno) {
    static constexpr FlagColumn kAnswer1{"answer1_flg", kAnswer1Update};
    // The table also has answer2_flg, but only answer 1 can be set here.
    if (hintno != 1) {
        log().Line("SetAnserFlg: no answer ", hintno);
        return false;
    }
    return Write(kAnswer1, stage);
}

bool QueryManager::SetStageClearFlg(int stage) {
    static constexpr FlagColumn kClear{"stageclear_flg", kClearUpdate};
    return Write(kClear, stage);
}

bool QueryManager::SetshortStoryFlg(int stage) {
    static constexpr FlagColumn kShortStory{"shortstory_flg", kShortStoryUpdate};
    return Write(kShortStory, stage);
}

bool QueryManager::InsertSaveData(std::span<const std::string> fields) {
    // The values are bound by position, stage first and then in the order of the SAVEDATA sheet,
    // so a short or long line is refused before it reaches the database.
    if (fields.size() != kInsertFields) {
        log().Line("InsertSaveData: ", fields.size(), " values, ", kInsertFields, " needed");
        return false;
    }
    if (!IsOpen()) return false;
    // The fields travel as bound values, so their text never becomes part of the statement.
    std::vector<eng::DbValue> params(fields.begin(), fields.end());
    return db_
        .Execute(
            "INSERT INTO SaveDataSource (stage,stageclear_flg, hint1_flg, hint2_flg,hint3_flg,answer1_flg,"
            "answer2_flg,shortstory_flg,minigame1_flg,minigame2_flg,minigame3_flg,minigame4_flg) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? ,?)",
            eng::Database::Params(params))
        .ok();
}

}  // namespace soramine
