#pragma once

#include <string>
#include <variant>

#include "engine/object/Ref.h"

namespace eng {

class GameObject;

// What an operation takes: nothing, or exactly one value of these kinds.
enum class ArgKind { None, Int, Float, String, Object };

// The one optional argument of a named message or a binding.
using Arg = std::variant<std::monostate, int, float, std::string, Ref<GameObject>>;

inline ArgKind KindOf(const Arg& arg) {
    return static_cast<ArgKind>(arg.index());
}
const char* ArgKindName(ArgKind kind);

// Whether an operation taking `param` can receive `arg` (one without a parameter receives anything).
inline bool Accepts(ArgKind param, const Arg& arg) {
    switch (param) {
        case ArgKind::None:
            return true;
        case ArgKind::Int:
        case ArgKind::Float:
            return KindOf(arg) == ArgKind::Int || KindOf(arg) == ArgKind::Float;
        case ArgKind::String:
            return KindOf(arg) == ArgKind::String;
        case ArgKind::Object:
            return KindOf(arg) == ArgKind::Object || KindOf(arg) == ArgKind::None;
    }
    return false;
}

}  // namespace eng
