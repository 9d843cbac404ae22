// Large scenes: unloading, drawing and stepping 10,000 objects, so costs that grow faster than the
// object count show.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/render/SceneDrawer.h"
#include "engine/scene/MemoryLayoutSource.h"
#include "engine/scene/World.h"

namespace {

// Update does next to nothing, so what is measured is the cost of reaching the component.
class Ticker : public eng::Component {
    ENG_COMPONENT(Ticker)
public:
    int counter = 0;
    static void Describe(eng::ClassBuilder<Ticker>&) {}
    void Update(float) override { ++counter; }
};

// `count` objects in groups of 100 under a few roots; every tenth has a Ticker, one group a mask.
nlohmann::json LargeLayout(int count) {
    using nlohmann::json;
    json roots = json::array();
    // Whole groups only: 250 would give 200 children. The roots come on top, so 10,000 means
    // 10,100 objects.
    for (int g = 0; g < count / 100; ++g) {
        json children = json::array();
        for (int i = 0; i < 100; ++i) {
            json components = json::array({{{"type", "Image"}, {"sprite", "stage1/table"}}});
            if (i % 10 == 0) components.push_back({{"type", "Ticker"}});
            // Children are 30 wide but only 4 apart, from x = -200 to 196, so neighbours overlap
            // heavily.
            children.push_back({{"name", "Obj" + std::to_string(i)},
                                {"position", {i * 4 - 200, g * 2}},
                                {"size", {30, 30}},
                                {"components", components}});
        }
        json group = {{"name", "Group" + std::to_string(g)}, {"size", {640, 840}}, {"children", children}};
        if (g == 0) group["components"] = json::array({{{"type", "RectMask2D"}}});
        roots.push_back(group);
    }
    return {{"objects", roots}};
}

struct Large {
    std::shared_ptr<eng::MemoryLayoutSource> layouts = std::make_shared<eng::MemoryLayoutSource>();
    eng::World world;

    explicit Large(int count) {
        // Registered before any scene is loaded, since the layout refers to this class by the name
        // "Ticker".
        world.classes().Register<Ticker>();
        layouts->Add(eng::LayoutSource::Kind::Scene, "Large", LargeLayout(count).dump());
        layouts->Add(eng::LayoutSource::Kind::Scene, "Empty", R"({"objects": []})");
        world.SetLayoutSource(layouts);
    }
};

// Only the change to the empty scene is timed. Each pass first builds the large scene again and
// steps it once with the clock stopped.
void BM_UnloadLargeScene(benchmark::State& state) {
    Large large(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        large.world.LoadSceneNow("Large");
        large.world.Step(eng::Clock::kFixedStep);
        state.ResumeTiming();
        large.world.LoadSceneNow("Empty");
    }
}
BENCHMARK(BM_UnloadLargeScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DrawLargeScene(benchmark::State& state) {
    Large large(static_cast<int>(state.range(0)));
    large.world.LoadSceneNow("Large");
    large.world.Step(eng::Clock::kFixedStep);
    eng::DrawList list;
    for (auto _ : state) {
        // Without this the list would grow by a whole scene per pass.
        list.Clear();
        eng::SceneDrawer::Draw(large.world, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    // The list was cleared before each draw, so this is the count for one frame and not a total.
    state.counters["draws"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_DrawLargeScene)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StepLargeScene(benchmark::State& state) {
    Large large(static_cast<int>(state.range(0)));
    large.world.LoadSceneNow("Large");
    // The first step after loading is taken here, so that any work done only once stays out of the
    // timing.
    large.world.Step(eng::Clock::kFixedStep);
    for (auto _ : state)
        large.world.Step(eng::Clock::kFixedStep);
}
BENCHMARK(BM_StepLargeScene)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
