/*
 * Wraps a World for tests: it steps frames at the fixed rate, plays pointer gestures through the
 * real input and records messages, log lines and scene loads for later queries. Both constructors
 * set the layout source and then call Attach, which hooks up the recorders; the destructor unhooks
 * them. Press, MoveTo and Release only push a sample, so the caller steps afterwards, whereas Tap,
 * Drag and Pinch go through Play, which steps once per gesture frame.
 */
#include "tests/support/TestWorld.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/scene/LayoutError.h"
#include "engine/scene/LayoutJson.h"
#include "engine/ui/Gesture.h"
#include "engine/ui/Input.h"

namespace eng {

TestWorld::TestWorld(WorldOptions options) : world_(std::make_unique<World>(options)) {
    world_->SetLayoutSource(memory_);
    Attach();
}

TestWorld::TestWorld(const std::filesystem::path& fixtureFolder, WorldOptions options)
    : world_(std::make_unique<World>(options)) {
    world_->SetLayoutSource(std::make_shared<FolderLayoutSource>(fixtureFolder));
    Attach();
}

TestWorld::~TestWorld() {
    // The scene subscription and the message observer both capture this, so they are cut off
    // before the members they write to are destroyed.
    life_->alive = false;
    world_->log().RemoveListener(logListener_);
    world_->messageObserver = nullptr;
}

void TestWorld::Attach() {
    world_->input().SetScreenSize(Input::kCanvasWidth, Input::kCanvasHeight);
    world_->messageObserver = [this](std::string_view target, std::string_view op, const Arg& arg) {
        messages_.push_back(Message{std::string(target), std::string(op), arg});
    };
    // Captures the shared log record instead of this, and locks it because lines may arrive from
    // another thread. Every other access to the lines takes the same mutex.
    logListener_ = world_->log().AddListener([record = log_](std::string_view line) {
        std::lock_guard lock(record->mutex);
        record->lines.emplace_back(line);
    });
    SubscriberKey key;
    key.owner = this;
    world_->sceneLoaded.Add(key, life_, [this](const std::string& name) { sceneLoads_.push_back(name); });
}

void TestWorld::Load(std::string_view json, const std::string& sceneName) {
    // This label stands in for a file name when the JSON is parsed and loaded; a scene "Room" is
    // reported as "(test) Room".
    std::string file = "(test) " + sceneName;
    world_->LoadSceneFromJson(sceneName, LayoutJson::Parse(json, file), file);
}

void TestWorld::LoadScene(const std::string& name) {
    world_->LoadSceneNow(name);
}

// Records a test failure and also throws, because a reference cannot stand for a missing object.
// Code that expects an object may be absent should use FindPath on the world.
GameObject& TestWorld::Object(std::string_view path) {
    GameObject* object = world_->FindPath(path);
    if (!object) {
        std::string message = "no object at \"" + std::string(path) + "\"";
        ADD_FAILURE() << message;
        throw std::runtime_error(message);
    }
    return *object;
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        world_->Step(Clock::kFixedStep);
}

// Part frames round up: 0.51 s is 30.6 frames and runs 31. Zero seconds runs none.
void TestWorld::Run(double seconds) {
    // The tolerance keeps 0.5 s at exactly 30 frames despite 1/60 not being exact.
    Step(static_cast<int>(std::ceil(seconds / Clock::kFixedStep - 1e-4)));
}

Vec2 TestWorld::CanvasPointOf(std::string_view path) {
    return gesture::CanvasPointOf(*world_, Object(path));
}

Vec2 TestWorld::ScreenPointOf(std::string_view path) {
    return world_->input().CanvasToScreen(CanvasPointOf(path));
}

void TestWorld::Press(Vec2 canvas, int finger) {
    gesture::Push(*world_, {{finger, canvas, PointerSample::Phase::Down}});
}

void TestWorld::MoveTo(Vec2 canvas, int finger) {
    gesture::Push(*world_, {{finger, canvas, PointerSample::Phase::Move}});
}

void TestWorld::Release(Vec2 canvas, int finger) {
    gesture::Push(*world_, {{finger, canvas, PointerSample::Phase::Up}});
}

void TestWorld::Play(const Gesture& g) {
    for (const auto& frame : g) {
        gesture::Push(*world_, frame);
        Step();
    }
}

void TestWorld::Tap(std::string_view path, int finger) {
    // The path is resolved once, before the gesture starts, so the finger does not follow an
    // object that moves during the tap. Drag works the same way.
    TapAt(CanvasPointOf(path), finger);
}

void TestWorld::TapAt(Vec2 canvas, int finger) {
    Play(gesture::Tap(canvas, finger));
}

void TestWorld::Drag(std::string_view path, Vec2 canvasDelta, int frames, int finger) {
    DragAt(CanvasPointOf(path), canvasDelta, frames, finger);
}

void TestWorld::DragAt(Vec2 from, Vec2 canvasDelta, int frames, int finger) {
    Play(gesture::Drag(from, canvasDelta, frames, finger));
}

void TestWorld::Pinch(Vec2 centre, float startDistance, float endDistance, int frames) {
    Play(gesture::Pinch(centre, startDistance, endDistance, frames));
}

bool TestWorld::WasSent(std::string_view target, std::string_view op) const {
    return CountSent(target, op) > 0;
}

// Both names must match exactly, and the argument is ignored. Only messages since the last
// ClearRecords are counted.
int TestWorld::CountSent(std::string_view target, std::string_view op) const {
    int count = 0;
    for (auto& m : messages_) {
        if (m.target == target && m.op == op) ++count;
    }
    return count;
}

// Returns a copy made under the lock, so Logged and other callers can walk the lines while new
// ones are being added.
std::vector<std::string> TestWorld::logLines() const {
    std::lock_guard lock(log_->mutex);
    return log_->lines;
}

bool TestWorld::Logged(std::string_view fragment) const {
    for (auto& line : logLines()) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void TestWorld::ClearRecords() {
    messages_.clear();
    {
        std::lock_guard lock(log_->mutex);
        log_->lines.clear();
    }
    sceneLoads_.clear();
    sounds_.clear();
}

}  // namespace eng
