// Every progress-store call the game makes, on a file database of 23 rows in write-ahead mode,
// as the stage select, the hint window, the clear and the result window make them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/scene/World.h"
#include "progress/QueryManager.h"
#include "tests/support/temp/TempDir.h"

namespace {

using soramine::QueryManager;

// A progress store in a world of its own, on a database file in a temporary folder. A failed
// set-up leaves a message in error_ and ends early, so callers check error() before they use
// store().
class ProgressFile {
public:
    ProgressFile() {
        store_ = &QueryManager::Instance(world_);
        if (!store_->Open((folder_.path() / "progress.db").string()) || !store_->CreateTable()) {
            error_ = "cannot create the progress database";
            return;
        }
        for (int stage = 1; stage <= QueryManager::kStageCount && error_.empty(); ++stage) {
            // Twelve values: the stage number, then eleven times "9".
            const std::vector<std::string> row = {
                std::to_string(stage), "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9"};
            if (!store_->InsertSaveData(row)) error_ = "cannot fill the progress table";
        }
    }
    // Members are destroyed in reverse order, which would remove folder_ before world_ and the
    // store in it. The store is therefore destroyed here, while the folder still exists.
    ~ProgressFile() {
        world_.Destroy(&store_->gameObject());
        world_.Step(0);  // closes the database before its folder goes
    }

    QueryManager& store() { return *store_; }
    const std::string& error() const { return error_; }

private:
    eng::World world_;
    eng::test::TempDir folder_;
    QueryManager* store_ = nullptr;
    std::string error_;
};

// Shared frame of the benchmarks below: it sets up a fresh file outside the timing, then makes one
// store call per iteration. The library may call a benchmark several times to settle the iteration
// count, and each of those calls starts from a new file.
template <class Call>
void Run(benchmark::State& state, Call call) {
    ProgressFile file;
    if (!file.error().empty()) return state.SkipWithError(file.error().c_str());
    int stage = 0;
    for (auto _ : state) {
        // Stages run from 1 to kStageCount and then start again at 1.
        call(file.store(), stage % QueryManager::kStageCount + 1);
        ++stage;
    }
}

// Covers all stages in one call, so the stage number that Run passes is ignored.
void BM_GetAllStageClearFlg(benchmark::State& state) {
    Run(state, [](QueryManager& q, int) { benchmark::DoNotOptimize(q.GetAllStageClearFlg()); });
}
void BM_GetHintFlg(benchmark::State& state) {
    Run(state, [](QueryManager& q, int stage) { benchmark::DoNotOptimize(q.GetHintFlg(stage)); });
}
void BM_GetAnswerFlg(benchmark::State& state) {
    Run(state, [](QueryManager& q, int stage) { benchmark::DoNotOptimize(q.GetAnswerFlg(stage)); });
}
void BM_GetShortStoryFlg(benchmark::State& state) {
    Run(state, [](QueryManager& q, int stage) { benchmark::DoNotOptimize(q.GetShortStoryFlg(stage)); });
}
// The second argument alternates with the stage: stage 1 passes 2, stage 2 passes 1.
void BM_SetHintFlg(benchmark::State& state) {
    Run(state,
        [](QueryManager& q, int stage) { benchmark::DoNotOptimize(q.SetHintFlg(stage, stage % 2 + 1)); });
}
void BM_SetAnserFlg(benchmark::State& state) {
    Run(state, [](QueryManager& q, int stage) { benchmark::DoNotOptimize(q.SetAnserFlg(stage, 1)); });
}
// The file is not reset between iterations, so after one round of stages the calls repeat on the
// same rows.
void BM_SetStageClearFlg(benchmark::State& state) {
    Run(state, [](QueryManager& q, int stage) { benchmark::DoNotOptimize(q.SetStageClearFlg(stage)); });
}
void BM_SetshortStoryFlg(benchmark::State& state) {
    Run(state, [](QueryManager& q, int stage) { benchmark::DoNotOptimize(q.SetshortStoryFlg(stage)); });
}

BENCHMARK(BM_GetAllStageClearFlg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetHintFlg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetAnswerFlg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetShortStoryFlg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetHintFlg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetAnserFlg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetStageClearFlg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetshortStoryFlg)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
