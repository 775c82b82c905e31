#pragma once
// Timeouts of the connection set-up. The defaults are the protocol's; tests shorten them.
#include <chrono>

namespace net {

struct ConnectionOptions {
    // How long the stream connections wait for the server's 9-byte greeting.
    std::chrono::milliseconds greetingTimeout{5000};
    // How long the stream-plus-datagram connection waits for the datagram acknowledgement.
    std::chrono::milliseconds datagramAcknowledgementTimeout{5000};
};

}  // namespace net
