/*
 * Builds, vets and shortens web addresses. BuildHttpsUrl refuses a host with unexpected
 * characters, then encodes path and query with the same helper as UrlEncode, the difference being
 * which characters each part may keep. IsOpenableUrl only judges an address and leaves it as it
 * is. UrlForLog rebuilds an address from the parts fit for a log, using libcurl's parser natively
 * and plain slicing in the browser build. A refused address comes back as an empty string, false
 * or a fixed placeholder.
 */
#include "engine/net/Url.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <memory>

#include "engine/log/Log.h"

namespace eng {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // The cast matters because std::tolower is undefined for the negative values a
               // signed char gives non-ASCII bytes.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Spelled-out ranges keep the answer independent of the C locale, unlike std::isalnum.
bool IsAlnum(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(unsigned char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsUnreserved(unsigned char c) {
    return IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// What a path segment may carry as is, plus the separator.
bool IsPathChar(unsigned char c) {
    // "%" is not in the set, so a path that is already encoded gets encoded again: "%20" becomes
    // "%2520".
    return IsUnreserved(c) ||
           std::string_view("/:@!$&'()*+,;=").find(static_cast<char>(c)) != std::string_view::npos;
}

template <class Keep>
void AppendEncoded(std::string& out, std::string_view text, Keep keep) {
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out += ch;
        } else {
            out += '%';
            // High four bits first, then the low four: a space, 0x20, becomes "%20". With a signed
            // char, bytes above 0x7F would give a negative index here.
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
}

bool IsPort(std::string_view text) {
    if (text.empty() || text.size() > 5) return false;
    for (char c : text) {
        if (!IsDigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// A DNS name, an IPv4 address or a bracketed IPv6 address, then an optional ":port".
bool IsPlainHost(std::string_view host) {
    std::string_view name = host;
    if (!host.empty() && host.front() == '[') {
        std::size_t close = host.find(']');
        // A close of 1 means "[]", with nothing between the brackets. For "[::1]:8443" close is 4,
        // the inner text is "::1" and the rest is ":8443".
        if (close == std::string_view::npos || close < 2) return false;
        for (char c : host.substr(1, close - 1)) {
            if (!IsHexDigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
        }
        std::string_view rest = host.substr(close + 1);
        return rest.empty() || (rest.front() == ':' && IsPort(rest.substr(1)));
    }
    // Splits at the first colon, so a second one lands in the port text and fails the digit check.
    // An IPv6 address without brackets is refused that way, and so is "host:" with its empty port.
    if (std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        if (!IsPort(host.substr(colon + 1))) return false;
        name = host.substr(0, colon);
    }
    if (name.empty()) return false;
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (!IsAlnum(u) && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

std::string UrlEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEncoded(out, text, IsUnreserved);
    return out;
}

std::string BuildHttpsUrl(std::string_view host, std::string_view path, const QueryParams& query) {
    if (!IsPlainHost(host)) return {};
    std::string url = "https://";
    url += host;
    if (path.empty() || path.front() != '/') url += '/';
    AppendEncoded(url, path, IsPathChar);
    // The pairs q="a b" and n="1" give "?q=a%20b&n=1". A "&" or "=" inside a key or value is
    // encoded, so it cannot split the pair.
    char separator = '?';
    for (const auto& [key, value] : query) {
        url += separator;
        AppendEncoded(url, key, IsUnreserved);
        url += '=';
        AppendEncoded(url, value, IsUnreserved);
        separator = '&';
    }
    return url;
}

bool IsOpenableUrl(std::string_view url) {
    std::string_view rest;
    for (std::string_view scheme : {"https://", "http://", "mailto:"}) {
        if (StartsWithNoCase(url, scheme)) {
            rest = url.substr(scheme.size());
            break;
        }
    }
    // Covers both an unlisted scheme and a listed one with nothing after it, since rest is empty
    // in either case.
    if (rest.empty()) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        // Takes in tab, newline and space as well as DEL; bytes above 0x7F pass.
        return u <= 0x20 || u == 0x7F;
    });
}

#ifndef __EMSCRIPTEN__
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    // A part the address lacks, such as an unwritten port, makes the call fail and reads as empty.
    // On success libcurl has allocated the text, hence the copy and curl_free.
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
    std::string copy(text);
    curl_free(text);
    return copy;
}

}  // namespace

#endif

std::string UrlForLog(std::string_view address) {
    constexpr std::size_t kMaxChars = 160;
    constexpr std::string_view kMail = "mailto:";
    if (StartsWithNoCase(address, kMail)) {
        // In "mailto:a@b?subject=x" the "?" is at 10, and 10 - 7 leaves the 3 characters "a@b".
        // Without a "?" or "#", npos - 7 is still huge and substr stops at the end.
        return Log::Excerpt(
            "mailto:" + std::string(address.substr(kMail.size(), address.find_first_of("?#") - kMail.size())),
            kMaxChars);
    }
#ifdef __EMSCRIPTEN__
    // No libcurl in the browser: scheme, host and port, then the path up to the query, as written.
    const std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0) return "(unreadable address)";
    std::string_view rest = address.substr(schemeEnd + 3);
    // Query and fragment go first, so a "/" or "@" inside them cannot be taken for part of the
    // host or path.
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string_view authority = rest.substr(0, rest.find('/'));
    std::string_view path = rest.substr(authority.size());
    // The last "@" is used, so user info that itself contains one is dropped whole.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (authority.empty()) return "(unreadable address)";
    std::string where = std::string(address.substr(0, schemeEnd)) + "://";
    for (char c : authority)
        where += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    where += path.empty() ? std::string_view("/") : path;
    for (std::size_t i = 0; i < schemeEnd; ++i)
        if (where[i] >= 'A' && where[i] <= 'Z') where[i] = static_cast<char>(where[i] - 'A' + 'a');
    return Log::Excerpt(where, kMaxChars);
#else
    UrlHandle url(curl_url());
    // libcurl needs a terminating null, which a string_view does not promise.
    const std::string text(address);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
        return "(unreadable address)";
    // User info, query and fragment are never asked for, so they stay out of the result.
    std::string where = UrlPart(url.get(), CURLUPART_SCHEME) + "://" + UrlPart(url.get(), CURLUPART_HOST);
    if (std::string port = UrlPart(url.get(), CURLUPART_PORT); !port.empty()) where += ":" + port;
    return Log::Excerpt(where + UrlPart(url.get(), CURLUPART_PATH), kMaxChars);
#endif
}

}  // namespace eng
