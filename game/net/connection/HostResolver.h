#pragma once
// Host-name lookup for the connect paths, without exposing the socket library.
#include <optional>
#include <string>
#include <string_view>

namespace net {

// The first address the host resolves to, as text; a numeric address comes back unchanged. Empty
// when the lookup fails or finds nothing. Blocks while the lookup runs.
std::optional<std::string> ResolveFirstAddress(std::string_view host);

// Whether the text is a numeric IPv4 or IPv6 address.
bool IsIpAddress(std::string_view text);

}  // namespace net
