#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace eng {

// Strict UTF-8 checking: no overlong forms, no surrogates, nothing above U+10FFFF.
class Utf8 {
public:
    // Byte offset of the first invalid sequence, or nothing when all of text is valid.
    static std::optional<std::size_t> FirstInvalid(std::string_view text);
    static bool IsValid(std::string_view text) { return !FirstInvalid(text).has_value(); }
};

}  // namespace eng
