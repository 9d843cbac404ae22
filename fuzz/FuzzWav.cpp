// WAV clips of the sound packs: the header and the sample data it describes.
#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::AudioClip::FromWav("fuzz", eng::AudioClip::Bytes(data, data + size));
    return 0;
}
