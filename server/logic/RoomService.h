#pragma once
// Rooms: creating, searching, joining, leaving and starting them, and games and rematches against
// the robot (tags 11 to 19 and 34). A room's match is handed to the MatchStarter; the match service
// reports back with PlayerLeftMatch and MatchEnded.
#include <cstdint>

#include "server/logic/LogicContext.h"
#include "server/logic/rooms/MatchStarter.h"
#include "server/logic/rooms/ServerRoom.h"

namespace server {

class RoomService final : public LogicService {
public:
    explicit RoomService(LogicContext& context) : context_(context) {}

    bool Handle(ClientId client, Tags::Message tag, wire::MessageReader& reader) override;
    void OnDisconnected(ClientId client) override;

    // Where started rooms go. Without one, a start is refused (the room stays waiting).
    void SetMatchStarter(MatchStarter* starter) { starter_ = starter; }

    // For the match service. The player left the room's match (surrender or lost connection): the
    // seat goes and the leader is handed on; the match tells the others. Returns the room's leader
    // after that, 0 when the room is gone (nobody left in it).
    std::uint16_t PlayerLeftMatch(std::uint16_t roomNumber, ClientId client);
    // The room's match is over: the room waits again, so its leader may start again and a robot
    // room takes a rematch.
    void MatchEnded(std::uint16_t roomNumber);

    const ServerRoom* Find(std::uint16_t roomNumber) const;
    const ServerRoom* RoomOf(ClientId client) const;
    // Open rooms, for the online counters.
    std::uint16_t RoomsOnline() const { return 0; }

private:
    LogicContext& context_;
    MatchStarter* starter_ = nullptr;
};

}  // namespace server
