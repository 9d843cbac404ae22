#include "engine/ui/EventTrigger.h"

namespace eng {

void EventTrigger::Run(const std::vector<Binding>& bindings) {
    // A bound operation may remove this trigger; its list stays valid until the frame ends,
    // but copy it so rebinding during the call is safe too.
    auto copy = bindings;
    for (auto& binding : copy)
        binding.Invoke();
}

}  // namespace eng
