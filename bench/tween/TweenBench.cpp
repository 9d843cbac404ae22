// Cost of one frame of tweens: the manager's Update with N tweens running.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// N endless yoyo moves, one per object, so every update does the full work.
void BM_UpdateMoves(benchmark::State& state) {
    eng::World world;
    auto& tweens = world.tweens();
    for (int i = 0; i < state.range(0); ++i) {
        auto& o = world.CreateObject("o" + std::to_string(i));
        tweens.MoveLocal(&o, {100, 50, 0}, 0.5f).SetLoops(eng::kLoopForever, eng::LoopType::Yoyo);
    }
    for (auto _ : state)
        tweens.Update(kStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateMoves)->Arg(10)->Arg(100);

// N endless two-step sequences (the text arrow's shape).
void BM_UpdateSequences(benchmark::State& state) {
    eng::World world;
    auto& tweens = world.tweens();
    for (int i = 0; i < state.range(0); ++i) {
        auto& o = world.CreateObject("o" + std::to_string(i));
        tweens.Sequence()
            .Append(tweens.MoveLocal(&o, {240, -27, 0}, 0.6f))
            .Append(tweens.MoveLocal(&o, {240, -12, 0}, 0.6f))
            .SetLoops(eng::kLoopForever);
    }
    for (auto _ : state)
        tweens.Update(kStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateSequences)->Arg(10)->Arg(100);

// Making and finishing short tweens every frame (the cost of churn, not only of playing).
void BM_StartAndFinish(benchmark::State& state) {
    eng::World world;
    auto& tweens = world.tweens();
    auto& o = world.CreateObject("o");
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            tweens.MoveLocalX(&o, 10, 0);
        tweens.Update(kStep);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StartAndFinish)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
