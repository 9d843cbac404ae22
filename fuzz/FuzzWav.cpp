// Clips of the sound packs: a WAV header and the sample data it describes, or the pages of an
// Ogg Vorbis stream (inputs starting "OggS").
#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::AudioClip::FromBytes("fuzz", eng::AudioClip::Bytes(data, data + size));
    return 0;
}
