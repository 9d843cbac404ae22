#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/object/Singleton.h"
#include "engine/db/Database.h"
#include "engine/object/ClassBuilder.h"

namespace soramine {

// The one access object of the progress table (SaveDataSource, one row per stage). Every call is
// one statement with bound parameters in auto-commit mode, straight to the database: nothing is
// cached, so a change survives a crash the moment the call returns.
//
// The database is "progress.db" in the save folder (the folder of the stored settings), opened on
// first use unless Open() named another file first. Readers give 9, the not-yet mark, for every
// value the table cannot supply (no database, a missing stage row, a NULL value), so a damaged
// table shows everything locked rather than crashing.
class QueryManager : public eng::Singleton<QueryManager> {
    ENG_COMPONENT(QueryManager)
public:
    static constexpr int kStageCount = 23;
    static constexpr std::string_view kFileName = "progress.db";

    static void Describe(eng::ClassBuilder<QueryManager>& b);

    // Opens (creating if needed) the database at path, or ":memory:"; replaces an open one.
    bool Open(const std::string& path);
    // Whether a database is open, opening the default file if none is yet.
    bool IsOpen();
    // The open database (opening the default file if needed); null when none can be opened.
    eng::Database* database();

    // CREATE TABLE IF NOT EXISTS from the record type.
    bool CreateTable();
    // Rows in the table; 0 without a table.
    int RowCount();

    // element k = stageclear_flg of stage k + 1, in the table's natural order.
    std::array<int, kStageCount> GetAllStageClearFlg();
    // [hint1_flg, hint2_flg, hint3_flg] of the stage.
    std::array<int, 3> GetHintFlg(int stage);
    // [answer1_flg, answer2_flg] of the stage.
    std::array<int, 2> GetAnswerFlg(int stage);
    int GetShortStoryFlg(int stage);

    // Writers return whether the statement ran (its failure is also logged). The flag numbers are
    // the ones the hint window passes: 1 or 2 for hints, 1 for the answer; any other does nothing.
    bool SetHintFlg(int stage, int hintno);
    bool SetAnserFlg(int stage, int hintno);
    bool SetStageClearFlg(int stage);
    bool SetshortStoryFlg(int stage);

    // The first-launch row insert: stage, stageclear_flg, hint1..3, answer1..2, shortstory_flg,
    // minigame1..4, bound as text in that order. Needs exactly the twelve values.
    static constexpr std::size_t kInsertFields = 12;
    bool InsertSaveData(std::span<const std::string> fields);

private:
    // Runs a select of int columns for one stage; nullopt entries for what is missing.
    template <std::size_t N>
    std::array<int, N> SelectStage(std::string_view sql, int stage);
    bool Update(std::string_view sql, int stage);
    std::optional<std::string> DefaultPath();

    eng::Database db_;
    bool openTried_ = false;
};

}  // namespace soramine
