/*
 * Wraps the system's resolver and address conversion calls, turning each failure into an empty
 * result instead of an error code.
 */
#include "game/net/ServerAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <memory>

namespace server_address {

std::optional<std::string> LookUpIpv4(std::string_view hostName) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Asking for one socket type keeps the resolver from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(std::string(hostName).c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return std::nullopt;
    // Frees the resolver's whole list on every return below; the text handed back is a copy.
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> results(found, &freeaddrinfo);
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addr == nullptr) continue;
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        std::array<char, INET_ADDRSTRLEN> text{};
        if (inet_ntop(AF_INET, &ipv4->sin_addr, text.data(), text.size()) == nullptr) continue;
        return std::string(text.data());
    }
    return std::nullopt;
}

std::optional<std::string> ParseIpv6(std::string_view address) {
    in6_addr parsed{};
    if (inet_pton(AF_INET6, std::string(address).c_str(), &parsed) != 1) return std::nullopt;
    std::array<char, INET6_ADDRSTRLEN> text{};
    // Writing the parsed bytes back gives each address one spelling, with long runs of zero groups
    // shortened.
    if (inet_ntop(AF_INET6, &parsed, text.data(), text.size()) == nullptr) return std::nullopt;
    return std::string(text.data());
}

}  // namespace server_address
