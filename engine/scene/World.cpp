/*
 * Owns the object trees and drives their lives frame by frame. Objects hang below scene roots or
 * persistent roots, and names_ indexes the live ones. Activating an object runs Awake and OnEnable
 * at once, while Start waits in pendingStarts_ until Step runs the queue. Destroy only marks and
 * queues; FlushDestroyed frees late in the step, and a scene change asked for through LoadScene
 * comes after that. Callbacks may create, disable or destroy other objects, so the lifecycle loops
 * hold Refs and check the flags again before each call.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/net/MainThreadDispatcher.h"
#include "engine/scene/LayoutBuilder.h"
#include "engine/scene/LayoutError.h"
#include "engine/scene/LayoutJson.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EngineClasses.h"
#include "engine/ui/Input.h"

namespace eng {

World::World(WorldOptions options)
    : random_(options.seed),
      routines_(clock_, log_),
      tweens_(std::make_unique<TweenManager>(*this)),
      input_(std::make_unique<Input>(*this)),
      dispatcher_(std::make_unique<MainThreadDispatcher>()) {
    RegisterEngineClasses(classes_);
}

World::~World() {
    // Tear down objects while the services they use still exist; no lifecycle calls on the way out.
    routines_.Clear();
    sceneRoots_.clear();
    persistentRoots_.clear();
    extensionOrder_.clear();
    extensions_.clear();
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    Place(std::move(object), parent);
    return ref;
}

// An object that is not a persistent root gets the scene list, even if it is not in there; Detach
// then fails to find it and returns null.
std::vector<std::unique_ptr<GameObject>>& World::RootListOf(const GameObject& root) {
    for (auto& r : persistentRoots_) {
        if (r.get() == &root) return persistentRoots_;
    }
    return sceneRoots_;
}

void World::Place(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject& ref = *object;
    ref.parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(object));
    else
        sceneRoots_.push_back(std::move(object));
    // Marks and indexes the whole subtree before anything wakes, so an Awake can already find its
    // neighbours by name. The live_ test keeps an object that is only being moved from entering
    // the index twice.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        if (!o.live_) {
            o.live_ = true;
            IndexName(o);
        }
        for (auto& c : o.children_)
            mark(*c);
    };
    mark(ref);
    // A root has no parent to hold it back, so it counts as having an active one. An object moved
    // between two active parents already has the right state and gets no lifecycle calls; moved
    // under an inactive parent, it is deactivated.
    bool parentActive = parent ? parent->activeInHierarchy_ : true;
    bool now = parentActive && ref.active_;
    if (now && !ref.activeInHierarchy_)
        Activate(ref);
    else if (!now && ref.activeInHierarchy_)
        Deactivate(ref);
}

// Hands ownership to the caller and leaves the active state and the name index alone. The object
// therefore has to be given to Place or DestroyTree next. Returns null if no list holds it.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : RootListOf(object);
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    object.parent_ = nullptr;
    return owned;
}

void World::IndexName(GameObject& object) {
    names_[object.name_].push_back(&object);
}

// Must run while name_ still has the value it was indexed under. Dropping an emptied entry keeps
// names_ from growing with names no longer in use.
void World::UnindexName(GameObject& object) {
    auto it = names_.find(object.name_);
    if (it == names_.end()) return;
    std::erase(it->second, &object);
    if (it->second.empty()) names_.erase(it);
}

// Nothing is freed here, so a component may destroy its own object in the middle of a callback.
// The pending flag makes a second call do nothing.
void World::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    object->MarkDestroyPending();
    destroyObjects_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    destroyComponents_.emplace_back(component);
}

// Persistence belongs to whole trees: passing a child moves its root, and everything below it, out
// of the list that UnloadScene clears. Calling it again has no effect.
void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent_)
        root = root->parent_;
    for (auto& r : persistentRoots_) {
        if (r.get() == root) return;
    }
    auto it =
        std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [&](const auto& p) { return p.get() == root; });
    if (it == sceneRoots_.end()) return;
    persistentRoots_.push_back(std::move(*it));
    sceneRoots_.erase(it);
}

// Compares hierarchy order through index paths from the root down. The fourth child of the first
// child of the third scene root has the path 2, 0, 3. A parent's path is a prefix of its child's
// and so sorts first. Persistent roots follow the scene: with three scene roots, the first
// persistent one has index 3.
bool World::IsBefore(const GameObject& a, const GameObject& b) const {
    auto key = [this](const GameObject& o) {
        std::vector<std::size_t> path;
        const GameObject* at = &o;
        while (at->parent_) {
            path.push_back(at->siblingIndex());
            at = at->parent_;
        }
        std::size_t rootIndex = 0;
        bool found = false;
        for (std::size_t i = 0; i < sceneRoots_.size() && !found; ++i) {
            if (sceneRoots_[i].get() == at) rootIndex = i, found = true;
        }
        for (std::size_t i = 0; i < persistentRoots_.size() && !found; ++i) {
            if (persistentRoots_[i].get() == at) rootIndex = sceneRoots_.size() + i, found = true;
        }
        path.push_back(rootIndex);
        std::reverse(path.begin(), path.end());
        return path;
    };
    return key(a) < key(b);
}

// Inactive objects are skipped. If several active ones share the name, the first in hierarchy
// order wins, regardless of when each was created.
GameObject* World::Find(std::string_view name) const {
    auto it = names_.find(name);
    if (it == names_.end()) return nullptr;
    GameObject* best = nullptr;
    for (GameObject* candidate : it->second) {
        if (!candidate->activeInHierarchy_) continue;
        if (!best || IsBefore(*candidate, *best)) best = candidate;
    }
    return best;
}

GameObject* World::FindPath(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Scene roots come before persistent ones. Roots may share a name, so a root that lacks the
    // rest of the path does not end the search.
    for (const auto* list : {&sceneRoots_, &persistentRoots_}) {
        for (auto& root : *list) {
            if (root->name_ != rootName) continue;
            if (GameObject* found = root->Find(rest)) return found;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- lifecycle

void World::OnComponentAttached(Component& component) {
    // On an inactive object this does nothing yet; the component wakes when Activate reaches the
    // object.
    AwakeAndEnable({&component});
}

void World::AwakeAndEnable(const std::vector<Component*>& components) {
    // The pointers must not be null, because the sort reads through them. Lower execution order
    // goes first, and sequence_ settles ties.
    std::vector<Ref<Component>> sorted(components.begin(), components.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        if (a->classInfo().executionOrder() != b->classInfo().executionOrder())
            return a->classInfo().executionOrder() < b->classInfo().executionOrder();
        return a->sequence_ < b->sequence_;
    });
    // Every Awake runs before any OnEnable, so OnEnable may rely on its neighbours being set up.
    for (auto& ref : sorted) {
        Component* c = ref.get();
        // Checked for each component, because an earlier Awake may have destroyed, woken or
        // deactivated this one. The flag is set before the call, so a nested activation cannot run
        // Awake a second time.
        if (!c || c->awoken_ || c->destroyPending_ || !c->object_->activeInHierarchy_) continue;
        c->awoken_ = true;
        if (c->class_->updates()) {
            updateOrder_.emplace_back(c);
            // Only marks the list as unsorted; Step sorts it once before the next update pass,
            // however many components were added.
            updateOrderDirty_ = true;
        }
        c->Awake();
    }
    for (auto& ref : sorted) {
        Component* c = ref.get();
        if (!c || !c->awoken_ || c->destroyPending_ || !c->enabled_ || c->enabledCalled_ ||
            !c->object_->activeInHierarchy_)
            continue;
        c->enabledCalled_ = true;
        c->OnEnable();
        // Start runs once in a component's life, so enabling it again later queues nothing.
        if (!c->started_) QueueStart(*c);
    }
}

void World::QueueStart(Component& component) {
    if (component.startQueued_ || component.started_) return;
    component.startQueued_ = true;
    pendingStarts_.emplace_back(&component);
}

void World::Activate(GameObject& object) {
    Activate(std::vector<GameObject*>{&object});
}

// Sets the flags of all given trees before any callback, so execution order holds across the trees
// and not just within each. A child with active_ off stops the descent, and its subtree stays
// asleep. The parents of the given objects are not checked here.
void World::Activate(const std::vector<GameObject*>& objects) {
    std::vector<Component*> components;
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        if (!o.active_ || o.activeInHierarchy_) return;
        o.activeInHierarchy_ = true;
        for (auto& c : o.components_)
            components.push_back(c.get());
        for (auto& child : o.children_)
            visit(*child);
    };
    for (GameObject* object : objects)
        visit(*object);
    AwakeAndEnable(components);
}

void World::Deactivate(GameObject& object) {
    // Collected first and called afterwards, since an OnDisable may change the trees being walked.
    // Only activeInHierarchy_ is cleared; active_ stays, so a later Activate wakes the same
    // children again.
    std::vector<Ref<Component>> components;
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        if (!o.activeInHierarchy_) return;
        o.activeInHierarchy_ = false;
        for (auto& c : o.components_)
            components.emplace_back(c.get());
        for (auto& child : o.children_)
            visit(*child);
    };
    visit(object);
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c) continue;
        routines_.StopAll(c);  // a deactivated object's routines end, as they would with the object
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
}

void World::RunPendingStarts() {
    // A Start may queue further starts, which form the next batch. Eight rounds bound a chain that
    // keeps feeding itself; what is left over waits for the next call.
    for (int round = 0; round < 8 && !pendingStarts_.empty(); ++round) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            // Components that died while queued sort to the end, so the lines below compare only
            // living ones.
            if (!a || !b) return static_cast<bool>(a) && !b;
            if (a->classInfo().executionOrder() != b->classInfo().executionOrder())
                return a->classInfo().executionOrder() < b->classInfo().executionOrder();
            return a->sequence_ < b->sequence_;
        });
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared even if the component is skipped below, so that enabling it later can queue
            // it again.
            c->startQueued_ = false;
            if (c->started_ || c->destroyPending_ || !c->enabled_ || !c->object_->activeInHierarchy_)
                continue;
            c->started_ = true;
            c->Start();
        }
    }
}

// Takes a tree already removed from its list. OnDisable runs first, then OnDestroy for components
// that were awoken, and only then is memory freed, so the callbacks can still reach the rest of
// the tree.
void World::DestroyTree(std::unique_ptr<GameObject> object) {
    if (!object) return;
    if (object->activeInHierarchy_) Deactivate(*object);
    std::vector<Ref<Component>> components;
    std::vector<GameObject*> objects;
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        objects.push_back(&o);
        o.destroyPending_ = true;
        for (auto& c : o.components_) {
            c->destroyPending_ = true;
            components.emplace_back(c.get());
        }
        for (auto& child : o.children_)
            visit(*child);
    };
    visit(*object);
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c) continue;
        routines_.StopAll(c);
        if (c->awoken_) c->OnDestroy();
    }
    for (GameObject* o : objects) {
        // names_ holds raw pointers, so each object has to leave the index before it is freed
        // below.
        UnindexName(*o);
        o->live_ = false;
    }
    updateOrderHoles_ = true;
    object.reset();
}

void World::FlushDestroyed() {
    // OnDisable and OnDestroy may queue more removals, which the next round handles. After eight
    // rounds the rest stays queued for the next flush.
    for (int round = 0; round < 8 && (!destroyComponents_.empty() || !destroyObjects_.empty()); ++round) {
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            // Taken now, because the erase below frees the component while its owner is still
            // needed.
            GameObject& owner = *c->object_;
            routines_.StopAll(c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            if (c->class_->clipsChildren()) --owner.clippers_;
            updateOrderHoles_ = true;
            std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objects) {
            GameObject* o = ref.get();
            // If a parent and its child are both queued, destroying the parent takes the child
            // along, and the child's own entry is skipped here.
            if (!o || !o->live_) continue;
            DestroyTree(Detach(*o));
        }
    }
    SweepUpdateOrder();
}

void World::SweepUpdateOrder() {
    // Freed components leave empty Refs behind. Sweeping them only when flagged spares quiet
    // frames the pass, and erasing keeps the order, so no new sort is needed.
    if (!updateOrderHoles_) return;
    std::erase_if(updateOrder_, [](const Ref<Component>& c) { return !c; });
    updateOrderHoles_ = false;
}

// ---------------------------------------------------------------- messages

int World::Deliver(GameObject& object, std::string_view op, const Arg& arg) {
    int received = 0;
    Ref<GameObject> keep(&object);
    // Index loop: a receiver may add components; those added during the send do not receive it.
    const std::size_t count = object.components_.size();
    // Keep turns empty if a receiver frees the object, which ends the loop before its component
    // list is touched again. The size is read anew each time in case components were removed.
    for (std::size_t i = 0; i < count && keep && i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        const Operation* operation = c->class_->FindOperation(op);
        if (!operation) continue;
        // A wrong argument kind is logged and skipped; it is not counted as received, and the
        // other components still get the message.
        if (!Accepts(operation->param, arg)) {
            log_.Line("message ", op, " to ", object.name_, ": ", c->class_->name(), " takes ",
                      ArgKindName(operation->param), ", not ", ArgKindName(KindOf(arg)));
            continue;
        }
        ++received;
        operation->invoke(*c, arg);
    }
    return received;
}

void World::SendMessage(std::string_view target, std::string_view op, const Arg& arg) {
    // The observer hears of every send, even if no active object has the target name.
    if (messageObserver) messageObserver(target, op, arg);
    if (GameObject* object = Find(target)) Deliver(*object, op, arg);
}

// ---------------------------------------------------------------- scenes

void World::LoadScene(std::string name) {
    // Only notes the request, so the running frame finishes with its objects intact. A second call
    // before the load replaces the first.
    pendingScene_ = std::move(name);
}

void World::UnloadScene() {
    // Queued removals are finished first, so that DestroyTree does not meet objects already
    // waiting to go. Persistent roots are left alone throughout.
    FlushDestroyed();
    auto roots = std::move(sceneRoots_);
    sceneRoots_.clear();
    for (auto& root : roots)
        DestroyTree(std::move(root));
    SweepUpdateOrder();
    // Starts queued by the old scene are dropped, while those of surviving persistent components
    // stay.
    std::erase_if(pendingStarts_, [](const Ref<Component>& c) { return !c; });
}

void World::LoadSceneNow(const std::string& name) {
    if (!layouts_) throw LayoutError(name, "", "no layout source is set");
    if (!IsPlainLayoutName(name)) throw LayoutError(name, "", "not a scene name");
    std::string file = layouts_->Describe(LayoutSource::Kind::Scene, name);
    auto text = layouts_->Read(LayoutSource::Kind::Scene, name);
    if (!text) {
        // Asked only after Read came back empty, to tell a damaged scene from a missing one.
        // Either way the throw comes before the current scene is touched.
        if (auto damage = layouts_->Damage(LayoutSource::Kind::Scene, name))
            throw LayoutError(file, "", "the scene \"" + name + "\" is damaged: " + *damage);
        throw LayoutError(file, "", "no scene named \"" + name + "\"");
    }
    LoadSceneFromJson(name, LayoutJson::Parse(*text, file), file);
}

void World::LoadSceneFromJson(const std::string& name, const nlohmann::json& layout,
                              const std::string& file) {
    // Build first, so bad content leaves the current scene as it was.
    LayoutBuilder builder(*this);
    std::vector<std::unique_ptr<GameObject>> roots;
    try {
        roots = builder.BuildScene(layout, file);
    } catch (const nlohmann::json::exception& e) {
        // Outside JSON of a kind the loader did not expect: an error in the content, never an abort.
        throw LayoutError(file, "", e.what());
    }
    // The old scene goes only once the new roots are complete, and before Commit, so the two never
    // share the scene list.
    UnloadScene();
    sceneName_ = name;
    builder.Commit(std::move(roots));
    log_.Line("scene loaded: ", name);
    sceneLoaded.Raise(sceneName_);
}

GameObject& World::Instantiate(std::string_view templateName, GameObject* parent,
                               const nlohmann::json* overrides) {
    LayoutBuilder builder(*this);
    try {
        return builder.Instantiate(templateName, parent, overrides);
    } catch (const nlohmann::json::exception& e) {
        throw LayoutError("(run time)", "", e.what());
    }
}

// Logs the failure and passes it on, so the error leaves Step and reaches whoever is driving the
// frames.
void World::PerformSceneLoad(const std::string& name) {
    try {
        LoadSceneNow(name);
    } catch (const LayoutError& e) {
        log_.Line("scene load failed: ", e.what());
        throw;
    }
}

// ---------------------------------------------------------------- frames

template <class Fn>
void World::ForEachUpdating(Fn&& fn) const {
    for (const Ref<Component>& ref : updateOrder_) {
        const Component* c = ref.get();
        // The same test as in Step's update pass, so only components that would really be updated
        // count. The callback returns false to stop early.
        if (!c || !c->started_ || !c->enabled_ || c->destroyPending_ || !c->object_->activeInHierarchy_)
            continue;
        if (!fn(*c)) return;
    }
}

// Gives the first reason why the next frame cannot be skipped, or an empty view if nothing is due
// now. The cheap queue checks come before the walk over components.
std::string_view World::AwakeReason() const {
    if (!pendingScene_.empty()) return "a scene load";
    if (!pendingStarts_.empty()) return "a component to start";
    if (!destroyObjects_.empty() || !destroyComponents_.empty()) return "a removal";
    // Work still out wakes the window when it posts its result (MainThreadDispatcher::SetWake).
    if (dispatcher_->Pending() > 0) return "background work";
    if (!input_->frameSamples().empty() || !input_->frameKeys().empty() || input_->touchCount() > 0)
        return "input";
    if (tweens_->NextChangeIn() <= 0) return "a tween";
    std::string_view busy;
    ForEachUpdating([&](const Component& c) {
        if (c.NextChangeIn() > 0) return true;
        busy = c.className();
        return false;
    });
    if (!busy.empty()) return busy;
    if (routines_.NextWake() <= clock_.time()) return "a routine waiting for a frame";
    return {};
}

double World::NextChangeAt() const {
    const double now = clock_.time();
    if (!AwakeReason().empty()) return now;
    // Tweens and components give a delay, routines a point in time, hence the added now. At time
    // 10, with a routine due at 12.5 and a tween in 0.75, the result is 10.75 unless a component
    // is due sooner.
    double next = std::min(routines_.NextWake(), now + tweens_->NextChangeIn());
    ForEachUpdating([&](const Component& c) {
        next = std::min(next, now + c.NextChangeIn());
        return true;
    });
    return next;
}

void World::Step(float dt) {
    // Without threads, the background work asked for last frame runs now, before anyone waits.
    dispatcher_->RunBackground();
    // Outside real time the frame waits for outstanding work, so results arrive in the same step
    // however long they take, up to the time limit.
    if (!realTime_) {
        for (const std::string& what : dispatcher_->AwaitWork())
            log_.Line("still waiting for ", what, " after its time limit; the game goes on without it");
    }
    // The order from here on matters: finished work and input are in place before any Start, and
    // Start comes before a component's first Update.
    clock_.Advance(dt);
    dispatcher_->Drain();
    input_->BeginFrame();
    RunPendingStarts();
    if (updateOrderDirty_) {
        std::stable_sort(updateOrder_.begin(), updateOrder_.end(),
                         [](const Ref<Component>& ra, const Ref<Component>& rb) {
                             const Component* a = ra.get();
                             const Component* b = rb.get();
                             if (!a || !b) return a != nullptr && b == nullptr;
                             if (a->class_->executionOrder() != b->class_->executionOrder())
                                 return a->class_->executionOrder() < b->class_->executionOrder();
                             return a->sequence_ < b->sequence_;
                         });
        updateOrderDirty_ = false;
    }
    // Components awoken during this pass join from the next frame.
    const std::size_t count = updateOrder_.size();
    // Goes by index because an Update may add components and move the list's storage. The second
    // bound covers a list that shrinks during the pass, as when an Update leads to UnloadScene.
    for (std::size_t i = 0; i < count && i < updateOrder_.size(); ++i) {
        Component* c = updateOrder_[i].get();
        if (!c || !c->started_ || !c->enabled_ || c->destroyPending_ || !c->object_->activeInHierarchy_)
            continue;
        c->Update(dt);
    }
    routines_.ResumeReady();
    tweens_->Update(dt);
    // Removal waits until updates, routines and tweens are done, so an object destroyed during the
    // frame still exists for them.
    FlushDestroyed();
    if (!pendingScene_.empty()) {
        // The request is cleared before the load, so a LoadScene call made while the new scene
        // wakes is kept for the next step, and a failed load is not tried again every frame.
        std::string next = std::move(pendingScene_);
        pendingScene_.clear();
        PerformSceneLoad(next);
    }
}

}  // namespace eng
