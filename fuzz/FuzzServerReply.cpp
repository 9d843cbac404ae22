// The publisher's start-up reply.
#include "flow/InitData.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The result is dropped: only the parsing is exercised here.
    soramine::InitData::FromJson(fuzz::Text(data, size));
    return 0;
}
