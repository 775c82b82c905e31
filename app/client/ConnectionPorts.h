#pragma once
// The list of ports and transports the login scene tries, as the command line writes it:
// "39399:bichannel,3690:tcp,9009:websocket". KIND is a transport name (bichannel, tcp, websocket)
// or its number (0, 1, 2), the values of DRNetwokManager::ConnectionTypeTags.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace client {

struct ConnectionPort {
    std::uint16_t port = 0;
    std::uint8_t transport = 0;
    friend bool operator==(const ConnectionPort&, const ConnectionPort&) = default;
};

struct ConnectionPortsParse {
    std::vector<ConnectionPort> ports;
    // Empty when the whole list is good; else names the first bad entry, and `ports` is empty.
    std::string error;
    bool Ok() const { return error.empty(); }
};

// Entries are separated by commas; the list must not be empty, and a port is 1 to 65535.
ConnectionPortsParse ParseConnectionPorts(std::string_view text);
std::string FormatConnectionPorts(const std::vector<ConnectionPort>& ports);

}  // namespace client
