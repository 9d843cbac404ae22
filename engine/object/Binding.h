#pragma once

#include <string>

#include "engine/object/Arg.h"
#include "engine/object/FieldTraits.h"
#include "engine/object/Ref.h"

namespace eng {

class GameObject;

// A layout's link from an input event (button click, pointer, drag) to an operation of the
// components on a target object, with an optional argument.
struct Binding {
    Ref<GameObject> target;
    std::string op;
    Arg arg;

    // Calls `op` on every component of the target that has it. Nothing happens if the target is gone.
    void Invoke() const;
};

// {"target": "UI/Screen", "op": "ScreenMove", "arg": 3}; arg may be a number, a string, or
// {"ref": "path"} for an object. The operation must exist on the target and accept the argument.
template <>
struct FieldTraits<Binding> {
    static void Set(Binding& out, const nlohmann::json& v, FieldContext& ctx);
};

}  // namespace eng
