#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers the mini-game scripts and the tutorial marker components.
void RegisterMinigameClasses(eng::ClassRegistry& registry);

}  // namespace soramine
