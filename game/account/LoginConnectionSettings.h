#pragma once
// Where the login scene looks for the game server: the host name (tried over IPv4), the IPv6
// address, and the ports with their transports, tried in order (each over IPv4, then IPv6). The
// client program fills Current() from its options before the login scene starts; the defaults are
// the list the released clients use.
#include <string>
#include <vector>

#include "core/protocol/PortList.h"

// One entry of the connection list: a port and its transport, whose number is the
// DRNetwokManager::ConnectionTypeTags value (0 stream plus datagrams, 1 TCP stream only, 2 WebSocket).
using LoginPort = protocol::PortEntry;

struct LoginConnectionSettings {
    std::string hostName = "localhost";
    std::string ipv6Address = "::1";
    std::vector<LoginPort> ports = DefaultPorts();

    // protocol::kDefaultPortList: 39399 and 5900 stream plus datagrams, 443 and 9009 WebSocket,
    // 3690 and 42999 TCP only.
    static std::vector<LoginPort> DefaultPorts();

    // The settings the next login scene takes (process-wide).
    static LoginConnectionSettings& Current();
    // Current() back to the defaults. Tests only.
    static void ResetForTests();
};
