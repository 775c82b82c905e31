#pragma once
// The shared connection state of the message client and its transports, and the two send modes.
#include <cstdint>

namespace net {

enum class ConnectionState : std::uint8_t {
    Disconnected = 0,
    Connecting = 1,
    Connected = 2,
    Disconnecting = 3,
    Interrupted = 4,
};

enum class SendMode : std::uint8_t {
    Unreliable = 0,
    Reliable = 1,
};

}  // namespace net
