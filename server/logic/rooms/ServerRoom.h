#pragma once
// One room as the server keeps it: its number, the criteria it was created with, its seats in join
// order around the table, its leader and whether its match is on.
// RoomService owns every room; a match reads its room through the MatchStarter calls.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/logic/LogicContext.h"
#include "server/logic/rooms/RoomPassword.h"
#include "server/match/LandValues.h"
#include "server/match/RobotLevel.h"
#include "server/net/ServerLogic.h"

namespace server {

// The room status byte the clients read: public, private (joined with a password), versus the robot.
enum class RoomKind : std::uint8_t { Public = 0, Private = 1, Robot = 2 };

enum class RoomState : std::uint8_t { Waiting, Playing };

struct RoomCriteria {
    std::uint16_t boardShape = 0;  // board shape tag value
    std::uint8_t boardSize = 0;    // index into the shape's sizes
    std::uint8_t capacity = 2;     // 2 to 4 players
    std::uint8_t turnSeconds = 30;
    match::LandValueRange values{1, 1};
};

struct RoomSeat {
    // The player's client ID, or the robot's player number (kRobotPlayerNumber).
    ClientId client = 0;
    // Name, account, XP and profile as they were when the player took the seat, freshened at each
    // start; for the robot its name ("Beginner_PC", ...), XP 0, icon and frame 0.
    PlayerSnapshot player;
    std::uint16_t color = 0;  // the colour tag value the room gave this seat
    std::optional<match::RobotLevel> robotLevel;

    bool IsRobot() const { return robotLevel.has_value(); }
};

// The robot's player number: client IDs start at 1, so 0 never names a connection.
inline constexpr ClientId kRobotPlayerNumber = 0;

struct ServerRoom {
    std::uint16_t number = 0;  // 1 to 65535; 0 means no room on the wire
    RoomCriteria criteria;
    RoomKind kind = RoomKind::Public;
    RoomPassword password;  // private rooms only
    // In turn order: the first seat moves first. Each start rotates the seats so that a drawn seat
    // comes first; the order around the table (and so the leader hand-over) stays join order.
    std::vector<RoomSeat> seats;
    ClientId leader = 0;
    RoomState state = RoomState::Waiting;

    const RoomSeat* Seat(ClientId client) const {
        for (const RoomSeat& seat : seats) {
            if (seat.client == client) {
                return &seat;
            }
        }
        return nullptr;
    }
    bool IsFull() const { return seats.size() >= criteria.capacity; }
    // The leader once that player has gone: the same unless it was the leader, else the next player
    // in seat order after it (the robot never leads); 0 when no player is left.
    ClientId LeaderAfter(ClientId leaving) const {
        if (leader != leaving) {
            return leader;
        }
        std::size_t at = 0;
        while (at < seats.size() && seats[at].client != leaving) {
            ++at;
        }
        for (std::size_t step = 1; step <= seats.size(); ++step) {
            const RoomSeat& next = seats[(at + step) % seats.size()];
            if (next.client != leaving && !next.IsRobot()) {
                return next.client;
            }
        }
        return 0;
    }
};

}  // namespace server
