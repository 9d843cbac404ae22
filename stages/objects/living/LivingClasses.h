#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers the furniture of the living room (views 0 and 1).
void RegisterLivingClasses(eng::ClassRegistry& registry);

}  // namespace soramine
