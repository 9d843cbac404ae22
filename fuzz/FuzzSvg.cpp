// The root element of a sprite's SVG, read for its size before anything is rasterised.
#include "fuzz/FuzzInput.h"
#include "platform/render/SvgSize.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::Text(data, size);
    eng::SvgSize::HasRoot(text);
    eng::SvgSize::Read(text);
    return 0;
}
