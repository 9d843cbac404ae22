#pragma once

#include <map>
#include <string>

#include "engine/scene/LayoutSource.h"

namespace eng {

// Layouts held in memory: tests and tools that build scenes without files.
class MemoryLayoutSource : public LayoutSource {
public:
    void Add(Kind kind, std::string name, std::string json) {
        texts_[{kind, std::move(name)}] = std::move(json);
    }
    std::optional<std::string> Read(Kind kind, std::string_view name) const override;
    std::string Describe(Kind kind, std::string_view name) const override;

private:
    std::map<std::pair<Kind, std::string>, std::string, std::less<>> texts_;
};

}  // namespace eng
