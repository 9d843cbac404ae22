#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/scene/World.h"

namespace soramine::coretest {

// What the stand-in scripts and room objects received, in order, shared through the world.
struct ScriptJournal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines)
            n += l == line ? 1 : 0;
        return n;
    }
};

// Stands in for a chapter script: takes part in the message contract by having operations of the
// contract's names, keeps a story-trigger flag set by a sheet event and acted on at the next shown
// row or block end, and ends the chapter through the controller on "EscapeClearEvent".
class TestStageScript : public eng::Component {
    ENG_COMPONENT(TestStageScript)
public:
    eng::Ref<GameController> gamecontroller;
    std::string tag;  // tells two scripts on one object apart
    bool clearOnEscape = true;
    bool isBreadTrigger = false;     // story-trigger flag
    std::function<void()> onFinish;  // a test's look at the world when a block end arrives

    static void Describe(eng::ClassBuilder<TestStageScript>& c) {
        c.Field("gamecontroller", &TestStageScript::gamecontroller)
            .Field("tag", &TestStageScript::tag)
            .Field("clearOnEscape", &TestStageScript::clearOnEscape)
            .Op("SerifShowNowrow", &TestStageScript::SerifShowNowrow)
            .Op("SerifShowFinishrow", &TestStageScript::SerifShowFinishrow)
            .Op("TranceMoveComplete", &TestStageScript::TranceMoveComplete)
            .Op("EscapeClearEvent", &TestStageScript::EscapeClearEvent)
            .Op("PcviewSuccess", &TestStageScript::PcviewSuccess)
            .Op("BreadEvent", &TestStageScript::BreadEvent);
    }

    ScriptJournal& journal() { return world().Extension<ScriptJournal>(); }
    std::string Who() const { return tag.empty() ? gameObject().name() : tag; }

    void SerifShowNowrow(int row) {
        journal().Add(Who() + " SerifShowNowrow " + std::to_string(row));
        ActOnTrigger("row");
    }
    void SerifShowFinishrow(int row) {
        journal().Add(Who() + " SerifShowFinishrow " + std::to_string(row));
        if (onFinish) onFinish();
        ActOnTrigger("end");
    }
    void TranceMoveComplete() { journal().Add(Who() + " TranceMoveComplete"); }
    void EscapeClearEvent() {
        journal().Add(Who() + " EscapeClearEvent");
        if (clearOnEscape && gamecontroller) gamecontroller->OnStageClearEvent();
    }
    void PcviewSuccess() { journal().Add(Who() + " PcviewSuccess"); }
    void BreadEvent() {
        journal().Add(Who() + " BreadEvent");
        isBreadTrigger = true;
    }

private:
    void ActOnTrigger(const std::string& when) {
        if (!isBreadTrigger) return;
        isBreadTrigger = false;
        journal().Add(Who() + " bread trigger at " + when);
    }
};

// A script whose block-end handler takes no argument (as some mini-game scripts have).
class NoArgStageScript : public eng::Component {
    ENG_COMPONENT(NoArgStageScript)
public:
    static void Describe(eng::ClassBuilder<NoArgStageScript>& c) {
        c.Op("SerifShowFinishrow", &NoArgStageScript::SerifShowFinishrow);
    }
    void SerifShowFinishrow() {
        world().Extension<ScriptJournal>().Add(gameObject().name() + " SerifShowFinishrow()");
    }
};

// A room object: a tap debounces input and, when it has a close-up, registers the object as the
// open one and opens it; "Init" sets it up again, and registers it again as room objects do.
class TestRoomObject : public eng::Component {
    ENG_COMPONENT(TestRoomObject)
public:
    eng::Ref<eng::GameObject> closeUp;

    static void Describe(eng::ClassBuilder<TestRoomObject>& c) {
        c.Field("closeUp", &TestRoomObject::closeUp)
            .Op("OnTap", &TestRoomObject::OnTap)
            .Op("Init", &TestRoomObject::Init);
    }

    void OnTap();
    void Init();

private:
    GameController* FindController();
};

// An item target of the furniture kind: a tap with the expected item selected uses it up and
// plays the block; any other tap gives a one-line remark.
class TestItemTarget : public eng::Component {
    ENG_COMPONENT(TestItemTarget)
public:
    std::string expectedItem;
    std::string block;
    std::string remark;

    static void Describe(eng::ClassBuilder<TestItemTarget>& c) {
        c.Field("expectedItem", &TestItemTarget::expectedItem)
            .Field("block", &TestItemTarget::block)
            .Field("remark", &TestItemTarget::remark)
            .Op("OnTap", &TestItemTarget::OnTap);
    }

    void OnTap();
};

void RegisterStandIns(eng::ClassRegistry& registry);

}  // namespace soramine::coretest
