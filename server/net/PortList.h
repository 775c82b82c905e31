#pragma once
// Port lists as the server's command line takes them: "39399:bichannel,443:websocket,3690:tcp".
// KIND is a transport name (bichannel, tcp, websocket) or its number (0, 1, 2).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/net/ServerLogic.h"

namespace server {

struct PortSpec {
    std::uint16_t port = 0;  // 0: any free port
    TransportKind kind = TransportKind::Tcp;
    friend bool operator==(const PortSpec&, const PortSpec&) = default;
};

struct PortListParse {
    std::vector<PortSpec> ports;
    std::string error;  // empty when the whole list is good
    bool Ok() const { return error.empty(); }
};

inline constexpr std::string_view kDefaultPortList =
    "39399:bichannel,5900:bichannel,443:websocket,9009:websocket,3690:tcp,42999:tcp";

// Either every entry is good, or `error` names the first bad one and `ports` is empty.
PortListParse ParsePortList(std::string_view text);
std::optional<TransportKind> ParseTransportKind(std::string_view text);
std::string_view TransportKindName(TransportKind kind);
std::string FormatPortList(const std::vector<PortSpec>& ports);

}  // namespace server
