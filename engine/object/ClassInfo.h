#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object/Arg.h"
#include "engine/object/Component.h"

namespace eng {

class Component;
class FieldContext;
class Routine;

struct Operation {
    ArgKind param = ArgKind::None;
    std::function<void(Component&, const Arg&)> invoke;
};

struct RoutineOperation {
    ArgKind param = ArgKind::None;
    std::function<Routine(Component&, const Arg&)> make;
};

using FieldSetter = std::function<void(Component&, const nlohmann::json&, FieldContext&)>;

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

// Everything the engine knows about one component class: how to make it, which fields a layout
// may set, which operations messages and bindings may call, which routines may be started by name.
class ClassInfo {
public:
    ClassInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    int executionOrder() const { return order_; }
    // False when the class keeps the empty Update: the frame loop then never visits it.
    bool updates() const { return updates_; }
    // True for masks: drawing and hit testing look for a clip box only on objects holding one.
    bool clipsChildren() const { return clipsChildren_; }

    std::unique_ptr<Component> Create() const { return factory_ ? factory_() : nullptr; }
    bool creatable() const { return static_cast<bool>(factory_); }

    const Operation* FindOperation(std::string_view name) const;
    const RoutineOperation* FindRoutine(std::string_view name) const;
    const FieldSetter* FindField(std::string_view name) const;
    const std::vector<std::string>& fieldNames() const { return fieldOrder_; }

    // Filled by ClassBuilder.
    void SetFactory(std::function<std::unique_ptr<Component>()> factory) { factory_ = std::move(factory); }
    void SetExecutionOrder(int order) { order_ = order; }
    void SetUpdates(bool updates) { updates_ = updates; }
    void SetClipsChildren(bool clips) { clipsChildren_ = clips; }
    void AddField(std::string name, FieldSetter setter);
    void AddOperation(std::string name, Operation op) { ops_[std::move(name)] = std::move(op); }
    void AddRoutine(std::string name, RoutineOperation op) { routines_[std::move(name)] = std::move(op); }

private:
    std::string name_;
    std::type_index type_;
    int order_ = 0;
    bool updates_ = true;
    bool clipsChildren_ = false;
    std::function<std::unique_ptr<Component>()> factory_;
    StringMap<FieldSetter> fields_;
    std::vector<std::string> fieldOrder_;
    StringMap<Operation> ops_;
    StringMap<RoutineOperation> routines_;
};

}  // namespace eng
