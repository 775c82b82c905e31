#pragma once
// An IP address in text form (dotted IPv4 or IPv6 text) and a port.
#include <cstdint>
#include <string>

namespace net {

struct IpEndPoint {
    std::string address;
    std::uint16_t port = 0;

    bool operator==(const IpEndPoint&) const = default;
};

}  // namespace net
