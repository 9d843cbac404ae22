/*
 * Implements the scene tree node: naming, activation, ordering among siblings, path lookup and
 * attaching components. A parent owns its children through unique_ptr, and the world owns the
 * roots, so code that needs the sibling list picks one or the other. Changes that reach beyond the
 * node, such as the name index, activation and moving to another parent, are passed to the World,
 * and only once the object is live.
 */
#include "engine/object/GameObject.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
    if (name == name_) return;
    // Done while name_ still holds the old name, since the index entry to remove belongs to that
    // name.
    if (live_) world_->UnindexName(*this);
    name_ = std::move(name);
    if (live_) world_->IndexName(*this);
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (!live_) return;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    bool now = parentActive && active_;
    // Under an inactive parent the effective state stays false whichever way active_ changes, so
    // the world has nothing to do.
    if (now == activeInHierarchy_) return;
    if (now)
        world_->Activate(*this);
    else
        world_->Deactivate(*this);
}

Affine GameObject::WorldMatrix() const {
    Affine m = transform_.LocalMatrix();
    // Each ancestor is multiplied on the left, so a point passes through this object's transform
    // first and the root's last.
    for (const GameObject* p = parent_; p; p = p->parent_)
        m = p->transform_.LocalMatrix() * m;
    return m;
}

Vec2 GameObject::WorldPosition() const {
    Affine m = WorldMatrix();
    return {m.tx, m.ty};
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::size_t GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->RootListOf(*this);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return i;
    }
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : world_->RootListOf(*this);
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    // The index counts positions after this object has been taken out. In [A, B, C], moving A to 1
    // leaves [B, C] and then gives [B, A, C]. An index past the end means last.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void GameObject::SetAsLastSibling() {
    // The cast gives the largest size_t, which SetSiblingIndex clamps to the end of the list.
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_ && live_) return;
    // Walks up from the new parent; meeting this object would mean a cycle, so the call is
    // ignored.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) return;  // never under one's own subtree
    }
    if (!live_) return;
    std::unique_ptr<GameObject> self = world_->Detach(*this);
    world_->Place(std::move(self), parent);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        // Cuts off the step just read. Empty steps are skipped, so "A//B" finds the same object as
        // "A/B", and an empty path returns this object itself.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        at = at->FindChild(step);
        if (!at) return nullptr;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_)
        path = p->name_ + "/" + path;
    return path;
}

bool GameObject::persistent() const {
    const GameObject* root = this;
    while (root->parent_)
        root = root->parent_;
    // Only roots are listed there, so a descendant is persistent exactly when its topmost ancestor
    // is.
    for (auto& r : world_->persistentRoots()) {
        if (r.get() == root) return true;
    }
    return false;
}

Component* GameObject::AddComponent(std::string_view className) {
    const ClassInfo* info = world_->classes().Find(className);
    if (!info || !info->creatable()) return nullptr;
    return Attach(info->Create(), *info);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const ClassInfo& info) {
    Component* raw = component.get();
    // The back pointers are set before the world hears of the component, because its callbacks
    // reach the object and class through them. On an object that is not yet live and active, that
    // notice is left out here.
    raw->object_ = this;
    raw->class_ = &info;
    raw->sequence_ = world_->nextSequence_++;
    if (info.clipsChildren()) ++clippers_;
    components_.push_back(std::move(component));
    if (live_ && activeInHierarchy_) world_->OnComponentAttached(*raw);
    return raw;
}

void GameObject::SetActiveInHierarchy(bool active) {
    activeInHierarchy_ = active;
}

void GameObject::MarkDestroyPending() {
    destroyPending_ = true;
    for (auto& c : children_)
        c->MarkDestroyPending();
}

}  // namespace eng
