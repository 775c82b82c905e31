#pragma once
// The bridge between the program's options and what the login scene connects to: the defaults come
// from the login scene's own settings, and the options given replace them before any scene starts.
#include <string>
#include <vector>

#include "core/protocol/PortList.h"

namespace client {

struct ClientOptions;

struct LoginConnectionDefaults {
    std::string hostName;
    std::string ipv6Address;
    std::vector<protocol::PortEntry> ports;
};

LoginConnectionDefaults DefaultLoginConnection();

// Hands host name, IPv6 address and port list to the login scene (which gives the network manager
// the address when it starts).
void ApplyLoginConnection(const ClientOptions& options);

}  // namespace client
