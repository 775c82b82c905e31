#pragma once
// Rooms: creating, searching, joining, leaving and starting them, and games and rematches against
// the robot (tags 11 to 19 and 34). A room's match is handed to the MatchStarter; the match service
// reports back with PlayerLeftMatch and MatchEnded.
#include <cstdint>
#include <optional>
#include <string>

#include "server/logic/LogicContext.h"
#include "server/logic/rooms/MatchStarter.h"
#include "server/logic/rooms/RoomResults.h"
#include "server/logic/rooms/RoomTable.h"
#include "server/logic/rooms/ServerRoom.h"

namespace server {

class RoomService final : public LogicService {
public:
    explicit RoomService(LogicContext& context) : context_(context) {}

    bool Handle(ClientId client, Tags::Message tag, wire::MessageReader& reader) override;
    // A player who loses the connection leaves the room; the others hear of it as of any leave.
    void OnDisconnected(ClientId client) override;

    // Where started rooms go. Without one, every start is refused.
    void SetMatchStarter(MatchStarter* starter) { starter_ = starter; }

    // For the match service. The player left the room's match (surrender or lost connection): the
    // seat goes and the leader is handed on; the match tells the others. Returns the room's leader
    // after that, 0 when the room is gone (nobody left in it).
    std::uint16_t PlayerLeftMatch(std::uint16_t roomNumber, ClientId client);
    // The room's match is over: the room waits again, so its leader may start again and a robot
    // room takes a rematch.
    void MatchEnded(std::uint16_t roomNumber);

    const ServerRoom* Find(std::uint16_t roomNumber) const { return rooms_.Find(roomNumber); }
    const ServerRoom* RoomOf(ClientId client) const { return rooms_.RoomOf(client); }
    // Open rooms, for the online counters.
    std::uint16_t RoomsOnline() const;

private:
    void CreateRoom(ClientId client, wire::MessageReader& reader);
    void CreateRobotRoom(ClientId client, wire::MessageReader& reader);
    void Rematch(ClientId client, wire::MessageReader& reader);
    void Leave(ClientId client);
    void RandomJoin(ClientId client);
    void Search(ClientId client, wire::MessageReader& reader);
    void Join(ClientId client, wire::MessageReader& reader);
    void Start(ClientId client, wire::MessageReader& reader);

    // Seats the player and tells the room: tag 15 to the player, tag 16 to the others.
    void SeatAndAnnounce(ServerRoom& room, const PlayerSnapshot& player);
    // Draws who moves first, freshens the players' data and hands the room to the match; on success
    // the room is Playing.
    bool HandOver(ServerRoom& room);
    // Experience and profile may have changed since the seats were taken (a match, the profile panel).
    void Freshen(ServerRoom& room);
    // Pays for a board above the player's level. The points left, or nothing when the store failed.
    std::optional<std::uint8_t> SpendAdsPoints(const PlayerSnapshot& player, std::uint8_t cost);
    void RefundAdsPoints(const PlayerSnapshot& player, std::uint8_t cost);
    // A room request's refusal is answered here; without one the player pays (a failing store is
    // answered as a failure). The points left when the room may go ahead.
    std::optional<std::uint8_t> PayUnlessRefused(ClientId client, Tags::Message tag, CreateResult refusal,
                                                 const std::optional<PlayerSnapshot>& player,
                                                 std::uint8_t cost);
    // To every player seated (robots aside).
    template <typename Payload>
    void Broadcast(const ServerRoom& room, const Payload& payload) {
        for (const RoomSeat& seat : room.seats) {
            if (!seat.IsRobot()) {
                context_.Send(seat.client, payload);
            }
        }
    }
    // The refusal of a create request (tags 11, 12 and 34), with that request's tag.
    void SendCreateRefusal(ClientId client, Tags::Message tag, CreateResult refusal);
    // The refusal of a request that ends before its fields.
    void SendMalformedAnswer(ClientId client, Tags::Message tag);
    void LogInfo(const std::string& line) const;

    LogicContext& context_;
    MatchStarter* starter_ = nullptr;
    RoomTable rooms_;
};

}  // namespace server
