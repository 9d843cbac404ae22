#pragma once

#include <string>
#include <typeinfo>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/scene/World.h"

namespace soramine {

// Base of the long-lived managers (sound, transitions, progress, ads, ...). There is one registered
// instance per world; the slot lives in the world, so every test world gets its own managers.
//
//   class SoundManager : public Singleton<SoundManager> { ENG_COMPONENT(SoundManager) ... };
//   SoundManager& sound = SoundManager::Instance(world);
template <class T>
class Singleton : public eng::Component {
public:
    // The registered T; else the first T found among the loaded objects (registered, not made
    // persistent); else a new persistent object "__" + class name carrying a fresh T.
    static T& Instance(eng::World& world) {
        eng::Ref<eng::Component>& slot = world.SingletonSlot(typeid(T));
        if (eng::Component* registered = slot.get(); registered && !registered->destroyPending()) {
            return static_cast<T&>(*registered);
        }
        if (T* found = world.FindObjectOfType<T>()) {
            slot = eng::Ref<eng::Component>(found);
            return *found;
        }
        eng::GameObject& object = world.CreateObject("__" + std::string(T::kClassName));
        world.DontDestroyOnLoad(&object);
        // The new component's Awake may already ask for Instance and find itself; register it anyway.
        T* made = object.AddComponent<T>();
        slot = eng::Ref<eng::Component>(made);
        return *made;
    }

    // The registered instance, or null; never finds or creates one.
    static T* Registered(eng::World& world) {
        eng::Component* registered = world.SingletonSlot(typeid(T)).get();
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

}  // namespace soramine
