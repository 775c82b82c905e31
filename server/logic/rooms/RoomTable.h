#pragma once
// Every open room by number, and which room each player sits in. Numbers are handed out in turn
// from 1 to 65535, skipping those in use, so a number that was just given up is not reused at once.
// A room lives while a player sits in it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>

#include "server/logic/rooms/ServerRoom.h"

namespace server {

class RoomTable {
public:
    bool HasFreeNumber() const { return rooms_.size() < 65535; }
    // A new empty room; null when every number is in use.
    ServerRoom* Create(const RoomCriteria& criteria, RoomKind kind);
    ServerRoom* Find(std::uint16_t number);
    const ServerRoom* Find(std::uint16_t number) const;
    ServerRoom* RoomOf(ClientId client);
    const ServerRoom* RoomOf(ClientId client) const;

    // Seats a player (or, with a level, the robot) at the end of the table with a colour of its own
    // in the room: the first of its chosen colours nobody has, else the lowest free colour.
    const RoomSeat& Seat(ServerRoom& room, const PlayerSnapshot& player,
                         std::optional<match::RobotLevel> robotLevel = std::nullopt);
    // Takes the seat away and hands the lead on (ServerRoom::LeaderAfter). The room goes when no
    // player is left in it, the robot not counting. Returns the leader after that, 0 when the room
    // has gone. Nothing happens for a player who is not in the room.
    ClientId Unseat(ServerRoom& room, ClientId client);

    std::size_t Count() const { return rooms_.size(); }
    // In number order.
    const std::map<std::uint16_t, ServerRoom>& All() const { return rooms_; }

private:
    std::optional<std::uint16_t> FreeNumber();

    std::map<std::uint16_t, ServerRoom> rooms_;
    std::unordered_map<ClientId, std::uint16_t> roomOf_;
    std::uint16_t lastNumber_ = 0;
};

}  // namespace server
