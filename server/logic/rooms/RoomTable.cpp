/*
 * Keeps two maps in step: rooms by number, and each seated player's room number. Create makes an
 * empty room, Seat fills it and names the first player leader, and Unseat undoes both and erases
 * the room with its last player. The robot sits in the room but never enters the player map.
 */
#include "server/logic/rooms/RoomTable.h"

#include <algorithm>

#include "core/catalog/ListMenuShared.h"

namespace server {
namespace {

constexpr auto kFirstColor = static_cast<std::uint16_t>(ListMenuShared::LLMaterialTags::M002_Green);
constexpr auto kLastColor = static_cast<std::uint16_t>(ListMenuShared::LLMaterialTags::M016_Ocean);

bool ColorTaken(const ServerRoom& room, std::uint16_t color) {
    return std::any_of(room.seats.begin(), room.seats.end(),
                       [color](const RoomSeat& seat) { return seat.color == color; });
}

// Chosen colours outside the valid range are skipped, not clamped. If every colour is taken the
// first one is given again, so a seat always gets a valid colour.
std::uint16_t ChooseColor(const ServerRoom& room, const PlayerSnapshot& player) {
    for (const std::uint16_t color : player.colors) {
        if (color >= kFirstColor && color <= kLastColor && !ColorTaken(room, color)) {
            return color;
        }
    }
    for (std::uint16_t color = kFirstColor; color <= kLastColor; ++color) {
        if (!ColorTaken(room, color)) {
            return color;
        }
    }
    return kFirstColor;
}

}  // namespace

std::optional<std::uint16_t> RoomTable::FreeNumber() {
    if (!HasFreeNumber()) {
        return std::nullopt;
    }
    std::uint16_t number = lastNumber_;
    // Ends because the check above proved a gap exists. After 65535 the count wraps to 1, so 0,
    // which means no room, is never handed out.
    do {
        number = number == 65535 ? 1 : static_cast<std::uint16_t>(number + 1);
    } while (rooms_.count(number) != 0);
    lastNumber_ = number;
    return number;
}

ServerRoom* RoomTable::Create(const RoomCriteria& criteria, RoomKind kind) {
    const std::optional<std::uint16_t> number = FreeNumber();
    if (!number) {
        return nullptr;
    }
    ServerRoom& room = rooms_[*number];
    room.number = *number;
    room.criteria = criteria;
    room.kind = kind;
    return &room;
}

ServerRoom* RoomTable::Find(std::uint16_t number) {
    const auto found = rooms_.find(number);
    return found == rooms_.end() ? nullptr : &found->second;
}

const ServerRoom* RoomTable::Find(std::uint16_t number) const {
    const auto found = rooms_.find(number);
    return found == rooms_.end() ? nullptr : &found->second;
}

ServerRoom* RoomTable::RoomOf(ClientId client) {
    const auto found = roomOf_.find(client);
    return found == roomOf_.end() ? nullptr : Find(found->second);
}

const ServerRoom* RoomTable::RoomOf(ClientId client) const {
    const auto found = roomOf_.find(client);
    return found == roomOf_.end() ? nullptr : Find(found->second);
}

// The returned reference lasts only until the room's seats next change. Capacity is not checked
// here, so the caller asks IsFull first.
const RoomSeat& RoomTable::Seat(ServerRoom& room, const PlayerSnapshot& player,
                                std::optional<match::RobotLevel> robotLevel) {
    RoomSeat seat;
    seat.client = robotLevel ? kRobotPlayerNumber : player.client;
    seat.player = player;
    seat.player.client = seat.client;
    seat.color = ChooseColor(room, player);
    seat.robotLevel = robotLevel;
    if (!robotLevel) {
        // This replaces any earlier entry, so a player must have left the old room before being
        // seated in a new one.
        roomOf_[seat.client] = room.number;
        if (room.leader == 0) {
            room.leader = seat.client;
        }
    }
    room.seats.push_back(std::move(seat));
    return room.seats.back();
}

ClientId RoomTable::Unseat(ServerRoom& room, ClientId client) {
    const auto seat = std::find_if(room.seats.begin(), room.seats.end(), [client](const RoomSeat& s) {
        return s.client == client && !s.IsRobot();
    });
    if (seat == room.seats.end()) {
        return room.leader;
    }
    // Must run before the erase, since the search for the next leader starts from the leaver's
    // place. With seats A, B, C and B leading, B's leaving makes C leader.
    room.leader = room.LeaderAfter(client);
    room.seats.erase(seat);
    roomOf_.erase(client);
    if (room.leader == 0) {
        // From here the caller's room reference is dead; the returned 0 is the sign of it.
        rooms_.erase(room.number);
        return 0;
    }
    return room.leader;
}

}  // namespace server
