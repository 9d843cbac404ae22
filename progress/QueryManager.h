#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/db/Database.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Singleton.h"

namespace soramine {

// The one access object of the progress table (SaveDataSource, one row per stage). Every call is
// one statement with bound parameters in auto-commit mode, straight to the database, so a change
// survives a crash the moment the call returns.
//
// The database is "progress.db" in the save folder (the folder of the stored settings), opened on
// first use unless Open() named another file first. Opening checks it: a file that is damaged or
// is not a database is moved aside as "progress.db.broken-N" and a fresh one takes its place (the
// boot then fills it); a write-protected one is read as it is; a table of an older version gets
// the columns it lacks. Readers give 9, the not-yet mark, for every value the table cannot supply.
//
// A write that fails (the database is locked by another program, the disk is full, the file can
// only be read) is kept and tried again at the next write, at every scene change and at exit;
// meanwhile the readers already see it. The player gets a small notice when progress could not be
// saved and when it later was. No call waits for another program's lock.
class QueryManager : public eng::Singleton<QueryManager> {
    ENG_COMPONENT(QueryManager)
public:
    static constexpr int kStageCount = 23;
    static constexpr std::string_view kFileName = "progress.db";

    static void Describe(eng::ClassBuilder<QueryManager>& b);

    void Awake() override;
    void OnDestroy() override;

    // Opens (creating if needed) the database at path, or ":memory:"; replaces an open one.
    // False when no database could be had there (the reason is logged).
    bool Open(const std::string& path);
    // Whether a database is open, opening the default file if none is yet.
    bool IsOpen();
    // Whether the open database can only be read.
    bool IsReadOnly() const { return db_.IsOpen() && db_.IsReadOnly(); }
    // The open database (opening the default file if needed); null when none can be opened.
    eng::Database* database();

    // CREATE TABLE IF NOT EXISTS from the record type.
    bool CreateTable();
    // Rows in the table: 0 when there is no table yet, -1 when they cannot be counted.
    int RowCount();

    // element k = stageclear_flg of stage k + 1, in the table's natural order.
    std::array<int, kStageCount> GetAllStageClearFlg();
    // [hint1_flg, hint2_flg, hint3_flg] of the stage.
    std::array<int, 3> GetHintFlg(int stage);
    // [answer1_flg, answer2_flg] of the stage.
    std::array<int, 2> GetAnswerFlg(int stage);
    int GetShortStoryFlg(int stage);

    // Writers return whether the value is in the database now (a failure is logged, and kept for
    // another try unless no retry can help). The flag numbers are the ones the hint window
    // passes: 1 or 2 for hints, 1 for the answer; any other does nothing.
    bool SetHintFlg(int stage, int hintno);
    bool SetAnserFlg(int stage, int hintno);
    bool SetStageClearFlg(int stage);
    bool SetshortStoryFlg(int stage);

    // Failed writes waiting for another try.
    std::size_t PendingWrites() const { return pending_.size(); }
    // Tries them again, oldest first; true when none is left.
    bool RetryPendingWrites();

    // The first-launch row insert: stage, stageclear_flg, hint1..3, answer1..2, shortstory_flg,
    // minigame1..4, bound as text in that order. Needs exactly the twelve values.
    static constexpr std::size_t kInsertFields = 12;
    bool InsertSaveData(std::span<const std::string> fields);

    // The per-frame update stays visible beside the private write helper of the same name.
    using eng::Component::Update;

private:
    // A column the game writes 1 into, with its fixed statement.
    struct FlagColumn {
        std::string_view name;
        std::string_view update;
    };
    struct PendingWrite {
        const FlagColumn* column;
        int stage;
    };
    enum class WriteResult { Saved, NoRow, Failed };

    template <std::size_t N>
    std::array<int, N> SelectStage(std::string_view sql, const std::array<std::string_view, N>& columns,
                                   int stage);
    bool IsPending(std::string_view column, int stage) const;
    bool Write(const FlagColumn& column, int stage);
    WriteResult Run(const FlagColumn& column, int stage, std::string& why);
    std::optional<std::string> DefaultPath();

    // Open's steps: take an opened database, check it, or put a damaged file aside.
    bool Use(eng::Database opened);
    std::optional<std::string> CheckTable();
    bool AddMissingColumns(const std::vector<std::string>& missing);
    bool StartAfresh(const std::string& path, std::string_view reason);
    void SceneLoaded(const std::string& scene);

    eng::Database db_;
    bool openTried_ = false;
    // Set when opening failed only because another program held the lock: try again later.
    bool reopenLater_ = false;
    std::vector<PendingWrite> pending_;
};

}  // namespace soramine
