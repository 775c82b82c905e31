/*
 * Copies a room and its seats into the structs the clients read. Nothing here sends, stores or
 * checks: the functions read their arguments as they stand, so seats, colours, leader and turn
 * order must be settled before the call.
 */
#include "server/logic/rooms/RoomMessages.h"

namespace server::room_messages {
namespace {

// The team byte of member lists; every player plays alone.
constexpr std::uint8_t kNoTeam = 0;

// The view points into the leader's seat, so it is copied into a string before it goes into a
// reply. It is empty when the leader's ID names no seat.
std::string_view LeaderName(const ServerRoom& room) {
    const RoomSeat* leader = room.Seat(room.leader);
    return leader == nullptr ? std::string_view() : std::string_view(leader->player.name);
}

}  // namespace

protocol::NewGameReply Created(const ServerRoom& room, const RoomSeat& creator, std::string_view password,
                               std::uint8_t adsPoints) {
    protocol::NewGameReply reply;
    reply.result = CreateResult::Created;
    reply.roomID = room.number;
    reply.color = creator.color;
    // The text has to come from the caller, since the room keeps only a keyed hash of it.
    reply.password = std::string(password);
    reply.boardShape = room.criteria.boardShape;
    reply.boardSize = room.criteria.boardSize;
    reply.capacity = room.criteria.capacity;
    reply.timer = room.criteria.turnSeconds;
    reply.minScore = room.criteria.values.min;
    reply.maxScore = room.criteria.values.max;
    reply.adsPoints = adsPoints;
    return reply;
}

protocol::RobotMatchReply RobotMatch(const ServerRoom& room, const RoomSeat& player, const RoomSeat& robot,
                                     std::uint8_t adsPoints) {
    protocol::RobotMatchReply reply;
    reply.result = CreateResult::Created;
    reply.roomID = room.number;
    reply.color = player.color;
    reply.boardShape = room.criteria.boardShape;
    reply.boardSize = room.criteria.boardSize;
    reply.timer = room.criteria.turnSeconds;
    reply.minScore = room.criteria.values.min;
    reply.maxScore = room.criteria.values.max;
    reply.robotID = robot.client;
    reply.robotName = robot.player.name;
    reply.robotColor = robot.color;
    // The front seat moves first, so the seats must already be in turn order and not empty. When
    // the robot opens, this is 0, the same value as robotID.
    reply.whosTurnID = room.seats.front().client;
    reply.adsPoints = adsPoints;
    return reply;
}

// Takes bare IDs and no room, because Unseat erases the room when its last player goes; the leader
// is then the 0 it returned.
protocol::LeaveRoomReply Left(LeaveStatus status, ClientId leaver, ClientId leader) {
    return protocol::LeaveRoomReply{status, leaver, leader};
}

protocol::JoinRoomRequesterNotice Joined(const ServerRoom& room, const RoomSeat& joiner) {
    protocol::JoinRoomRequesterNotice notice;
    notice.roomID = room.number;
    notice.leaderID = room.leader;
    notice.boardShape = room.criteria.boardShape;
    notice.boardSize = room.criteria.boardSize;
    notice.timer = room.criteria.turnSeconds;
    notice.minScore = room.criteria.values.min;
    notice.maxScore = room.criteria.values.max;
    notice.capacity = room.criteria.capacity;
    notice.status = static_cast<std::uint8_t>(room.kind);
    notice.color = joiner.color;
    for (const RoomSeat& member : room.seats) {
        // The joiner may already be seated, and its colour is sent apart above; with three seats
        // taken, joiner included, two members are listed.
        if (member.client == joiner.client) {
            continue;
        }
        notice.members.push_back({member.client, member.player.name, member.color, member.player.xp,
                                  member.player.icon, member.player.frame, kNoTeam});
    }
    return notice;
}

protocol::JoinRoomPlayersNotice PlayerJoined(const RoomSeat& joiner) {
    return protocol::JoinRoomPlayersNotice{joiner.client,    joiner.player.name, joiner.color,       kNoTeam,
                                           joiner.player.xp, joiner.player.icon, joiner.player.frame};
}

protocol::RoomSearchReply SearchFound(const std::vector<const ServerRoom*>& rooms) {
    protocol::RoomSearchReply reply;
    // Set even for an empty list, so the caller has to decide beforehand whether anything was
    // found.
    reply.result = SearchResult::Found;
    for (const ServerRoom* room : rooms) {
        reply.rooms.push_back({room->number, room->criteria.boardShape, room->criteria.boardSize,
                               static_cast<std::uint8_t>(room->seats.size()), room->criteria.capacity,
                               static_cast<std::uint8_t>(room->kind), std::string(LeaderName(*room)),
                               room->criteria.turnSeconds, room->criteria.values.min,
                               room->criteria.values.max});
    }
    return reply;
}

protocol::StartGameReply Started(const ServerRoom& room) {
    // Read after the start has rotated the seats, or the clients would be told the wrong first
    // player.
    return protocol::StartGameReply{StartResult::Started, room.criteria.boardShape, room.criteria.boardSize,
                                    room.seats.front().client};
}

}  // namespace server::room_messages
