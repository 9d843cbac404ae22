#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers every component class of the UI effect components.
void RegisterUiClasses(eng::ClassRegistry& registry);

}  // namespace soramine
