#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Diagnostic lines. Printed to stderr only when enabled (--log); listeners (tests, the
// walkthrough player) always see every line. Safe to call from any thread.
class Log {
public:
    using Listener = std::function<void(std::string_view line)>;

    void SetEnabled(bool on);
    bool enabled() const;

    void Write(std::string_view line);

    // Concatenates its arguments with operator<<, then writes one line.
    template <class... Parts>
    void Line(const Parts&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        Write(out.str());
    }

    // At most `maxChars` characters of outside text (a server's reply, an address) fit for one
    // line: control characters and broken UTF-8 become spaces or '?', a cut is marked with the
    // whole size.
    static std::string Excerpt(std::string_view text, std::size_t maxChars = 200);

    std::size_t AddListener(Listener listener);
    void RemoveListener(std::size_t id);

private:
    mutable std::mutex mutex_;
    bool enabled_ = false;
    std::size_t nextId_ = 1;
    std::vector<std::pair<std::size_t, Listener>> listeners_;
};

}  // namespace eng
