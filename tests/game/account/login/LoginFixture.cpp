#include "tests/game/account/login/LoginFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The port a socket of `family` bound to the loopback (or, for IPv6 over both families, to any
// address) was given, the socket left open; 0 when that fails.
std::uint16_t HoldPort(int family) {
    const int socketFd = ::socket(family, SOCK_STREAM, 0);
    if (socketFd < 0) return 0;
    std::uint16_t port = 0;
    if (family == AF_INET6) {
        const int bothFamilies = 0;
        ::setsockopt(socketFd, IPPROTO_IPV6, IPV6_V6ONLY, &bothFamilies, sizeof(bothFamilies));
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_addr = in6addr_any;
        socklen_t length = sizeof(address);
        if (::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin6_port);
    } else {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
    }
    // Kept open on purpose: the process's end lets the port go.
    if (port == 0) ::close(socketFd);
    return port;
}

}  // namespace

std::uint16_t LoginFixture::DeadPort() {
    const std::uint16_t port = HoldPort(AF_INET6);
    return port != 0 ? port : HoldPort(AF_INET);
}
