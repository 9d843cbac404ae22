#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace soramine {

struct HistoryLine {
    std::string speaker;  // empty for narration
    std::string text;     // without markup
};

// The lines the text window has shown in this scene, oldest first, for the history window. Keeps
// the last kCapacity; older ones fall off.
class LineHistory {
public:
    static constexpr std::size_t kCapacity = 300;

    void Add(std::string speaker, std::string text);
    const std::deque<HistoryLine>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }

private:
    std::deque<HistoryLine> lines_;
};

}  // namespace soramine
