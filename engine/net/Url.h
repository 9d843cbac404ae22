#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

using QueryParams = std::vector<std::pair<std::string, std::string>>;

// RFC 3986 percent-encoding: letters, digits and "-._~" stay, every other byte (so each byte of a
// UTF-8 sequence) becomes %XX with upper-case hex.
std::string UrlEncode(std::string_view text);

// "https://" + host + path + "?k=v&..." with every key and value percent-encoded, in the given
// order. The path is raw text: bytes that may not stand in a path ("?", "#", "%", spaces, non-ASCII)
// are encoded, "/" separates segments. The host is a name or address with an optional ":port";
// anything else there (a "/", "@", space...) could send the request elsewhere, so the result is
// empty then.
std::string BuildHttpsUrl(std::string_view host, std::string_view path, const QueryParams& query = {});

// The only addresses ever handed to the player's own programs: https://, http:// or mailto:
// (any case) with something after the scheme, and no spaces or control characters anywhere.
bool IsOpenableUrl(std::string_view url);

// An address as it may stand in a log: scheme, host, port and path of a web address, the address of a
// "mailto:"; never the query or fragment (ids, tokens, a mail's body) nor user names.
std::string UrlForLog(std::string_view url);

}  // namespace eng
