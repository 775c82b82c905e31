#pragma once
// The three transports a game connection runs on, numbered as the client's connection type tags
// and the port lists write them: 0 stream plus datagrams ("bichannel"), 1 TCP stream, 2 WebSocket.
// Names parse in any case; a number or name outside the three parses as nothing.
#include <cstdint>
#include <optional>
#include <string_view>

namespace protocol {

enum class TransportKind : std::uint8_t { Bichannel = 0, Tcp = 1, WebSocket = 2 };

// "bichannel", "tcp", "websocket"; "?" for a value no kind has.
std::string_view TransportKindName(TransportKind kind);
std::optional<TransportKind> ParseTransportKind(std::string_view text);

}  // namespace protocol
