#pragma once
// Rooms: creating, searching, joining, leaving and starting them, and rematches against the robot
// (tags 11 to 19 and 34). Not handled yet: every tag is left unanswered, and no room is open.
#include <cstdint>

#include "server/logic/LogicContext.h"

namespace server {

class RoomService final : public LogicService {
public:
    explicit RoomService(LogicContext& context) : context_(context) {}

    bool Handle(ClientId client, Tags::Message tag, wire::MessageReader& reader) override;
    void OnDisconnected(ClientId client) override;

    // Open rooms, for the online counters.
    std::uint16_t RoomsOnline() const { return 0; }

private:
    LogicContext& context_;
};

}  // namespace server
