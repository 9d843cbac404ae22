#pragma once

namespace eng {

class ClassRegistry;

// Registers every component class the engine provides, so layouts can name them.
void RegisterEngineClasses(ClassRegistry& registry);

}  // namespace eng
