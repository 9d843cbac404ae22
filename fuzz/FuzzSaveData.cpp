// The "SAVEDATA" sheet imported into a fresh progress table, as on the first launch.
#include "app/GameClasses.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzInput.h"
#include "progress/QueryManager.h"
#include "scenario/HttpCsvLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once and shared by all inputs, since registering the classes need not be repeated.
    static eng::World* world = [] {
        static eng::World w;
        soramine::RegisterGameClasses(w.classes());
        return &w;
    }();
    eng::GameObject& holder = world->CreateObject("Loader");
    auto* loader = holder.AddComponent<soramine::HttpCsvLoader>();
    auto* store = holder.AddComponent<soramine::QueryManager>();
    loader->querymanager = store;
    // ":memory:" is SQLite's name for a database in memory, so each input starts with an empty
    // table and leaves no file.
    if (store->Open(":memory:") && store->CreateTable()) {
        loader->ViewCSV(std::string(fuzz::Text(data, size)));
        store->GetAllStageClearFlg();
    }
    world->Destroy(&holder);
    // A step of zero seconds follows the Destroy without moving game time on.
    world->Step(0);
    return 0;
}
