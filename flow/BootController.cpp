#include "flow/BootController.h"

#include "engine/assets/AssetPack.h"
#include "engine/db/Database.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "flow/MainController.h"
#include "progress/QueryManager.h"
#include "scenario/HttpCsvLoader.h"

namespace soramine {

namespace {

// Lines the import will store: every non-blank line after the header, or none when one of them is
// too short (the import then stores nothing).
int ImportableLines(std::string_view sheet) {
    const auto lines = HttpCsvLoader::SplitSaveData(sheet);
    int count = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto& fields = lines[i];
        if (fields.size() == 1 && fields[0].find_first_not_of(" \t") == std::string::npos) continue;
        if (fields.size() < QueryManager::kInsertFields) return 0;
        ++count;
    }
    return count;
}

}  // namespace

void BootController::Describe(eng::ClassBuilder<BootController>& c) {
    c.Field("querymanager", &BootController::querymanager)
        .Field("httpcsvloader", &BootController::httpcsvloader)
        .Op("GameStart", &BootController::GameStart);
}

QueryManager& BootController::Store() {
    return querymanager ? *querymanager : QueryManager::Instance(world());
}

HttpCsvLoader& BootController::Loader() {
    if (httpcsvloader) return *httpcsvloader;
    if (auto* found = world().FindObjectOfType<HttpCsvLoader>()) return *found;
    return *gameObject().AddComponent<HttpCsvLoader>();
}

void BootController::Start() {
    eng::World& w = world();
    eng::Settings* settings = w.settings();
    isSyokaiSaveFinish = false;
    const std::string createTable = settings ? settings->GetString(kCreateTableKey, "NO") : std::string("NO");
    isSyokaikidouString = createTable == "YES" ? "NO" : "YES";
    maincontroller = &MainController::Instance(w);
    isSavedatasource = false;
    isSavedatasourceFinish = false;

    QueryManager& store = Store();
    if (isSyokaikidouString == "NO") {
        // A first launch closed between creating the table and the end of the import leaves it
        // empty; the import runs again rather than leave every chapter without a row.
        const int rows = store.RowCount();
        if (rows != 0) {
            // No table to count (no database could be opened, or another program holds it):
            // importing now could only fail, or double the rows once the lock passes.
            if (rows < 0) log().Write("進行データを開けないので SAVEDATA は読み込みません");
            GameStart();
            return;
        }
        log().Write("進行データが空なので SAVEDATA を読み込み直します");
        store.CreateTable();  // the database may have gone with it
    } else {
        store.CreateTable();
        log().Write("SaveDataSource Table 作成");
        if (settings) {
            settings->SetString(kCreateTableKey, "YES");
            settings->SetString(kMuteKey, "OFF");
            settings->Save();
        }
        const int rows = store.RowCount();
        if (rows != 0) {
            // The settings were lost but the progress was not: keep the player's rows.
            log().Write(rows > 0 ? "進行データが残っているので SAVEDATA は読み込みません"
                                 : "進行データを開けないので SAVEDATA は読み込みません");
            GameStart();
            return;
        }
    }
    importing_ = true;
    StartRoutine("WaitAssetBundle", WaitAssetBundle());
}

eng::Routine BootController::WaitAssetBundle() {
    while (!maincontroller || !maincontroller->isReady) {
        log().Write("アセットバンドル読み込み待ち");
        co_await eng::WaitSeconds(kPackPollSeconds);
    }
    log().Write("アセットバンドル読み込み完了");
    Import();
}

void BootController::Import() {
    HttpCsvLoader& loader = Loader();
    loader.CompleteInsertHandler.Remove(this, &BootController::SaveDataSourceInserted);
    loader.CompleteInsertHandler.Add(this, &BootController::SaveDataSourceInserted);

    std::string sheet;
    if (eng::AssetPack* pack = maincontroller ? maincontroller->myresources() : nullptr) {
        if (auto text = pack->ReadText("SAVEDATA"))
            sheet = std::move(text).value();
        else
            log().Line("SAVEDATA がありません: ", text.error());
    }

    // All rows or none: a launch interrupted half-way must not leave a partial table behind.
    QueryManager& store = Store();
    eng::Database* db = store.database();
    eng::DbResult<eng::Transaction> transaction =
        db ? db->Begin() : eng::DbResult<eng::Transaction>(eng::DbError{1, "no progress database"});
    const int expected = ImportableLines(sheet);
    loader.ViewCSV(sheet);
    if (!transaction) {
        log().Line("SAVEDATA をまとめて書き込めません: ", transaction.message());
        return;
    }
    const int rows = store.RowCount();
    if (expected > 0 && rows == expected) {
        if (eng::DbStatus committed = transaction->Commit(); !committed)
            log().Line("SAVEDATA を保存できません: ", committed.message());
    } else {
        log().Line("SAVEDATA の読み込みが不完全なので取り消します (", rows, " / ", expected, ")");
        (void)transaction->Rollback();
    }
}

void BootController::SaveDataSourceInserted() {
    if (httpcsvloader)
        httpcsvloader->CompleteInsertHandler.Remove(this, &BootController::SaveDataSourceInserted);
    if (auto* found = world().FindObjectOfType<HttpCsvLoader>())
        found->CompleteInsertHandler.Remove(this, &BootController::SaveDataSourceInserted);
    isSavedatasource = true;
    isSyokaiSaveFinish = true;
}

bool BootController::IsIdle() const {
    return !importing_ || (!isSavedatasource && !(isSavedatasourceFinish && isSyokaiSaveFinish));
}

void BootController::Update(float) {
    if (!importing_) return;
    if (isSavedatasource) {
        isSavedatasource = false;
        isSavedatasourceFinish = true;
        log().Write("isSavedatasource インサート終了");
    }
    if (isSavedatasourceFinish && isSyokaiSaveFinish) {
        isSavedatasourceFinish = false;
        isSyokaiSaveFinish = false;
        importing_ = false;
        GameStart();
    }
}

void BootController::GameStart() {
    if (started_) return;
    started_ = true;
    log().Write("ゲームがスタートします");
    world().LoadScene(kTitleScene);
}

}  // namespace soramine
