#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers the furniture of her hospital room (view 6).
void RegisterHospitalClasses(eng::ClassRegistry& registry);

}  // namespace soramine
