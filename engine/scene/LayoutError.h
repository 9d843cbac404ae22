#pragma once

#include <stdexcept>
#include <string>

namespace eng {

// A content error found while loading a layout: which file, where in it, what is wrong.
class LayoutError : public std::runtime_error {
public:
    LayoutError(std::string file, std::string location, std::string message)
        : std::runtime_error(file + ": " + (location.empty() ? "/" : location) + ": " + message),
          file_(std::move(file)),
          location_(std::move(location)),
          message_(std::move(message)) {}
    const std::string& file() const { return file_; }
    const std::string& location() const { return location_; }  // JSON pointer
    const std::string& message() const { return message_; }

private:
    std::string file_, location_, message_;
};

}  // namespace eng
