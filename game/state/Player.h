#pragma once
// One member of a room, or one leaderboard row. The two picture fields hold the pictures themselves
// (looked up from the tag values when the record is built, see PlayerPictures), not tag values.
#include <cstdint>
#include <string>

#include "engine/ui/SpriteHandle.h"

class Player {
public:
    static constexpr std::uint16_t kDefaultColorInRoom = 2;

    Player(std::uint16_t ID, std::string name, std::uint16_t colorInRoom, std::uint32_t totalXP,
           engine::SpriteHandle iconTagValueSelected, engine::SpriteHandle frameTagValueSelected);

    // The connection number at the server; for the local player the client's own number.
    std::uint16_t ID = 0;
    // For the robot: the robot's name.
    std::string name;
    // The level shown is derived from it.
    std::uint32_t totalXP = 0;
    engine::SpriteHandle iconTagValueSelected;
    engine::SpriteHandle frameTagValueSelected;
    // Colour tag value the server assigned to this player for the room.
    std::uint16_t colorInRoom = kDefaultColorInRoom;
    // Lands score in the current match.
    std::int16_t scoreInRoom = 0;
    // Experience and coins gained in the last match.
    std::uint16_t gameEndScore = 0;
    std::uint8_t gameEndCoins = 0;
    // Team number as the join list sends it.
    std::uint8_t teamID = 0;

    friend bool operator==(const Player&, const Player&) = default;
};
