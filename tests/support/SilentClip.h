#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng::test {

// A silent mono 16-bit WAV clip of that many seconds, for sound packs made in memory.
std::shared_ptr<const AudioClip> SilentClip(const std::string& name, double seconds);

}  // namespace eng::test
