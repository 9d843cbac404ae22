#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers every room object class (the furniture components of the room stages).
void RegisterStageObjectClasses(eng::ClassRegistry& registry);

}  // namespace soramine
