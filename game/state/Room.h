#pragma once
// The room the player is in (or one row of a room search). ID 0 means no room.
#include <cstdint>
#include <string>

class Room {
public:
    // No room: every number 0, no leader name, a 30-second turn and land values 1 to 1.
    Room() = default;
    // The leader comes before the timer here, unlike the field order.
    Room(std::uint16_t ID, std::uint16_t boardShapeIndx, std::uint8_t boardSizeIndx, std::uint8_t playerNum,
         std::uint8_t maxPlayersNum, std::uint8_t status, std::uint16_t leaderID, std::string leaderName,
         std::uint8_t timer, std::int8_t minLandScore, std::int8_t maxLandScore);

    // Back to no room, after the local player left it. Callers also empty User::playersList.
    void LeaveRoomMe();
    // When the leader leaves and the server names a new one.
    void UpdateLeader(std::uint16_t newLeaderID, std::string newLeaderName);

    static constexpr std::uint8_t kDefaultTimer = 30;
    static constexpr std::int8_t kDefaultLandScore = 1;

    std::uint16_t ID = 0;
    // Board shape tag value: 0 cube, 1 pyramid, 2 rhombus, 3 shed, 4 square, 5 triangle.
    std::uint16_t boardShapeIndx = 0;
    // Index into that shape's list of sizes.
    std::uint8_t boardSizeIndx = 0;
    std::uint8_t playerNum = 0;
    std::uint8_t maxPlayersNum = 0;
    // 0 public, 1 private (joined with a password), 2 versus the robot.
    std::uint8_t status = 0;
    // Seconds allowed for one turn.
    std::uint8_t timer = kDefaultTimer;
    // 0 in search results.
    std::uint16_t leaderID = 0;
    std::string leaderName;
    std::int8_t minLandScore = kDefaultLandScore;
    std::int8_t maxLandScore = kDefaultLandScore;

    friend bool operator==(const Room&, const Room&) = default;
};
