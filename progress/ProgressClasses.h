#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers every component class of progress/: QueryManager, HintController, SaveNotice.
void RegisterProgressClasses(eng::ClassRegistry& registry);

}  // namespace soramine
