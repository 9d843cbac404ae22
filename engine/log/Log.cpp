/*
 * Sends each line to stderr when enabled, and to the registered listeners either way. One mutex
 * guards the switch, the listener list and the id counter, while listeners run on the writing
 * thread from a copy of the list. Excerpt uses none of that state: it shortens foreign text to one
 * line.
 */
#include "engine/log/Log.h"

#include <cstdio>

namespace eng {

void Log::SetEnabled(bool on) {
    std::lock_guard lock(mutex_);
    enabled_ = on;
}

bool Log::enabled() const {
    std::lock_guard lock(mutex_);
    return enabled_;
}

void Log::Write(std::string_view line) {
    // Because of the copy, a listener removed by another thread during the calls may still receive
    // this line.
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(mutex_);
        if (enabled_) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        }
        listeners.reserve(listeners_.size());
        for (auto& [id, listener] : listeners_)
            listeners.push_back(listener);
    }
    // Called outside the lock so a listener may log or unsubscribe.
    for (auto& listener : listeners)
        listener(line);
}

std::size_t Log::AddListener(Listener listener) {
    std::lock_guard lock(mutex_);
    // Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove
    // a newer listener.
    std::size_t id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(std::size_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

std::string Log::Excerpt(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t chars = 0;
    std::size_t i = 0;
    bool space = false;
    while (i < text.size() && chars < maxChars) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            // Only notes the gap: "a\r\n\tb" becomes "a b", and control characters at either end
            // of the text leave no space.
            space = !out.empty();
            ++i;
            continue;
        }
        // The length of a well-formed UTF-8 sequence starting here, or 0.
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 0;
        for (std::size_t k = 1; k < length; ++k) {
            // Following bytes must have the form 10xxxxxx. Setting length to 0 marks the sequence
            // as broken and also ends this loop.
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 0;
        }
        if (space) {
            out += ' ';
            ++chars;
            space = false;
        }
        if (length == 0) {
            out += '?';
            // Skips a single byte, so a good character right after the broken one is still read.
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
        ++chars;
    }
    if (i < text.size()) out += "… (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace eng
