#include "progress/QueryManager.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/storage/Settings.h"
#include "progress/SaveDataSource.h"

namespace soramine {

void QueryManager::Describe(eng::ClassBuilder<QueryManager>& b) {
    b.Op("SetStageClearFlg", &QueryManager::SetStageClearFlg)
        .Op("SetshortStoryFlg", &QueryManager::SetshortStoryFlg)
        .Op("CreateTable", &QueryManager::CreateTable);
}

bool QueryManager::Open(const std::string& path) {
    openTried_ = true;
    db_ = eng::Database();
    auto opened = eng::Database::Open(path);
    if (!opened) {
        log().Line("QueryManager: ", opened.message());
        return false;
    }
    db_ = std::move(opened).value();
    db_.SetLog(&log());
    return true;
}

std::optional<std::string> QueryManager::DefaultPath() {
    // The save folder is where the stored settings live; the app lends both.
    eng::Settings* settings = world().settings();
    if (!settings || settings->file().empty()) return std::nullopt;
    return (settings->file().parent_path() / std::string(kFileName)).string();
}

bool QueryManager::IsOpen() {
    if (!db_.IsOpen() && !openTried_) {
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

int QueryManager::RowCount() {
    if (!IsOpen()) return 0;
    auto rows = db_.Select("SELECT count(*) FROM SaveDataSource");
    if (!rows) return 0;
    return rows->At(0, 0).AsInt32();
}

namespace {

int FlagOrNotYet(const eng::DbValue& value) {
    return value.IsNull() ? SaveDataSource::kNotYet : value.AsInt32();
}

}  // namespace

template <std::size_t N>
std::array<int, N> QueryManager::SelectStage(std::string_view sql, int stage) {
    std::array<int, N> values;
    values.fill(SaveDataSource::kNotYet);
    if (!IsOpen()) return values;
    auto rows = db_.Select(sql, {stage});
    if (!rows || rows->rows.empty()) return values;
    for (std::size_t i = 0; i < N; ++i)
        values[i] = FlagOrNotYet(rows->At(0, i));
    return values;
}

std::array<int, QueryManager::kStageCount> QueryManager::GetAllStageClearFlg() {
    std::array<int, kStageCount> values;
    values.fill(SaveDataSource::kNotYet);
    if (!IsOpen()) return values;
    auto rows = db_.Select("SELECT stageclear_flg FROM SaveDataSource");
    if (!rows) return values;
    for (std::size_t k = 0; k < values.size() && k < rows->rows.size(); ++k)
        values[k] = FlagOrNotYet(rows->At(k, 0));
    return values;
}

std::array<int, 3> QueryManager::GetHintFlg(int stage) {
    return SelectStage<3>("SELECT hint1_flg, hint2_flg, hint3_flg FROM SaveDataSource WHERE stage = ?",
                          stage);
}

std::array<int, 2> QueryManager::GetAnswerFlg(int stage) {
    return SelectStage<2>("SELECT answer1_flg, answer2_flg FROM SaveDataSource WHERE stage = ?", stage);
}

int QueryManager::GetShortStoryFlg(int stage) {
    return SelectStage<1>("SELECT shortstory_flg FROM SaveDataSource WHERE stage = ?", stage)[0];
}

bool QueryManager::Update(std::string_view sql, int stage) {
    if (!IsOpen()) return false;
    return db_.Execute(sql, {SaveDataSource::kDone, stage}).ok();
}

bool QueryManager::SetHintFlg(int stage, int hintno) {
    // The column comes from a fixed list, never from the number's text.
    switch (hintno) {
        case 1:
            return Update("UPDATE SaveDataSource SET hint1_flg = ? WHERE stage = ?", stage);
        case 2:
            return Update("UPDATE SaveDataSource SET hint2_flg = ? WHERE stage = ?", stage);
        default:
            log().Line("SetHintFlg: no hint ", hintno);
            return false;
    }
}

bool QueryManager::SetAnserFlg(int stage, int hintno) {
    if (hintno != 1) {
        log().Line("SetAnserFlg: no answer ", hintno);
        return false;
    }
    return Update("UPDATE SaveDataSource SET answer1_flg = ? WHERE stage = ?", stage);
}

bool QueryManager::SetStageClearFlg(int stage) {
    return Update("UPDATE SaveDataSource SET stageclear_flg = ? WHERE stage = ?", stage);
}

bool QueryManager::SetshortStoryFlg(int stage) {
    return Update("UPDATE SaveDataSource SET shortstory_flg = ? WHERE stage = ?", stage);
}

bool QueryManager::InsertSaveData(std::span<const std::string> fields) {
    if (fields.size() != kInsertFields) {
        log().Line("InsertSaveData: ", fields.size(), " values, ", kInsertFields, " needed");
        return false;
    }
    if (!IsOpen()) return false;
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
