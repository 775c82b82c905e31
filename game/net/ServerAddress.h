#pragma once
// Turning the game server's configured host name or IPv6 address into the numeric address the
// connections take.
#include <optional>
#include <string>
#include <string_view>

namespace server_address {

// The first IPv4 address the host name resolves to, in dotted form; empty when the look-up fails or
// finds none. Blocks while it runs.
std::optional<std::string> LookUpIpv4(std::string_view hostName);

// The text form of a numeric IPv6 address; empty when the text is not one.
std::optional<std::string> ParseIpv6(std::string_view address);

}  // namespace server_address
