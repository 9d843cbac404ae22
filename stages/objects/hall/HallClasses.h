#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers the furniture of the building's entrance hall (view 4).
void RegisterHallClasses(eng::ClassRegistry& registry);

}  // namespace soramine
