#pragma once

#include <functional>
#include <string>

namespace eng {
class World;
}

namespace soramine {

// Told the name of every music and effect the sound manager starts (tests and walkthroughs
// record what was heard).
struct SoundObserver {
    std::function<void(const std::string& name)> onStarted;

    static SoundObserver& Of(eng::World& world);
};

}  // namespace soramine
