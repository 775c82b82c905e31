#pragma once
// Port lists as both programs take them: "39399:bichannel,443:websocket,3690:tcp", entries tried or
// opened in order. A port is 1 to 65535 and appears once; KIND is a transport name in any case or
// its number. Either every entry is good, or the error names the first bad one and nothing is kept.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/TransportKind.h"

namespace protocol {

struct PortEntry {
    std::uint16_t port = 0;
    TransportKind kind = TransportKind::Tcp;
    friend bool operator==(const PortEntry&, const PortEntry&) = default;
};

struct PortListParse {
    std::vector<PortEntry> ports;
    std::string error;  // empty when the whole list is good
    bool Ok() const { return error.empty(); }
};

// The ports the released clients try and the server opens unless told otherwise.
inline constexpr std::string_view kDefaultPortList =
    "39399:bichannel,5900:bichannel,443:websocket,9009:websocket,3690:tcp,42999:tcp";
std::vector<PortEntry> DefaultPorts();

PortListParse ParsePortList(std::string_view text);
// Kinds by name, so FormatPortList(ParsePortList(text).ports) parses to the same list.
std::string FormatPortList(const std::vector<PortEntry>& ports);

}  // namespace protocol
