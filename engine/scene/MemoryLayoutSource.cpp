/*
 * Looks layouts up by kind and exact name, so a scene and a template may share a name; the
 * file-like paths from Describe serve only as labels.
 */
#include "engine/scene/MemoryLayoutSource.h"

namespace eng {

std::optional<std::string> MemoryLayoutSource::Read(Kind kind, std::string_view name) const {
    auto it = texts_.find(std::pair<Kind, std::string>{kind, std::string(name)});
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

std::string MemoryLayoutSource::Describe(Kind kind, std::string_view name) const {
    return std::string(kind == Kind::Scene ? "scenes/" : "templates/") + std::string(name) + ".json";
}

}  // namespace eng
