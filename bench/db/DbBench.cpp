// The progress store's calls: one stage's row read and one flag written, on a file database
// of 23 rows, as the hint window and the clear do them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/db/Database.h"
#include "progress/SaveDataSource.h"
#include "tests/support/temp/TempDir.h"

namespace {

using soramine::SaveDataSource;

// A filled database file in a temporary folder of its own, made anew for each benchmark call. The
// first failure is kept in error_, which the benchmarks check before they start timing.
class ProgressFile {
public:
    ProgressFile() {
        auto opened = eng::Database::Open((folder_.path() / "progress.db").string());
        if (!opened) {
            error_ = opened.message();
            return;
        }
        db_ = std::move(opened).value();
        if (auto made = db_.CreateTable<SaveDataSource>(); !made) error_ = made.message();
        // The condition also tests error_, so nothing is inserted after a failed table creation,
        // and the first failed row ends the filling.
        for (int stage = 1; stage <= 23 && error_.empty(); ++stage) {
            auto done = db_.Execute(
                "INSERT INTO SaveDataSource (stage,stageclear_flg, hint1_flg, "
                "hint2_flg,hint3_flg,answer1_flg,"
                "answer2_flg,shortstory_flg,minigame1_flg,minigame2_flg,minigame3_flg,minigame4_flg) VALUES "
                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? ,?)",
                {stage, 9, 9, 9, 9, 9, 9, 9, 0, 0, 0, 0});
            if (!done) error_ = done.message();
        }
    }
    ~ProgressFile() { db_ = eng::Database(); }

    eng::Database& db() { return db_; }
    const std::string& error() const { return error_; }

private:
    // Declared before db_ and therefore destroyed after it, so the folder outlasts the open
    // database.
    eng::test::TempDir folder_;
    eng::Database db_;
    std::string error_;
};

void BM_SelectStageHints(benchmark::State& state) {
    ProgressFile file;
    if (!file.error().empty()) return state.SkipWithError(file.error().c_str());
    int stage = 0;
    for (auto _ : state) {
        // The key runs through 1 to 23 and wraps: stage 0 reads row 1, 22 reads row 23, and 23
        // reads row 1 again.
        auto row = file.db().SelectFirst<SaveDataSource>(
            "SELECT hint1_flg, hint2_flg, hint3_flg FROM SaveDataSource WHERE stage = ?", {stage % 23 + 1});
        // Two levels to test: the query itself can fail, or it can succeed without finding a row.
        if (!row || !row->has_value()) return state.SkipWithError("select failed");
        benchmark::DoNotOptimize(row->value().hint2_flg);
        ++stage;
    }
}
BENCHMARK(BM_SelectStageHints)->Unit(benchmark::kMicrosecond);

void BM_UpdateStageFlag(benchmark::State& state) {
    ProgressFile file;
    if (!file.error().empty()) return state.SkipWithError(file.error().c_str());
    int stage = 0;
    for (auto _ : state) {
        // After the first round of 23 the rows already hold kDone, so later passes write an equal
        // value again.
        auto done = file.db().Execute("UPDATE SaveDataSource SET hint1_flg = ? WHERE stage = ?",
                                      {SaveDataSource::kDone, stage % 23 + 1});
        if (!done) return state.SkipWithError(done.message().c_str());
        ++stage;
    }
}
BENCHMARK(BM_UpdateStageFlag)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
