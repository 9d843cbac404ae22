#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers the furniture of no one room: placed wherever a scene needs them.
void RegisterAnywhereClasses(eng::ClassRegistry& registry);

}  // namespace soramine
