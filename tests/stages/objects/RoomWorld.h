#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/core/CoreWorld.h"

namespace soramine::objtest {

// A room stage for one piece of furniture, built on the core tests' stage world:
//
//   RoomWorld r;
//   r.Add({"Obj/パン", "!Obj/Toaster_empty", "!Up/KitchenUp"});
//   r.Furniture("Kitchen");
//   int open = r.Button("Obj", "OnPointerDownKitchenEvent", RoomWorld::Ref("Up/KitchenUp"));
//   r.Start(5);
//   r.TapButton(open);
//
// Paths are relative: "Obj/..." and other view objects live in the current view
// ("UI/Screen/Screen_01"), "Up/..." in the close-up window ("UI/UpWindow"), "Screen_0N/..." in
// another view; "UI/", "Taps/" and "Controller/" paths are scene paths. The furniture's
// component sits on "Obj". Tap buttons sit in a root "Taps" drawn above everything, each bound
// to an operation of an object with an optional argument; they are tapped through the real
// EventSystem.
class RoomWorld {
public:
    static constexpr const char* kView = "UI/Screen/Screen_01";
    static constexpr const char* kUp = "UI/UpWindow";

    RoomWorld();

    coretest::CoreWorld core;
    eng::TestWorld& t;

    // Objects given by relative path ("Obj/ChestKey/block"); parents are made as needed. A
    // leading "!" makes the last step inactive. Every object gets an image that takes no taps.
    void Add(std::initializer_list<std::string_view> paths);
    void Add(const std::vector<std::string>& paths);
    // The furniture: component `type` (with `fields`) on "Obj" in the view, or at `at`.
    void Furniture(const std::string& type, nlohmann::json fields = nlohmann::json::object(),
                   std::string_view at = "Obj");
    // Merges `keys` (layout keys: "rotation", "position", ...) into the object at `path`.
    void Patch(std::string_view path, const nlohmann::json& keys) { Node(path).update(keys); }
    // Makes the object at `path` catch taps (a 100 x 100 image).
    void Tappable(std::string_view path);
    // An object argument for Button().
    static nlohmann::json Ref(std::string_view relative) { return {{"ref", std::string(relative)}}; }
    // A tap button bound to `op` on the object at `target`; `arg` is Ref(path), a string, a
    // number, or null for none. Returns the button's index.
    int Button(std::string_view target, const std::string& op, nlohmann::json arg = nullptr);
    // Bar icons, box0 first.
    void BarItems(std::initializer_list<std::string> names) { bar_ = names; }
    // Icons kept in Hiddenbox for pickups.
    void HiddenItems(std::initializer_list<std::string> names) { hidden_ = names; }

    // Builds stage `stage` (scene "Room" + n unless `scene` is set, stage name "STAGE" + n) and
    // starts it.
    void Start(int stage);
    std::string scene;

    // --- acting ---
    // Taps button `index` and lets input come back (0.25 s).
    void TapButton(int index);
    void TapPath(std::string_view relative);
    // Selects the bar icon `name` (one tap on it).
    void Select(const std::string& name);
    void Run(double seconds) { t.Run(seconds); }

    // --- looking ---
    static std::string Full(std::string_view relative);
    eng::GameObject* Find(std::string_view relative);
    eng::GameObject& Get(std::string_view relative);
    // The component of type T (or of a class derived from it) on the object.
    template <class T>
    T& Component(std::string_view relative = "Obj") {
        T* component = Get(relative).GetComponent<T>();
        if (!component) {
            ADD_FAILURE() << "no such component on " << Full(relative);
            throw std::runtime_error("missing component");
        }
        return *component;
    }
    bool Shown(std::string_view relative);
    // Gone from the scene, or on its way out at the end of this frame.
    bool Removed(std::string_view relative);
    // The input dispatcher is switched off (a tap handler's 0.2 s block).
    bool InputBlocked();
    bool CloseUpOpen(std::string_view relative);

    std::string StageName() const { return "STAGE" + std::to_string(stage_); }
    // Room-object messages to the stage script (the dialogue reports left out).
    std::vector<eng::TestWorld::Message> ScriptMessages();
    int CountForwarded(std::string_view op);
    // The object argument of the last `op` sent to the stage script.
    eng::GameObject* ForwardedObject(std::string_view op);
    std::string ForwardedText(std::string_view op);
    bool Remarked(std::string_view text);
    bool DialogueStarted(std::string_view label);
    int CountDialogue(std::string_view label);
    // Effect names asked for since the start (there are no clips; each request is logged).
    std::vector<std::string> Sounds();
    int CountSound(std::string_view name);
    void ClearRecords() { t.ClearRecords(); }

private:
    nlohmann::json& Node(std::string_view relative);

    int stage_ = 1;
    // Children added to objects of the stage UI template, by override path.
    nlohmann::json overrides_ = nlohmann::json::object();
    nlohmann::json taps_ = nlohmann::json::array();
    std::vector<std::string> bar_;
    std::vector<std::string> hidden_;
};

}  // namespace soramine::objtest
