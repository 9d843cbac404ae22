#pragma once

namespace eng {
class ClassRegistry;
}

namespace soramine {

// Registers every component class of the audio.
void RegisterAudioClasses(eng::ClassRegistry& registry);

}  // namespace soramine
