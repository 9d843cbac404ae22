#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

// Reading layout documents (scenes and templates) from outside text, for the loader and the packer.
// Every problem is a LayoutError naming the file and the place.
class LayoutJson {
public:
    // Deeper than any layout needs; deeper documents would overflow the stack while copied or built.
    static constexpr int kMaxNesting = 128;
    // Objects inside objects, counted across templates.
    static constexpr int kMaxObjectDepth = 48;

    // Parses one document. Refuses malformed JSON, numbers beyond a double's range and nesting deeper
    // than kMaxNesting, with the line and column.
    static nlohmann::json Parse(std::string_view text, const std::string& file);

    // Checks what the loader itself reads before any component sees a value: the object keys
    // ("name", "active", "keepLast", "template", "overrides", "components", "children") and their
    // kinds, component entries with a "type", overrides, and how deep objects nest. A scene is
    // {"objects": [...]}; a template is one object or a group {"objects": [...]}.
    static void CheckScene(const nlohmann::json& document, const std::string& file);
    static void CheckTemplate(const nlohmann::json& document, const std::string& file);
    // The overrides of one template use, {"path": {...}} (also those given at run time).
    static void CheckOverrides(const nlohmann::json& overrides, const std::string& file,
                               const std::string& location);

    // A JSON pointer step: "~" and "/" escaped.
    static std::string Escape(std::string_view key);
};

}  // namespace eng
