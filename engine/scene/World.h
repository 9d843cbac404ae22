#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/Arg.h"
#include "engine/object/ClassRegistry.h"
#include "engine/object/Event.h"
#include "engine/object/GameObject.h"
#include "engine/scene/LayoutError.h"
#include "engine/scene/LayoutSource.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"
#include "engine/time/RoutineScheduler.h"

namespace eng {

class AssetPack;
class AudioDevice;
class Input;
class MainThreadDispatcher;
class Settings;
class TweenManager;

struct WorldOptions {
    std::uint64_t seed = 1;
};

// The running game: the active scene, the persistent objects, the clock, routines, tweens, input,
// and the services the platform lends it. One per run (tests make as many as they like).
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- services ---
    Log& log() { return log_; }
    ClassRegistry& classes() { return classes_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    TweenManager& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    MainThreadDispatcher& dispatcher() { return *dispatcher_; }

    // Lent by the platform; may be null in tests that do not need them.
    Settings* settings() const { return settings_; }
    void SetSettings(Settings* settings) { settings_ = settings; }
    AudioDevice* audio() const { return audio_; }
    void SetAudio(AudioDevice* audio) { audio_ = audio; }
    AssetPack* assets() const { return assets_; }
    void SetAssets(AssetPack* assets) { assets_ = assets; }
    void SetLayoutSource(std::shared_ptr<const LayoutSource> source) { layouts_ = std::move(source); }
    // The writable folder for settings and progress (empty in tests that keep everything in memory).
    const std::filesystem::path& saveFolder() const { return saveFolder_; }
    void SetSaveFolder(std::filesystem::path folder) { saveFolder_ = std::move(folder); }
    const LayoutSource* layoutSource() const { return layouts_.get(); }

    // Per-world state that other engine or game modules keep (one instance per type, made on first use).
    template <class T>
    T& Extension() {
        auto it = extensions_.find(typeid(T));
        if (it == extensions_.end()) {
            auto holder = std::make_shared<Holder<T>>(*this);
            it = extensions_.emplace(typeid(T), holder).first;
            extensionOrder_.push_back(holder);
        }
        return static_cast<Holder<T>&>(*it->second).value;
    }
    // The slot a single-instance manager of this type is registered in.
    Ref<Component>& SingletonSlot(std::type_index type) { return singletons_[type]; }

    // --- objects ---
    // A new active root object in the active scene (or under `parent`).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Removal happens at the end of the frame; until then the object stays readable.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    // The first active object of that name: depth-first over the active scene, then the persistent roots.
    GameObject* Find(std::string_view name) const;
    // "Root/Child/Grandchild": the first root of that name (active or not), then child steps.
    GameObject* FindPath(std::string_view path) const;
    template <class T>
    T* FindObjectOfType() const;

    const std::vector<std::unique_ptr<GameObject>>& sceneRoots() const { return sceneRoots_; }
    const std::vector<std::unique_ptr<GameObject>>& persistentRoots() const { return persistentRoots_; }

    // --- named messages ---
    // Delivered synchronously to every component of the first active object of that name that has
    // the operation, in component order. Nothing found: nothing happens.
    void SendMessage(std::string_view target, std::string_view op, const Arg& arg = {});
    // Calls the operation on every component of `object` that has it; returns how many received it.
    int Deliver(GameObject& object, std::string_view op, const Arg& arg = {});
    // Observes every SendMessage (tests, walkthroughs).
    std::function<void(std::string_view target, std::string_view op, const Arg& arg)> messageObserver;

    // --- scenes ---
    const std::string& activeSceneName() const { return sceneName_; }
    // Replaces the active scene at the end of the current frame.
    void LoadScene(std::string name);
    // Replaces the active scene now (start-up, tests). Throws LayoutError on bad content.
    void LoadSceneNow(const std::string& name);
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    Event<const std::string&> sceneLoaded;
    // Builds a template by name under `parent` (nullptr: a root of the active scene). `overrides`
    // patches the template (see docs/architecture.md). Throws LayoutError on bad content.
    GameObject& Instantiate(std::string_view templateName, GameObject* parent = nullptr,
                            const nlohmann::json* overrides = nullptr);
    // Builds objects from a layout document already in memory (tests, tools).
    void LoadSceneFromJson(const std::string& name, const nlohmann::json& layout, const std::string& file);

    // --- frames ---
    // One frame: clock, posted actions, input, Start, Update, routines, tweens, removals, scene load.
    // Unless the world runs on real time, the frame first waits for the background work that is
    // out (see MainThreadDispatcher::AwaitWork), so game time never runs ahead of a reply.
    void Step(float dt);
    // The window's frames follow the wall clock and take replies whenever they come.
    void SetRealTime(bool on) { realTime_ = on; }

    // When the next frame can change anything, in clock time: now while something runs every
    // frame (see AwakeReason), else the nearest of a timed routine wait's end, a tween's next
    // change and a component's next step (Component::NextChangeIn), else infinity.
    // The window sleeps until then unless input comes first; the headless runner never asks.
    double NextChangeAt() const;
    // What needs the next frame now: a tween, the class of an active component with an Update
    // that is not idle, a routine waiting for a frame or a condition, a start, a removal or a
    // scene load to come, posted results to take, a finger on the screen.
    // Empty when nothing does. For NextChangeAt, logs and tests.
    std::string_view AwakeReason() const;
    bool realTime() const { return realTime_; }
    std::uint64_t frameCount() const { return clock_.frameCount(); }

    // Depth-first draw and hit-test order: scene roots, then persistent roots.
    template <class Fn>
    void ForEachRoot(Fn&& fn) const {
        for (auto& root : sceneRoots_)
            fn(*root);
        for (auto& root : persistentRoots_)
            fn(*root);
    }

private:
    friend class GameObject;
    friend class Component;
    friend class LayoutBuilder;

    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder : HolderBase {
        explicit Holder(World& world) : value(Make(world)) {}
        static T Make(World& world) {
            if constexpr (std::is_constructible_v<T, World&>)
                return T(world);
            else
                return T{};
        }
        T value;
    };

    // Lifecycle plumbing used by GameObject and the layout builder.
    void OnComponentAttached(Component& component);
    void Activate(GameObject& object);  // object became active in hierarchy
    // Several trees at once (a scene's roots): every Awake of all of them before any OnEnable.
    void Activate(const std::vector<GameObject*>& objects);
    void Deactivate(GameObject& object);  // object stopped being active in hierarchy
    void AwakeAndEnable(const std::vector<Component*>& components);
    void QueueStart(Component& component);
    void IndexName(GameObject& object);
    void UnindexName(GameObject& object);
    void Place(std::unique_ptr<GameObject> object, GameObject* parent);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void FlushDestroyed();
    void DestroyTree(std::unique_ptr<GameObject> object);
    void SweepUpdateOrder();
    void RunPendingStarts();
    void UnloadScene();
    void PerformSceneLoad(const std::string& name);
    std::vector<std::unique_ptr<GameObject>>& RootListOf(const GameObject& root);
    bool IsBefore(const GameObject& a, const GameObject& b) const;
    // Every component the next frame would update, in update order, while `fn` returns true.
    template <class Fn>
    void ForEachUpdating(Fn&& fn) const;

    Log log_;
    ClassRegistry classes_;
    Clock clock_;
    Random random_;
    RoutineScheduler routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<MainThreadDispatcher> dispatcher_;
    Settings* settings_ = nullptr;
    AudioDevice* audio_ = nullptr;
    AssetPack* assets_ = nullptr;
    std::shared_ptr<const LayoutSource> layouts_;
    std::filesystem::path saveFolder_;
    bool realTime_ = false;

    std::string sceneName_;
    std::string pendingScene_;
    std::vector<std::unique_ptr<GameObject>> sceneRoots_;
    std::vector<std::unique_ptr<GameObject>> persistentRoots_;
    StringMap<std::vector<GameObject*>> names_;

    // Awake components with an Update, sorted by (execution order, sequence); removed ones read as empty
    // and are swept out after the frame's removals.
    std::vector<Ref<Component>> updateOrder_;
    bool updateOrderHoles_ = false;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::uint64_t nextSequence_ = 1;
    bool updateOrderDirty_ = false;

    std::unordered_map<std::type_index, std::shared_ptr<HolderBase>> extensions_;
    std::vector<std::shared_ptr<HolderBase>> extensionOrder_;
    std::unordered_map<std::type_index, Ref<Component>> singletons_;
};

template <class T>
T* GameObject::AddComponent() {
    const ClassInfo& info = world_->classes().Register<T>();
    return static_cast<T*>(Attach(std::make_unique<T>(), info));
}

template <class T>
T* World::FindObjectOfType() const {
    T* found = nullptr;
    std::function<void(const GameObject&)> visit = [&](const GameObject& object) {
        if (found || !object.activeInHierarchy() || object.destroyPending()) return;
        if (auto* c = object.GetComponent<T>()) {
            found = c;
            return;
        }
        for (auto& child : object.children())
            visit(*child);
    };
    ForEachRoot([&](const GameObject& root) { visit(root); });
    return found;
}

}  // namespace eng
