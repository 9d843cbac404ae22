#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/TestWorld.h"

namespace uitest {

// What the probes saw, in order.
struct Journal {
    std::vector<std::string> lines;
};

// A target for layout bindings: records what reached it.
class Recorder : public eng::Component {
    ENG_COMPONENT(Recorder)
public:
    static void Describe(eng::ClassBuilder<Recorder>& c) {
        c.Op("Hit", &Recorder::Hit)
            .Op("Where", &Recorder::Where)
            .Op("InputOff", &Recorder::InputOff)
            .Op("DropTrigger", &Recorder::DropTrigger)
            .Op("Announce", &Recorder::Announce)
            .Op("Leave", &Recorder::Leave);
    }

    std::vector<std::string>& lines() { return world().Extension<Journal>().lines; }

    void Hit(const std::string& what) { lines().push_back(what); }
    // A named message to the stage script, as furniture sends them.
    void Announce(const std::string& op) { world().SendMessage("STAGE1", op, 7); }
    void Leave(const std::string& scene) {
        world().log().Line("leaving for ", scene);
        world().LoadScene(scene);
    }
    // The finger's canvas position during the delivery that called this.
    void Where() {
        const eng::PointerEvent* e = eng::EventSystem::Current(world());
        lines().push_back(e ? "at " + std::to_string(static_cast<int>(e->canvas.x)) + "," +
                                  std::to_string(static_cast<int>(e->canvas.y))
                            : "no event");
    }
    // What a room object's tap does: all input off.
    void InputOff() {
        lines().push_back("input off");
        if (auto* es = world().FindPath("EventSystem")) es->SetActive(false);
    }
    // What a drag game does when it is won: its drag input goes away.
    void DropTrigger(eng::GameObject* object) {
        lines().push_back("drop trigger");
        if (!object) return;
        for (auto& c : object->components()) {
            if (c->className() == "EventTrigger") world().Destroy(c.get());
        }
    }
};

// A test world with the recorder registered and a scene made of an EventSystem, a Recorder and
// the given objects (a JSON list without the brackets).
struct UiWorld : eng::TestWorld {
    UiWorld() { world().classes().Register<Recorder>(); }

    void Scene(const std::string& objects) {
        Load(R"({"objects": [
            {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
            {"name": "Probe", "components": [{"type": "Recorder"}]})" +
             std::string(objects.empty() ? "" : ",") + objects + "]}");
    }
    std::vector<std::string>& lines() { return world().Extension<Journal>().lines; }
    std::vector<std::string> Take() {
        auto out = std::move(lines());
        lines().clear();
        return out;
    }
};

// A binding list calling Probe.Hit with `what`.
inline std::string Hit(const std::string& what) {
    return R"([{"target": "Probe", "op": "Hit", "arg": ")" + what + R"("}])";
}

}  // namespace uitest
