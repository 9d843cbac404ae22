/*
 * Finds and registers a component class's named entries. The Find methods return null for an
 * unknown name, otherwise a pointer into the map that stays valid as other entries are added.
 */
#include "engine/object/ClassInfo.h"

namespace eng {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

const Operation* ClassInfo::FindOperation(std::string_view name) const {
    auto it = ops_.find(name);
    return it == ops_.end() ? nullptr : &it->second;
}

const RoutineOperation* ClassInfo::FindRoutine(std::string_view name) const {
    auto it = routines_.find(name);
    return it == routines_.end() ? nullptr : &it->second;
}

const FieldSetter* ClassInfo::FindField(std::string_view name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

void ClassInfo::AddField(std::string name, FieldSetter setter) {
    // Redefining a field keeps its first position and adds no duplicate name. The name is copied
    // here, before the next line moves it.
    if (!fields_.contains(name)) fieldOrder_.push_back(name);
    fields_[std::move(name)] = std::move(setter);
}

}  // namespace eng
