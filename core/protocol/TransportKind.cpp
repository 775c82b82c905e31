/*
 * Maps transport kinds to their names and back through one table whose index is the kind's number,
 * so the table must keep the order of the enum.
 */
#include "core/protocol/TransportKind.h"

#include <array>
#include <cctype>
#include <string>

namespace protocol {
namespace {

constexpr std::array<std::string_view, 3> kNames{"bichannel", "tcp", "websocket"};

}  // namespace

std::string_view TransportKindName(TransportKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < kNames.size() ? kNames[index] : std::string_view("?");
}

std::optional<TransportKind> ParseTransportKind(std::string_view text) {
    std::string lower;
    for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::size_t index = 0; index < kNames.size(); ++index) {
        // The number is compared as text: "2" gives WebSocket, while "02" or " 2" matches nothing,
        // which is why ParsePortList trims first.
        if (lower == kNames[index] || lower == std::to_string(index))
            return static_cast<TransportKind>(index);
    }
    return std::nullopt;
}

}  // namespace protocol
