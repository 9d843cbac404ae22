#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace eng {

class World;

// A node of the scene tree: a name, an active flag, a transform, ordered children and components.
class GameObject : public Tracked {
public:
    GameObject(World& world, std::string name);
    ~GameObject();

    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name);

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Affine WorldMatrix() const;
    Vec2 WorldPosition() const;

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::size_t siblingIndex() const;
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetSiblingIndex(std::size_t index);
    // Moves this object under `parent` (nullptr: a root of its scene), keeping its local transform.
    void SetParent(GameObject* parent);

    // Direct child by name (first match, active or not).
    GameObject* FindChild(std::string_view name) const;
    // Descendant by relative path "A/B/C" (each step the first child of that name, active or not).
    GameObject* Find(std::string_view path) const;
    std::string Path() const;  // "Root/Child/..." from the scene root

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const;
    template <class T>
    T* AddComponent();
    Component* AddComponent(std::string_view className);

    bool destroyPending() const { return destroyPending_; }
    // Whether a mask component is attached (enabled or not), so traversals skip the search elsewhere.
    bool holdsClipper() const { return clippers_ > 0; }
    bool persistent() const;

private:
    friend class World;
    friend class LayoutBuilder;

    Component* Attach(std::unique_ptr<Component> component, const ClassInfo& info);
    void SetActiveInHierarchy(bool active);
    void MarkDestroyPending();

    World* world_;
    std::string name_;
    bool active_ = true;
    bool activeInHierarchy_ = false;  // set once the object is placed in a live tree
    bool destroyPending_ = false;
    bool live_ = false;  // placed in a scene or the persistent roots
    int clippers_ = 0;   // attached components whose class clips children
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (auto* own = GetComponent<T>()) return own;
    for (auto& c : children_) {
        if (auto* found = c->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

}  // namespace eng
