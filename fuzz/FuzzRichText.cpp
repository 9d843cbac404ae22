// The label markup (<size=N>, <color=C>) of every text the game shows.
#include "engine/text/RichText.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::Text(data, size);
    eng::RichText::CountCodePoints(eng::RichText::Parse(text, 20, eng::kWhite));
    eng::RichText::Strip(text);
    return 0;
}
