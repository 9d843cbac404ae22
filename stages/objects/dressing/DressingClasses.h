#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers the furniture of the dressing room (view 3).
void RegisterDressingClasses(eng::ClassRegistry& registry);

}  // namespace soramine
