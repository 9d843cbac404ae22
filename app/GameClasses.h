#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers every component class of the game, so layouts can name them and messages reach them.
void RegisterGameClasses(eng::ClassRegistry& registry);

}  // namespace soramine
