// Frame cost, message dispatch and layout loading on stage-sized content.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/render/SceneDrawer.h"
#include "engine/scene/MemoryLayoutSource.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"
#include "engine/tween/TweenManager.h"

namespace {

// A script-like component: a little state, a few operations, a routine that ticks.
class Worker : public eng::Component {
    ENG_COMPONENT(Worker)
public:
    int counter = 0;
    static void Describe(eng::ClassBuilder<Worker>& c) {
        // The names given here are what the message benchmarks send: "Poke" without an argument
        // and "Add" with one.
        c.Field("counter", &Worker::counter).Op("Poke", &Worker::Poke).Op("Add", &Worker::Add);
    }
    void Poke() { ++counter; }
    void Add(int n) { counter += n; }
    // Flips the lowest bit, 4 to 5 and back to 4, so each update writes state at almost no cost.
    void Update(float) override { counter ^= 1; }
    // Does not finish by itself, so copies started before a measurement are still running at its
    // end.
    eng::Routine Tick() {
        while (true) {
            co_await eng::WaitSeconds(0.1);
            ++counter;
        }
    }
};

// Has a Poke of its own and sits between two Workers on STAGE1, so that object carries more than
// one class that knows the name.
class Other : public eng::Component {
    ENG_COMPONENT(Other)
public:
    static void Describe(eng::ClassBuilder<Other>& c) { c.Op("Poke", &Other::Poke); }
    void Poke() { benchmark::DoNotOptimize(this); }
};

// About 300 objects: a header, eight views of 30 room objects, windows, an item bar.
nlohmann::json StageLayout() {
    using nlohmann::json;
    json views = json::array();
    for (int v = 0; v < 8; ++v) {
        json children = json::array();
        for (int i = 0; i < 30; ++i) {
            // Object 0 sits at x -150 and object 29 at 140. json::array keeps the one-entry
            // component list an array, where bare braces would leave the choice between array and
            // object to the library.
            json obj = {{"name", "Obj" + std::to_string(i)},
                        {"position", {i * 10 - 150, v * 5}},
                        {"size", {60, 60}},
                        {"components", json::array({{{"type", "Image"}, {"sprite", "stage1/table"}}})}};
            // In each view 6 of the 30 objects get a collider and, by the next line, 8 get a
            // Worker; objects 0 and 20 get both.
            if (i % 5 == 0) obj["components"].push_back({{"type", "BoxCollider2D"}});
            if (i % 4 == 0) obj["components"].push_back({{"type", "Worker"}});
            children.push_back(obj);
        }
        // Only Screen_01 and Screen_02 are active; the other six views are loaded but switched
        // off.
        views.push_back(
            {{"name", "Screen_0" + std::to_string(v + 1)},
             {"active", v < 2},
             {"size", {640, 840}},
             {"components", json::array({{{"type", "Image"}, {"sprite", "stage1/rooms/living1"}}})},
             {"children", children}});
    }
    json bar = json::array();
    for (int b = 0; b < 5; ++b) {
        // The five boxes are centred around 0, from x -240 to 240 in steps of 120.
        bar.push_back({{"name", "box" + std::to_string(b)},
                       {"position", {b * 120 - 240, 0}},
                       {"size", {100, 100}},
                       {"components",
                        json::array({{{"type", "Image"}, {"sprite", "ui/itembox"}}, {{"type", "Button"}}})}});
    }
    // Adds up to 260 objects: 240 in the rooms, 8 views, 5 boxes, and 7 for the controller,
    // STAGE1, the event system, UI and its three groups.
    return {
        {"objects",
         json::array(
             {{{"name", "Controller"},
               {"children", json::array({{{"name", "STAGE1"},
                                          {"components", json::array({{{"type", "Worker"}},
                                                                      {{"type", "Other"}},
                                                                      {{"type", "Worker"}}})}}})}},
              {{"name", "EventSystem"}, {"components", json::array({{{"type", "EventSystem"}}})}},
              {{"name", "UI"},
               {"children", json::array({{{"name", "Screen"}, {"position", {0, 40}}, {"children", views}},
                                         {{"name", "Itembox"}, {"position", {0, -430}}, {"children", bar}},
                                         {{"name", "Header"},
                                          {"position", {0, 510}},
                                          {"size", {640, 100}},
                                          {"components",
                                           json::array({{{"type", "Text"}, {"text", "リビング1"}}})}}})}}})}};
}

// A world ready to load the layout, which is built and turned into text once per benchmark call,
// outside the timing. The text stays a member because BM_LoadStageLayout needs its size.
struct Stage {
    std::shared_ptr<eng::MemoryLayoutSource> layouts = std::make_shared<eng::MemoryLayoutSource>();
    eng::World world;
    std::string text = StageLayout().dump();

    Stage() {
        // The layout refers to these two classes by name, so they are registered before any scene
        // is loaded.
        world.classes().Register<Worker>();
        world.classes().Register<Other>();
        layouts->Add(eng::LayoutSource::Kind::Scene, "Stage", text);
        world.SetLayoutSource(layouts);
    }
};

// Adds to the totals without resetting them, so one pair of counters can sum over several roots;
// the caller starts both at 0.
void CountObjects(const eng::GameObject& o, int& objects, int& components) {
    ++objects;
    components += static_cast<int>(o.components().size());
    for (auto& c : o.children())
        CountObjects(*c, objects, components);
}

void BM_StageFrame(benchmark::State& state) {
    Stage stage;
    stage.world.LoadSceneNow("Stage");
    // Ten routines and ten looping tweens, as a busy stage has.
    auto* stageScript = stage.world.FindPath("Controller/STAGE1")->GetComponent<Worker>();
    for (int i = 0; i < 10; ++i)
        stageScript->StartRoutine("Tick", stageScript->Tick());
    for (int i = 0; i < 10; ++i) {
        auto* target = stage.world.FindPath("UI/Screen/Screen_01/Obj" + std::to_string(i));
        // Looping forever keeps the ten tweens active however many steps the library decides to
        // run.
        stage.world.tweens().MoveLocalY(target, 50, 0.6f).SetLoops(eng::kLoopForever, eng::LoopType::Yoyo);
    }
    // One step ahead of the loop keeps the first frame after loading out of the measurement.
    stage.world.Step(eng::Clock::kFixedStep);
    int objects = 0, components = 0;
    stage.world.ForEachRoot([&](const eng::GameObject& root) { CountObjects(root, objects, components); });
    for (auto _ : state)
        stage.world.Step(eng::Clock::kFixedStep);
    state.counters["objects"] = objects;
    state.counters["components"] = components;
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);

// Starts no routines or tweens, unlike BM_StageFrame, so the difference between the two results is
// not the cost of drawing alone.
void BM_StageFrameWithDrawList(benchmark::State& state) {
    Stage stage;
    stage.world.LoadSceneNow("Stage");
    eng::DrawList list;
    for (auto _ : state) {
        stage.world.Step(eng::Clock::kFixedStep);
        // Without this the commands of all frames would pile up, and the draws counter below would
        // not stand for a single frame.
        list.Clear();
        eng::SceneDrawer::Draw(stage.world, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["draws"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_StageFrameWithDrawList)->Unit(benchmark::kMicrosecond);

void BM_NamedMessage(benchmark::State& state) {
    Stage stage;
    stage.world.LoadSceneNow("Stage");
    stage.world.Step(eng::Clock::kFixedStep);
    for (auto _ : state)
        stage.world.SendMessage("STAGE1", "Poke");
}
BENCHMARK(BM_NamedMessage);

void BM_NamedMessageWithArgument(benchmark::State& state) {
    Stage stage;
    stage.world.LoadSceneNow("Stage");
    // Made once before the loop, so turning the number into an argument is not timed.
    eng::Arg arg = 3;
    for (auto _ : state)
        stage.world.SendMessage("STAGE1", "Add", arg);
}
BENCHMARK(BM_NamedMessageWithArgument);

void BM_LoadStageLayout(benchmark::State& state) {
    Stage stage;
    // Each pass loads the same scene again into the same world.
    for (auto _ : state)
        stage.world.LoadSceneNow("Stage");
    // Counts the JSON text as the data processed, which gives loading speed in bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stage.text.size()));
}
BENCHMARK(BM_LoadStageLayout)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
