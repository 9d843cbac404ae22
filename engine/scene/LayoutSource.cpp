/*
 * Serves layouts from files below a root folder. Read and Damage test the name before it becomes
 * part of a path, while Describe builds the path for any name because it only yields text for
 * messages.
 */
#include "engine/scene/LayoutSource.h"

#include <fstream>
#include <sstream>

namespace eng {

bool IsPlainLayoutName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

std::filesystem::path FolderLayoutSource::PathOf(Kind kind, std::string_view name) const {
    return root_ / (kind == Kind::Scene ? "scenes" : "templates") / (std::string(name) + ".json");
}

std::optional<std::string> FolderLayoutSource::Read(Kind kind, std::string_view name) const {
    if (!IsPlainLayoutName(name)) return std::nullopt;
    // Binary mode keeps the bytes as they are on disk, with no newline translation.
    std::ifstream in(PathOf(kind, name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::string> FolderLayoutSource::Damage(Kind kind, std::string_view name) const {
    if (!IsPlainLayoutName(name)) return std::nullopt;
    std::error_code ec;
    const auto path = PathOf(kind, name);
    // The error_code overloads report failure by returning false instead of throwing, so a failed
    // lookup here counts as no such layout.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    return std::filesystem::is_regular_file(path, ec) ? "cannot be read" : "not a file";
}

std::string FolderLayoutSource::Describe(Kind kind, std::string_view name) const {
    return PathOf(kind, name).string();
}

}  // namespace eng
