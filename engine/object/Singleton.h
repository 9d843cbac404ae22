#pragma once

#include <string>
#include <typeinfo>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

// Base of a long-lived manager component. There is one registered instance per world; the slot
// lives in the world, so every test world gets its own managers.
//
//   class Jukebox : public eng::Singleton<Jukebox> { ENG_COMPONENT(Jukebox) ... };
//   Jukebox& jukebox = Jukebox::Instance(world);
template <class T>
class Singleton : public Component {
public:
    // The registered T; else the first T found among the loaded objects (registered, not made
    // persistent); else a new persistent object "__" + class name carrying a fresh T.
    static T& Instance(World& world) {
        Ref<Component>& slot = world.SingletonSlot(typeid(T));
        if (Component* registered = slot.get(); registered && !registered->destroyPending()) {
            return static_cast<T&>(*registered);
        }
        if (T* found = world.FindObjectOfType<T>()) {
            slot = Ref<Component>(found);
            return *found;
        }
        GameObject& object = world.CreateObject("__" + std::string(T::kClassName));
        world.DontDestroyOnLoad(&object);
        // The new component's Awake may already ask for Instance and find itself; register it anyway.
        T* made = object.AddComponent<T>();
        slot = Ref<Component>(made);
        return *made;
    }

    // The registered instance, or null; never finds or creates one.
    static T* Registered(World& world) {
        Component* registered = world.SingletonSlot(typeid(T)).get();
        return registered && !registered->destroyPending() ? static_cast<T*>(registered) : nullptr;
    }

protected:
    // The duplicate check a manager runs when it is created (in Awake). Returns true when this is
    // the registered instance, whose object then persists across scene loads; returns false when
    // another instance is registered, and this copy's object is removed.
    bool KeepSingleInstance() {
        T& registered = Instance(world());
        if (&registered != static_cast<T*>(this)) {
            world().Destroy(&gameObject());
            return false;
        }
        world().DontDestroyOnLoad(&gameObject());
        return true;
    }
};

}  // namespace eng
