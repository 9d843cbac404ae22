#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers every component class of the stage play core.
void RegisterCoreClasses(eng::ClassRegistry& registry);

}  // namespace soramine
