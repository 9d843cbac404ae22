#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers every component class of the ads and outside services.
void RegisterServicesClasses(eng::ClassRegistry& registry);

}  // namespace soramine
