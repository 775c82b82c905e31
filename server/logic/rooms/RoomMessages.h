#pragma once
// The rooms' replies and notices, filled from the rooms as the clients read them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/protocol/LobbyMessages.h"
#include "server/logic/rooms/RoomResults.h"
#include "server/logic/rooms/ServerRoom.h"

namespace server::room_messages {

// Tag 11, to the creator: the new room, the creator's colour and ads points after paying.
protocol::NewGameReply Created(const ServerRoom& room, const RoomSeat& creator, std::string_view password,
                               std::uint8_t adsPoints);
// Tags 12 and 34, to the player of a robot room whose match is set up.
protocol::RobotMatchReply RobotMatch(const ServerRoom& room, const RoomSeat& player, const RoomSeat& robot,
                                     std::uint8_t adsPoints);
// Tag 13, to every member (the leaver included) or, refused, to the requester alone.
protocol::LeaveRoomReply Left(LeaveStatus status, ClientId leaver, ClientId leader);
// Tag 15, to the player who just took a seat: the room and everyone else in it.
protocol::JoinRoomRequesterNotice Joined(const ServerRoom& room, const RoomSeat& joiner);
// Tag 16, to the members already seated.
protocol::JoinRoomPlayersNotice PlayerJoined(const RoomSeat& joiner);
// Tag 17 with result Found: one entry per room, in the order given.
protocol::RoomSearchReply SearchFound(const std::vector<const ServerRoom*>& rooms);
// Tag 19 with result Started, to every member.
protocol::StartGameReply Started(const ServerRoom& room);

}  // namespace server::room_messages
