#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers the furniture of the bicycle parking (view 5).
void RegisterParkingClasses(eng::ClassRegistry& registry);

}  // namespace soramine
