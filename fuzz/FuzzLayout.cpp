// Scene layouts as the loader reads them: the JSON, the loader's own keys, templates of the real
// data, every component's fields and the references between objects. Nothing is woken.
#include "app/GameClasses.h"
#include "engine/scene/LayoutBuilder.h"
#include "engine/scene/LayoutError.h"
#include "engine/scene/LayoutJson.h"
#include "engine/scene/LayoutSource.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static eng::World* world = [] {
        static eng::World w;
        soramine::RegisterGameClasses(w.classes());
        w.SetLayoutSource(std::make_shared<eng::FolderLayoutSource>(SORAMINE_SOURCE_DIR "/data"));
        return &w;
    }();
    try {
        const nlohmann::json layout = eng::LayoutJson::Parse(fuzz::Text(data, size), "fuzz");
        eng::LayoutBuilder builder(*world);
        builder.BuildScene(layout, "fuzz");
    } catch (const eng::LayoutError&) {
        // The expected answer to bad content.
    }
    return 0;
}
