/*
 * Turns the server's start-up JSON into three strings, which the flag methods compare with "1".
 */
#include "flow/InitData.h"

#include <nlohmann/json.hpp>

namespace soramine {

std::optional<InitData> InitData::FromJson(std::string_view body) {
    // With exceptions turned off by the false argument, malformed text gives a discarded value,
    // which the next line rejects.
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    // An unquoted number 1 is not a string, so it reads as empty and the flag stays off.
    auto member = [&json](const char* key) {
        auto it = json.find(key);
        return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    return InitData{member("apply"), member("tenjin"), member("jisha_webview")};
}

}  // namespace soramine
