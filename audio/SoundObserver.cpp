/*
 * Looks the observer up as an extension of the given world.
 */
#include "audio/SoundObserver.h"

#include "engine/scene/World.h"

namespace soramine {

SoundObserver& SoundObserver::Of(eng::World& world) {
    return world.Extension<SoundObserver>();
}

}  // namespace soramine
