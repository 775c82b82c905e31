#include "server/logic/rooms/RoomMessages.h"

namespace server::room_messages {
namespace {

// The team byte of member lists; every player plays alone.
constexpr std::uint8_t kNoTeam = 0;

std::string_view LeaderName(const ServerRoom& room) {
    const RoomSeat* leader = room.Seat(room.leader);
    return leader == nullptr ? std::string_view() : std::string_view(leader->player.name);
}

}  // namespace

wire::MessageWriter Created(const ServerRoom& room, const RoomSeat& creator, std::string_view password,
                            std::uint8_t adsPoints) {
    wire::MessageWriter writer;
    writer.WriteByte(ResultByte(CreateResult::Created));
    writer.WriteUShort(room.number);
    writer.WriteUShort(creator.color);
    writer.WriteString(password);
    writer.WriteUShort(room.criteria.boardShape);
    writer.WriteByte(room.criteria.boardSize);
    writer.WriteByte(room.criteria.capacity);
    writer.WriteByte(room.criteria.turnSeconds);
    writer.WriteSByte(room.criteria.values.min);
    writer.WriteSByte(room.criteria.values.max);
    writer.WriteByte(adsPoints);
    return writer;
}

wire::MessageWriter RobotMatch(const ServerRoom& room, const RoomSeat& player, const RoomSeat& robot,
                               std::uint8_t adsPoints) {
    wire::MessageWriter writer;
    writer.WriteByte(ResultByte(CreateResult::Created));
    writer.WriteUShort(room.number);
    writer.WriteUShort(player.color);
    writer.WriteUShort(room.criteria.boardShape);
    writer.WriteByte(room.criteria.boardSize);
    writer.WriteByte(room.criteria.turnSeconds);
    writer.WriteSByte(room.criteria.values.min);
    writer.WriteSByte(room.criteria.values.max);
    writer.WriteUShort(robot.client);
    writer.WriteString(robot.player.name);
    writer.WriteUShort(robot.color);
    writer.WriteUShort(room.seats.front().client);
    writer.WriteByte(adsPoints);
    return writer;
}

wire::MessageWriter Left(LeaveStatus status, ClientId leaver, ClientId leader) {
    wire::MessageWriter writer;
    writer.WriteByte(ResultByte(status));
    writer.WriteUShort(leaver);
    writer.WriteUShort(leader);
    return writer;
}

wire::MessageWriter Joined(const ServerRoom& room, const RoomSeat& joiner) {
    wire::MessageWriter writer;
    writer.WriteUShort(room.number);
    writer.WriteUShort(room.leader);
    writer.WriteUShort(room.criteria.boardShape);
    writer.WriteByte(room.criteria.boardSize);
    writer.WriteByte(room.criteria.turnSeconds);
    writer.WriteSByte(room.criteria.values.min);
    writer.WriteSByte(room.criteria.values.max);
    writer.WriteByte(room.criteria.capacity);
    writer.WriteByte(static_cast<std::uint8_t>(room.kind));
    writer.WriteUShort(joiner.color);
    for (const RoomSeat& member : room.seats) {
        if (member.client == joiner.client) {
            continue;
        }
        writer.WriteUShort(member.client);
        writer.WriteString(member.player.name);
        writer.WriteUShort(member.color);
        writer.WriteUInt(member.player.xp);
        writer.WriteUShort(member.player.icon);
        writer.WriteUShort(member.player.frame);
        writer.WriteByte(kNoTeam);
    }
    return writer;
}

wire::MessageWriter PlayerJoined(const RoomSeat& joiner) {
    wire::MessageWriter writer;
    writer.WriteUShort(joiner.client);
    writer.WriteString(joiner.player.name);
    writer.WriteUShort(joiner.color);
    writer.WriteByte(kNoTeam);
    writer.WriteUInt(joiner.player.xp);
    writer.WriteUShort(joiner.player.icon);
    writer.WriteUShort(joiner.player.frame);
    return writer;
}

wire::MessageWriter SearchFound(const std::vector<const ServerRoom*>& rooms) {
    wire::MessageWriter writer;
    writer.WriteByte(ResultByte(SearchResult::Found));
    for (const ServerRoom* room : rooms) {
        writer.WriteUShort(room->number);
        writer.WriteUShort(room->criteria.boardShape);
        writer.WriteByte(room->criteria.boardSize);
        writer.WriteByte(static_cast<std::uint8_t>(room->seats.size()));
        writer.WriteByte(room->criteria.capacity);
        writer.WriteByte(static_cast<std::uint8_t>(room->kind));
        writer.WriteString(LeaderName(*room));
        writer.WriteByte(room->criteria.turnSeconds);
        writer.WriteSByte(room->criteria.values.min);
        writer.WriteSByte(room->criteria.values.max);
    }
    return writer;
}

wire::MessageWriter Started(const ServerRoom& room) {
    wire::MessageWriter writer;
    writer.WriteByte(ResultByte(StartResult::Started));
    writer.WriteUShort(room.criteria.boardShape);
    writer.WriteByte(room.criteria.boardSize);
    writer.WriteUShort(room.seats.front().client);
    return writer;
}

}  // namespace server::room_messages
