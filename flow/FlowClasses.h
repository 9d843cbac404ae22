#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers every component class of the scene transitions.
void RegisterFlowClasses(eng::ClassRegistry& registry);

}  // namespace soramine
