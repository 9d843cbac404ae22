/*
 * Appends a read line unless its text is empty, then drops the oldest beyond capacity.
 */
#include "scenario/LineHistory.h"

#include <utility>

namespace soramine {

void LineHistory::Add(std::string speaker, std::string text) {
    if (text.empty()) return;
    lines_.push_back({std::move(speaker), std::move(text)});
    while (lines_.size() > kCapacity)
        lines_.pop_front();
}

}  // namespace soramine
