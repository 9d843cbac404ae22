#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers the furniture of the flat's entrance (view 2).
void RegisterEntranceClasses(eng::ClassRegistry& registry);

}  // namespace soramine
