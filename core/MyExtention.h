#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace soramine {

// Scene-object helpers shared by the stage play core.
class MyExtention {
public:
    // Makes the object active or inactive; an empty reference is left alone.
    static void SetActive(eng::GameObject* object, bool active);
    static void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
        SetActive(object.get(), active);
    }
};

}  // namespace soramine
