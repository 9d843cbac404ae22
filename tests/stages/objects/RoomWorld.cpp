/*
 * Builds a small stage room for tests out of JSON, starts it in a test world, taps it and reads
 * back what happened. Setup calls gather nodes in overrides_ and tap buttons in taps_; Start
 * copies both into the scene setup, so they have to come before it. Afterwards the tap methods
 * drive the world, and the queries look at live objects, recorded messages or log lines. Short
 * paths are shared by both halves: Node turns them into places in the JSON, Full into scene paths,
 * and the two have to agree.
 */
#include "tests/stages/objects/RoomWorld.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "stages/objects/StageObjectClasses.h"

namespace soramine::objtest {

namespace {

constexpr std::string_view kUpPrefix = "Up";

// Where the effects the sound manager has no clip for are told.
constexpr std::array<std::string_view, 2> kSoundLines{"SEがありません: ",
                                                      "SEの読み込み前なので再生しません: "};

nlohmann::json NewNode(const std::string& name) {
    return {{"name", name},
            {"size", {40, 40}},
            {"components", {{{"type", "Image"}, {"raycastTarget", false}}}},
            {"children", nlohmann::json::array()}};
}

// A trailing slash adds no step, but a leading or doubled one yields an empty name: "a//b" gives
// "a", "" and "b".
std::vector<std::string> Split(std::string_view path) {
    std::vector<std::string> steps;
    while (!path.empty()) {
        const auto slash = path.find('/');
        steps.emplace_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return steps;
}

}  // namespace

RoomWorld::RoomWorld() : t(core.t) {
    RegisterStageObjectClasses(core.world().classes());
}

std::string RoomWorld::Full(std::string_view relative) {
    if (relative == kUpPrefix) return kUp;
    // Dropping two characters keeps the slash, so "Up/Box" becomes kUp followed by "/Box".
    if (relative.starts_with("Up/")) return std::string(kUp) + std::string(relative.substr(2));
    if (relative.starts_with("Screen_0")) return "UI/Screen/" + std::string(relative);
    for (std::string_view root : {"Taps/", "UI/", "Controller/"}) {
        if (relative.starts_with(root)) return std::string(relative);
    }
    return std::string(kView) + "/" + std::string(relative);
}

// Finds or creates each step, so "Box/Key" and "Box/Lid" share one Box. The path must name at
// least one step below its window or screen, as node is set only inside the loop. The returned
// reference points into a JSON array that a later call may grow, so use it before calling Node
// again.
nlohmann::json& RoomWorld::Node(std::string_view relative) {
    std::vector<std::string> steps = Split(relative);
    std::string parent = "Screen/Screen_01";
    if (!steps.empty() && steps.front() == kUpPrefix) {
        parent = "UpWindow";
        steps.erase(steps.begin());
    } else if (!steps.empty() && steps.front().starts_with("Screen_0")) {
        parent = "Screen/" + steps.front();
        steps.erase(steps.begin());
    }
    nlohmann::json& children = overrides_[parent]["children"];
    if (children.is_null()) children = nlohmann::json::array();
    nlohmann::json* list = &children;
    nlohmann::json* node = nullptr;
    for (const std::string& step : steps) {
        auto found =
            std::find_if(list->begin(), list->end(), [&](const auto& n) { return n["name"] == step; });
        if (found == list->end()) {
            list->push_back(NewNode(step));
            node = &list->back();
        } else {
            node = &*found;
        }
        list = &(*node)["children"];
    }
    return *node;
}

void RoomWorld::Add(std::initializer_list<std::string_view> paths) {
    for (std::string_view path : paths) {
        const bool hidden = path.starts_with('!');
        nlohmann::json& node = Node(hidden ? path.substr(1) : path);
        // Only the last step is hidden: "!Box/Key" leaves Box active and Key inactive.
        if (hidden) node["active"] = false;
    }
}

void RoomWorld::Add(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        Add({std::string_view(path)});
}

void RoomWorld::Furniture(const std::string& type, nlohmann::json fields, std::string_view at) {
    fields["type"] = type;
    // Appending keeps the Image from NewNode at index 0, where Tappable expects it.
    Node(at)["components"].push_back(fields);
}

void RoomWorld::Tappable(std::string_view path) {
    nlohmann::json& node = Node(path);
    node["size"] = {100, 100};
    node["components"][0]["raycastTarget"] = true;
}

// Returns the number that TapButton takes. An arg object holding "ref" has that path expanded by
// Full and its other keys dropped; a null arg leaves the binding without one. Button 7 lands in
// column 2, row 1, at x = -250 + 200 = -50 and y = 450 - 90 = 360.
int RoomWorld::Button(std::string_view target, const std::string& op, nlohmann::json arg) {
    const int index = static_cast<int>(taps_.size());
    nlohmann::json binding = {{"target", Full(target)}, {"op", op}};
    if (arg.is_object() && arg.contains("ref")) {
        binding["arg"] = {{"ref", Full(arg["ref"].get<std::string>())}};
    } else if (!arg.is_null()) {
        binding["arg"] = arg;
    }
    taps_.push_back({{"name", "B" + std::to_string(index)},
                     // Five a row, clear of the close-up window's close button.
                     {"position", {-250 + 100 * (index % 5), 450 - 90 * (index / 5)}},
                     {"size", {60, 60}},
                     {"components", {{{"type", "Image"}}, {{"type", "Button"}, {"onClick", {binding}}}}}});
    return index;
}

void RoomWorld::Start(int stage) {
    stage_ = stage;
    coretest::StageSetup setup;
    setup.scene = scene.empty() ? "Room" + std::to_string(stage) : scene;
    setup.stageNo = stage;
    setup.items = hidden_;
    // The chapter card would cover the room until it is tapped away.
    nlohmann::json ui = overrides_;
    ui["ChapterWindow"] = {{"active", false}};
    // Each item sits in the box of its position in bar_, under its own name, which is the path
    // Select rebuilds.
    for (std::size_t box = 0; box < bar_.size(); ++box) {
        ui["Itembox/box" + std::to_string(box)] = {
            {"children", {{{"template", "CoreItemIcon"}, {"name", bar_[box]}}}}};
    }
    setup.uiOverrides = ui;
    setup.extraObjects = nlohmann::json::array({{{"name", "Taps"}, {"children", taps_}}});
    core.Start(setup);
}

void RoomWorld::TapButton(int index) {
    t.Tap("Taps/B" + std::to_string(index));
    t.Run(0.25);
}

void RoomWorld::TapPath(std::string_view relative) {
    t.Tap(Full(relative));
    t.Run(0.25);
}

void RoomWorld::Select(const std::string& name) {
    const auto box = std::find(bar_.begin(), bar_.end(), name);
    // A failed ASSERT leaves only this function, so the calling test carries on without the tap.
    ASSERT_NE(box, bar_.end()) << name << " is not in the bar";
    TapPath("UI/Itembox/box" + std::to_string(box - bar_.begin()) + "/" + name);
}

eng::GameObject* RoomWorld::Find(std::string_view relative) {
    return t->FindPath(Full(relative));
}

eng::GameObject& RoomWorld::Get(std::string_view relative) {
    return t.Object(Full(relative));
}

// Looks at the object's own active flag, so one under a hidden parent still counts as shown.
bool RoomWorld::Shown(std::string_view relative) {
    eng::GameObject* object = Find(relative);
    return object && !object->destroyPending() && object->activeSelf();
}

// Not the opposite of Shown: an inactive object is neither. A path that never existed also counts
// as removed.
bool RoomWorld::Removed(std::string_view relative) {
    eng::GameObject* object = Find(relative);
    return !object || object->destroyPending();
}

bool RoomWorld::InputBlocked() {
    eng::GameObject* input = t->FindPath("EventSystem");
    return input && !input->activeSelf();
}

bool RoomWorld::CloseUpOpen(std::string_view relative) {
    eng::GameObject* window = t->FindPath(kUp);
    eng::GameObject* closeUp = Find(relative);
    // The window keeps its own flag, while the close-up must be active through all its parents.
    return window && window->activeSelf() && closeUp && closeUp->activeInHierarchy();
}

std::vector<eng::TestWorld::Message> RoomWorld::ScriptMessages() {
    std::vector<eng::TestWorld::Message> found;
    for (const auto& m : t.messages()) {
        if (m.target != StageName()) continue;
        // These three are dropped for every caller, so CountForwarded gives 0 for them even when
        // they were sent.
        if (m.op == "SerifShowNowrow" || m.op == "SerifShowFinishrow" || m.op == "TranceMoveComplete")
            continue;
        found.push_back(m);
    }
    return found;
}

int RoomWorld::CountForwarded(std::string_view op) {
    const auto messages = ScriptMessages();
    return static_cast<int>(
        std::count_if(messages.begin(), messages.end(), [&](const auto& m) { return m.op == op; }));
}

// The last matching message wins. Null can mean that none was sent or that its argument was not an
// object reference.
eng::GameObject* RoomWorld::ForwardedObject(std::string_view op) {
    eng::GameObject* object = nullptr;
    for (const auto& m : ScriptMessages()) {
        if (m.op != op) continue;
        const auto* ref = std::get_if<eng::Ref<eng::GameObject>>(&m.arg);
        object = ref ? ref->get() : nullptr;
    }
    return object;
}

// Also takes the last match, but tells a missing message, "(not sent)", from one without a string
// argument, "(no text)".
std::string RoomWorld::ForwardedText(std::string_view op) {
    std::string text = "(not sent)";
    for (const auto& m : ScriptMessages()) {
        if (m.op != op) continue;
        const auto* s = std::get_if<std::string>(&m.arg);
        text = s ? *s : "(no text)";
    }
    return text;
}

bool RoomWorld::Remarked(std::string_view text) {
    const auto lines = t.logLines();
    // The whole line must match, not a part of it.
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

int RoomWorld::CountDialogue(std::string_view label) {
    // Label "Door" counts lines equal to "str === Door", so "str === Door2" is left out.
    const std::string line = "str === " + std::string(label);
    const auto lines = t.logLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

bool RoomWorld::DialogueStarted(std::string_view label) {
    return CountDialogue(label) > 0;
}

// Reads effect names from the log, in log order and with repeats, by cutting off whichever prefix
// matched. An effect that is logged in neither form does not appear here or in CountSound.
std::vector<std::string> RoomWorld::Sounds() {
    std::vector<std::string> names;
    for (const std::string& line : t.logLines()) {
        for (std::string_view prefix : kSoundLines) {
            if (line.starts_with(prefix)) names.push_back(line.substr(prefix.size()));
        }
    }
    return names;
}

int RoomWorld::CountSound(std::string_view name) {
    const auto names = Sounds();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

}  // namespace soramine::objtest
