/*
 * Enters SoundManager into the registry that the caller passes in.
 */
#include "audio/AudioClasses.h"

#include "audio/SoundManager.h"
#include "engine/object/ClassRegistry.h"

namespace soramine {

void RegisterAudioClasses(eng::ClassRegistry& registry) {
    registry.Register<SoundManager>();
}

}  // namespace soramine
