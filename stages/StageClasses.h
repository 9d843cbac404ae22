#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers the room stage scripts (the furniture of the rooms registers on its own).
void RegisterStageClasses(eng::ClassRegistry& registry);

}  // namespace soramine
