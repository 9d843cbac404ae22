/*
 * Turns layout text into JSON and refuses bad content before a loader builds from it. Parse first
 * scans the raw text for depth and overflowing numbers, then hands it to the nlohmann parser and
 * rewraps that parser's errors. The check functions walk the finished tree recursively, carrying a
 * JSON pointer that grows with each step down, so that a LayoutError can name the exact spot. The
 * first problem found throws and ends the walk. No state is kept between calls, and a document has
 * to be parsed before it can be checked.
 */
#include "engine/scene/LayoutJson.h"

#include <cmath>
#include <cstdlib>

#include "engine/scene/LayoutError.h"

namespace eng {

namespace {

// A key missing from this list makes CheckObject throw, so a misspelt key is reported instead of
// being ignored. A new object key has to be added here before layouts or overrides may use it.
bool IsObjectKey(std::string_view key) {
    static constexpr std::string_view kKeys[] = {
        "name",       "active",   "position", "rotation",  "scale",    "size",   "pivot",
        "components", "children", "template", "overrides", "keepLast", "comment"};
    for (auto k : kKeys) {
        if (k == key) return true;
    }
    return false;
}

std::string Place(std::size_t line, std::size_t column) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// One pass over the text before the parser sees it: the parser itself is iterative, but copying and
// building a tree recurse, and its message for an overflowing number names no place.
void ScanText(std::string_view text, const std::string& file) {
    int depth = 0;
    std::size_t line = 1, lineStart = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
        // Brackets and digits inside a string mean nothing to the scan. A backslash skips the
        // character after it, so an escaped quote does not end the string.
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The increment comes before the test: the 128th open bracket passes and the 129th
            // throws.
            if (++depth > LayoutJson::kMaxNesting)
                throw LayoutError(file, "",
                                  "nested more than " + std::to_string(LayoutJson::kMaxNesting) +
                                      " deep at " + Place(line, i - lineStart + 1));
        } else if (c == ']' || c == '}') {
            // Surplus closing brackets may take the depth below zero; that does no harm here,
            // because the parser refuses such text afterwards.
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            // Takes every character that could belong to a number without checking their order.
            // Something like 1-2 is swallowed whole and left for the parser to refuse.
            std::size_t end = i + 1;
            while (end < text.size() &&
                   (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                    text[end] == 'e' || text[end] == 'E' || text[end] == '+' || text[end] == '-'))
                ++end;
            const std::string token(text.substr(i, end - i));
            char* stop = nullptr;
            const double value = std::strtod(token.c_str(), &stop);
            // 1e999 becomes infinity and throws here. A lone minus converts nothing, so stop stays
            // at the start and the parser reports it instead. A number too small for a double
            // stays finite and passes.
            if (stop != token.c_str() && !std::isfinite(value))
                throw LayoutError(file, "",
                                  "number out of range at " + Place(line, i - lineStart + 1) + ": " + token);
            // The loop's own increment then lands on the first character after the number.
            i = end - 1;
        }
    }
}

// "[json.exception.parse_error.101] parse error at line 3, ..." -> "parse error at line 3, ..."
std::string ParserMessage(const nlohmann::json::exception& e) {
    std::string message = e.what();
    // Cuts through the first "] " after the library's prefix; a message without that prefix is
    // returned whole.
    if (const auto close = message.find("] "); message.starts_with("[json.") && close != std::string::npos)
        message.erase(0, close + 2);
    return message;
}

// Declared early because CheckChildren and CheckObject call each other.
void CheckObject(const nlohmann::json& node, const std::string& file, const std::string& location, int depth);

void CheckComponents(const nlohmann::json& list, const std::string& file, const std::string& location) {
    if (!list.is_array()) throw LayoutError(file, location, "expected a list of components");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        // Only the type is checked here, since the loader needs it to choose a class; the
        // remaining fields of the entry are left unchecked.
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            throw LayoutError(file, location + "/" + std::to_string(i), "a component needs a \"type\"");
    }
}

void CheckChildren(const nlohmann::json& list, const std::string& file, const std::string& location,
                   int depth) {
    if (!list.is_array()) throw LayoutError(file, location, "expected a list of objects");
    for (std::size_t i = 0; i < list.size(); ++i)
        CheckObject(list[i], file, location + "/" + std::to_string(i), depth);
}

// The kinds of the keys the loader reads itself; other values are checked by the fields they set.
void CheckKey(const std::string& key, const nlohmann::json& value, const std::string& file,
              const std::string& location) {
    // Expects a key that has already been accepted as known: keys other than these four pass
    // through without a complaint.
    if ((key == "name" || key == "template") && !value.is_string())
        throw LayoutError(file, location, "expected a string, got " + std::string(value.type_name()));
    if ((key == "active" || key == "keepLast") && !value.is_boolean())
        throw LayoutError(file, location, "expected true or false, got " + std::string(value.type_name()));
}

void CheckObject(const nlohmann::json& node, const std::string& file, const std::string& location,
                 int depth) {
    if (!node.is_object()) throw LayoutError(file, location, "an object is a JSON object");
    // The outermost object counts as 1, so 48 levels pass and the 49th throws. This is separate
    // from kMaxNesting, which counts every bracket in the text.
    if (depth > LayoutJson::kMaxObjectDepth)
        throw LayoutError(file, location,
                          "objects nest more than " + std::to_string(LayoutJson::kMaxObjectDepth) + " deep");
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string loc = location + "/" + LayoutJson::Escape(it.key());
        if (!IsObjectKey(it.key())) throw LayoutError(file, loc, "unknown key \"" + it.key() + "\"");
        CheckKey(it.key(), it.value(), file, loc);
        if (it.key() == "components")
            CheckComponents(it.value(), file, loc);
        else if (it.key() == "children")
            CheckChildren(it.value(), file, loc, depth + 1);
        else if (it.key() == "overrides")
            LayoutJson::CheckOverrides(it.value(), file, loc);
    }
}

// Shared by scenes and template groups. A document without "objects" is accepted as an empty list,
// but any key besides "objects" and "comment" is refused.
void CheckObjectList(const nlohmann::json& document, const std::string& file) {
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "objects" && it.key() != "comment")
            throw LayoutError(file, "/" + LayoutJson::Escape(it.key()), "unknown key \"" + it.key() + "\"");
    }
    if (!document.contains("objects")) return;
    const auto& objects = document["objects"];
    if (!objects.is_array()) throw LayoutError(file, "/objects", "expected a list of objects");
    for (std::size_t i = 0; i < objects.size(); ++i)
        CheckObject(objects[i], file, "/objects/" + std::to_string(i), 1);
}

}  // namespace

// Works one character at a time, so the tildes it adds are not escaped again: a/b~c becomes
// a~1b~0c.
std::string LayoutJson::Escape(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// The scan must come first, since it bounds the nesting of the tree that the recursive checks
// later walk. Parser exceptions are converted, so a caller has one error type to catch.
nlohmann::json LayoutJson::Parse(std::string_view text, const std::string& file) {
    ScanText(text, file);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw LayoutError(file, "", "malformed JSON: " + ParserMessage(e));
    }
}

void LayoutJson::CheckScene(const nlohmann::json& document, const std::string& file) {
    if (!document.is_object())
        throw LayoutError(file, "", "a scene layout is an object {\"objects\": [...]}");
    CheckObjectList(document, file);
}

void LayoutJson::CheckTemplate(const nlohmann::json& document, const std::string& file) {
    if (!document.is_object()) throw LayoutError(file, "", "a template is one object");
    // A document counts as a group only if it has "objects" and no "name". With both keys it is
    // taken for a single object, and "objects" is then refused as unknown.
    if (document.contains("objects") && !document.contains("name"))
        CheckObjectList(document, file);
    else
        CheckObject(document, file, "", 1);
}

// Checks two levels: each key is a path to an object, and its value holds the changes for that
// object. Paths are not looked up here, because no objects exist to match them against.
void LayoutJson::CheckOverrides(const nlohmann::json& overrides, const std::string& file,
                                const std::string& location) {
    if (!overrides.is_object()) throw LayoutError(file, location, "overrides are {\"path\": {...}}");
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string loc = location + "/" + Escape(it.key());
        const auto& changes = it.value();
        if (!changes.is_object()) throw LayoutError(file, loc, "an override is an object");
        for (auto ch = changes.begin(); ch != changes.end(); ++ch) {
            const std::string at = loc + "/" + Escape(ch.key());
            if (ch.key() == "remove") {
                // Only the boolean true passes; false is an error, not a way to keep the object.
                if (ch.value() != true) throw LayoutError(file, at, "\"remove\" takes true");
            } else if (ch.key() == "components") {
                CheckComponents(ch.value(), file, at);
            } else if (ch.key() == "children") {
                // Added children count from depth 1, since the depth of the object the path names
                // is not known here.
                CheckChildren(ch.value(), file, at, 1);
            } else if (IsObjectKey(ch.key()) && ch.key() != "template" && ch.key() != "overrides" &&
                       ch.key() != "comment") {
                // "components" and "children" were handled above, so this branch sees only the
                // plain keys. "template", "overrides" and "comment" are valid in an object but not
                // in an override.
                CheckKey(ch.key(), ch.value(), file, at);
            } else {
                throw LayoutError(file, at, "unknown override key \"" + ch.key() + "\"");
            }
        }
    }
}

}  // namespace eng
