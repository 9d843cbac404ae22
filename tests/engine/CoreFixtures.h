/*
 * Gives a test a small world whose probe components write each callback and message as a text line
 * into one journal. Stage registers the component classes and installs an in-memory layout source,
 * which Scene and Template fill with JSON. Frame advances the world, and Take hands over the lines
 * gathered since the previous Take. The journal is an extension of the world, so the components
 * and Stage reach the same one without being wired together.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Binding.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/MemoryLayoutSource.h"
#include "engine/scene/World.h"

namespace coretest {

// A journal of lifecycle calls and received messages shared by the probe components.
struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

// Records its lifecycle and messages; the journal is found through the world.
class Probe : public eng::Component {
    ENG_COMPONENT(Probe)
public:
    std::string tag;
    int number = 0;
    float ratio = 0;
    bool flag = false;
    eng::Ref<eng::GameObject> other;
    std::vector<eng::Ref<eng::GameObject>> others;
    std::vector<eng::Binding> actions;

    static void Describe(eng::ClassBuilder<Probe>& c) {
        c.Field("tag", &Probe::tag)
            .Field("number", &Probe::number)
            .Field("ratio", &Probe::ratio)
            .Field("flag", &Probe::flag)
            .Field("other", &Probe::other)
            .Field("others", &Probe::others)
            .Field("actions", &Probe::actions)
            .Op("Ping", &Probe::Ping)
            .Op("TakeInt", &Probe::TakeInt)
            .Op("TakeText", &Probe::TakeText)
            .Op("TakeObject", &Probe::TakeObject)
            .Op("RunActions", &Probe::RunActions);
    }

    Journal& journal() { return world().Extension<Journal>(); }
    // A tag replaces the object's name in the journal, so two probes on one object can be told
    // apart.
    std::string Who() const { return className() + ":" + (tag.empty() ? gameObject().name() : tag); }

    void Awake() override { journal().Add("Awake " + Who()); }
    void OnEnable() override { journal().Add("OnEnable " + Who()); }
    void OnDisable() override { journal().Add("OnDisable " + Who()); }
    void Start() override { journal().Add("Start " + Who()); }
    void Update(float) override {
        if (logUpdates) journal().Add("Update " + Who());
    }
    void OnDestroy() override { journal().Add("OnDestroy " + Who()); }

    void Ping() { journal().Add("Ping " + Who()); }
    void TakeInt(int v) { journal().Add("TakeInt " + Who() + " " + std::to_string(v)); }
    void TakeText(const std::string& v) { journal().Add("TakeText " + Who() + " " + v); }
    // A null argument is logged as "null", so a test can also check a message sent without an
    // object.
    void TakeObject(eng::GameObject* o) {
        journal().Add("TakeObject " + Who() + " " + (o ? o->name() : "null"));
    }
    void RunActions() {
        for (auto& a : actions)
            a.Invoke();
    }

    // Off by default, as an entry for each step would bury the other lines. Describe does not list
    // it, so it is set from code and not by a field in a layout.
    bool logUpdates = false;
};

// Starts before everything else, like the stage controller does.
class EarlyProbe : public Probe {
    ENG_COMPONENT(EarlyProbe)
public:
    static void Describe(eng::ClassBuilder<EarlyProbe>& c) { c.Inherit<Probe>().Order(-100); }
};

// A second class with the same operation names.
class Echo : public eng::Component {
    ENG_COMPONENT(Echo)
public:
    // TakeInt is bound to Ping, which has no parameter: the number is dropped and the journal
    // shows a Ping line.
    static void Describe(eng::ClassBuilder<Echo>& c) { c.Op("Ping", &Echo::Ping).Op("TakeInt", &Echo::Ping); }
    void Ping() { world().Extension<Journal>().Add("Ping Echo:" + gameObject().name()); }
};

struct Stage {
    // Held here as well as given to the world, so layouts can still be added after construction.
    std::shared_ptr<eng::MemoryLayoutSource> layouts = std::make_shared<eng::MemoryLayoutSource>();
    eng::World world;
    // Must stay declared below `world`, since members are initialised in declaration order and
    // this one is taken from it.
    std::vector<std::string>& lines = world.Extension<Journal>().lines;

    Stage() {
        world.classes().Register<Probe>();
        world.classes().Register<EarlyProbe>();
        world.classes().Register<Echo>();
        world.SetLayoutSource(layouts);
    }
    void Scene(const std::string& name, const std::string& json) {
        layouts->Add(eng::LayoutSource::Kind::Scene, name, json);
    }
    void Template(const std::string& name, const std::string& json) {
        layouts->Add(eng::LayoutSource::Kind::Template, name, json);
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.Step(eng::Clock::kFixedStep);
    }
    // A moved-from vector has no guaranteed content, so clear() makes it empty for certain. The
    // journal's vector object itself stays in place, which keeps the `lines` reference valid.
    std::vector<std::string> Take() {
        auto out = std::move(lines);
        lines.clear();
        return out;
    }
};

}  // namespace coretest
