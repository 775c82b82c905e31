#pragma once
// What the logic knows of one connection: who is signed in on it (an account or a guest) and the
// exchanges it has begun (a registration or a sign-in awaiting its second step).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/net/ServerClock.h"
#include "server/net/ServerLogic.h"

namespace server {

struct PendingRegistration {
    std::string email;
    std::string name;
    std::vector<std::uint8_t> salt;
    TimePoint expires;
};

struct PendingLogin {
    std::int64_t accountId = 0;
    std::string name;
    TimePoint expires;
};

struct Session {
    ConnectionInfo connection;

    bool signedIn = false;
    bool isGuest = false;
    std::int64_t accountId = 0;  // registered players only
    std::string name;

    // A guest's profile lives here only; a registered player's is in the store.
    std::uint16_t guestIcon = 0;
    std::uint16_t guestFrame = 0;
    std::array<std::uint16_t, 4> guestColors{2, 3, 4, 5};
    std::int64_t guestLastAdsShown = 0;

    std::optional<PendingRegistration> registration;
    std::optional<PendingLogin> login;

    bool IsRegisteredPlayer() const { return signedIn && !isGuest; }
};

// The client's address as the socket gave it, without the port: what limits per source address
// count by.
std::string SourceAddress(const ConnectionInfo& connection);

}  // namespace server
