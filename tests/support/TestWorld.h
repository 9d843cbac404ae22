#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/Arg.h"
#include "engine/object/Math.h"
#include "engine/scene/LayoutError.h"
#include "engine/scene/MemoryLayoutSource.h"
#include "engine/scene/World.h"
#include "engine/ui/Gesture.h"

namespace eng {

// A real World for tests, driven the way a player drives the game.
//
//   TestWorld t;                        // empty world, 640 x 1120 px screen (1 px = 1 canvas unit)
//   t.Load(R"({"objects": [...]})");    // a scene from a JSON string (templates: t.layouts())
//   t.Tap("UI/Menu/OkButton");          // down and up over the object, through the EventSystem
//   t.Run(0.5);                         // 30 frames of 1/60 s
//   EXPECT_TRUE(t.WasSent("STAGE1", "LockNo1"));
//
// Input goes through the scene's real EventSystem as pointer samples at the object's screen
// position, so every gate (EventSystem off, raycast targets, colliders, interactable) applies.
// The harness records named messages, log lines and scene loads from the moment it is made.
class TestWorld {
public:
    struct Message {
        std::string target;
        std::string op;
        Arg arg;
    };

    explicit TestWorld(WorldOptions options = {});
    // Scenes and templates come from <folder>/scenes and <folder>/templates.
    explicit TestWorld(const std::filesystem::path& fixtureFolder, WorldOptions options = {});
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    World& world() { return *world_; }
    World* operator->() { return world_.get(); }
    // In-memory scenes and templates (used when no fixture folder was given).
    MemoryLayoutSource& layouts() { return *memory_; }

    // --- building ---
    // Replaces the active scene with this layout now. Throws LayoutError on bad content.
    void Load(std::string_view json, const std::string& sceneName = "TestScene");
    // Replaces the active scene with a scene of the layout source now.
    void LoadScene(const std::string& name);

    // The object at "Root/Child/..." (active or not); a test failure and an exception if missing.
    GameObject& Object(std::string_view path);
    // Its component of type T; a test failure and an exception if missing.
    template <class T>
    T& Get(std::string_view path);

    // --- time ---
    void Step(int frames = 1);
    // As many fixed frames as cover `seconds`.
    void Run(double seconds);

    // --- input ---
    // Where the object is drawn: the centre of its RectTransform box (else its collider box,
    // else its origin), through its world matrix and the main camera.
    Vec2 CanvasPointOf(std::string_view path);
    Vec2 ScreenPointOf(std::string_view path);

    // Down on one frame, up on the next (2 frames).
    // Plays a gesture, one frame of samples before each step.
    void Play(const Gesture& gesture);
    void Tap(std::string_view path, int finger = 0);
    void TapAt(Vec2 canvas, int finger = 0);
    // Down, `frames` equal moves covering `canvasDelta`, up: frames + 2 frames in all.
    void Drag(std::string_view path, Vec2 canvasDelta, int frames = 10, int finger = 0);
    void DragAt(Vec2 fromCanvas, Vec2 canvasDelta, int frames = 10, int finger = 0);
    // Two fingers on the touch table, side by side about `centre`: finger 0 lands, then finger 1
    // a frame later, then they move from `startDistance` to `endDistance` apart (canvas units)
    // over `frames` frames, then both lift together: frames + 3 frames in all.
    void Pinch(Vec2 centre, float startDistance, float endDistance, int frames = 10);

    // Single samples for hand-made gestures; they take effect on the next Step.
    void Press(Vec2 canvas, int finger = 0);
    void MoveTo(Vec2 canvas, int finger = 0);
    void Release(Vec2 canvas, int finger = 0);

    // --- records ---
    const std::vector<Message>& messages() const { return messages_; }
    bool WasSent(std::string_view target, std::string_view op) const;
    int CountSent(std::string_view target, std::string_view op) const;
    // Log lines may come from worker threads too; this is a copy taken under a lock.
    std::vector<std::string> logLines() const;
    bool Logged(std::string_view fragment) const;
    const std::vector<std::string>& sceneLoads() const { return sceneLoads_; }
    // Sound names played. Hook: the sound manager calls RecordSound() for every clip it
    // starts once the audio layer lands; until then this stays empty.
    const std::vector<std::string>& sounds() const { return sounds_; }
    void RecordSound(std::string name) { sounds_.push_back(std::move(name)); }
    void ClearRecords();

private:
    void Attach();

    std::shared_ptr<MemoryLayoutSource> memory_ = std::make_shared<MemoryLayoutSource>();
    std::unique_ptr<World> world_;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    std::size_t logListener_ = 0;
    std::vector<Message> messages_;
    struct LogRecord {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    // Shared with the listener, which a worker thread may still be running when we go.
    std::shared_ptr<LogRecord> log_ = std::make_shared<LogRecord>();
    std::vector<std::string> sceneLoads_;
    std::vector<std::string> sounds_;
};

template <class T>
T& TestWorld::Get(std::string_view path) {
    GameObject& object = Object(path);
    T* component = object.GetComponent<T>();
    if (!component) {
        std::string message = "no " + std::string(T::kClassName) + " on \"" + std::string(path) + "\"";
        ADD_FAILURE_AT(__FILE__, __LINE__) << message;
        throw std::runtime_error(message);
    }
    return *component;
}

}  // namespace eng
