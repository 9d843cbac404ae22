#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace soramine {

// The start-up reply of the publisher's server: a JSON object of three text members. "1" turns a
// flag on; any other value, or a missing member, leaves it off.
struct InitData {
    std::string apply;          // the review flag (APPLY_CHECK)
    std::string tenjin;         // start the install-attribution service
    std::string jisha_webview;  // show the in-house promotion page

    // Nothing when the body is not a JSON object. Members that are not texts read as empty.
    static std::optional<InitData> FromJson(std::string_view body);

    bool ApplyOn() const { return apply == "1"; }
    bool TenjinOn() const { return tenjin == "1"; }
    bool JishaWebviewOn() const { return jisha_webview == "1"; }
};

}  // namespace soramine
