#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Every target defines this; libFuzzer calls it, and so does the replay driver of the plain builds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
