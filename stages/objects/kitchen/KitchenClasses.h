#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers the furniture of the kitchen corner of the living room (view 0).
void RegisterKitchenClasses(eng::ClassRegistry& registry);

}  // namespace soramine
