// Recorded walkthrough files: every line is read and checked before anything runs.
#include <string>

#include "app/Walkthrough.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    soramine::Walkthrough::Parse(std::string(fuzz::Text(data, size)), "fuzz.txt", error);
    return 0;
}
