#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers every component class of scenario/: HttpCsvLoader, SerifController, Serif.
void RegisterScenarioClasses(eng::ClassRegistry& registry);

}  // namespace soramine
