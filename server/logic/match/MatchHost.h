#pragma once
// What a running match asks of the service that holds it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/net/wire/Message.h"
#include "server/logic/AccountRecord.h"
#include "server/net/ServerLogic.h"

namespace server {

class MatchHost {
public:
    virtual ~MatchHost() = default;
    virtual void Send(ClientId client, const wire::Message& message) = 0;
    // The player has left the match and with it the room; returns the room's leader after that.
    virtual std::uint16_t PlayerLeftRoom(std::uint16_t roomNumber, ClientId player) = 0;
    // Credits the registered players' winnings, all or nothing; false when nothing was stored.
    virtual bool StoreResults(const std::vector<MatchResultRecord>& results) = 0;
    virtual void LogInfo(const std::string& line) = 0;
    virtual void LogWarning(const std::string& line) = 0;
};

}  // namespace server
