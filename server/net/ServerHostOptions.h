#pragma once
// Limits and timings of the network layer. Tests shorten the timings; the defaults suit real clients.
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "server/net/ServerClock.h"

namespace server {

struct ServerHostOptions {
    // Threads that move bytes; the logic always runs on one more thread of its own.
    int networkThreads = 2;
    // How often the logic's OnTick runs.
    std::chrono::milliseconds tickInterval{100};
    // A connection that has not finished its set-up (greeting, datagram handshake, WebSocket
    // opening handshake) by then is closed.
    std::chrono::milliseconds setupDeadline{10000};
    // A connection that has sent nothing at all (pings included) for this long is closed; the game
    // pings every few seconds.
    std::chrono::milliseconds idleTimeout{60000};
    // Receive buffer asked for on each datagram socket, so that a burst of set-ups (one greeting
    // datagram each) is not dropped by the kernel; the system may grant less.
    int datagramReceiveBufferBytes = 4 * 1024 * 1024;
    // A connection whose unsent outbound bytes would pass this is closed: a client that stops
    // reading cannot make the server hold its answers forever.
    std::size_t maxPendingOutboundBytes = 512 * 1024;
    // Token bucket of inbound messages per connection (pings and datagrams count): a connection
    // that sends faster than `requestsPerSecond` for longer than the burst allows is closed.
    double requestsPerSecond = 50.0;
    double requestBurst = 200.0;
    // Stream bodies and WebSocket messages must stay below this many bytes.
    std::size_t maxBodyLength = 65535;
    // The time OnTick receives; null means the system's steady clock.
    const ServerClock* clock = nullptr;
};

}  // namespace server
