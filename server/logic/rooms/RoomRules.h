#pragma once
// What a room may be created with, checked against the board catalogue, and what a board above the
// player's level costs in ads points.
#include <cstdint>
#include <string_view>

#include "server/logic/rooms/ServerRoom.h"

namespace server::room_rules {

inline constexpr std::uint8_t kMinPlayers = 2;
inline constexpr std::uint8_t kMaxPlayers = 4;
// Turn times run from 15 to 60 seconds in steps of 5, as the criteria panel offers them.
inline constexpr std::uint8_t kMinTurnSeconds = 15;
inline constexpr std::uint8_t kMaxTurnSeconds = 60;
inline constexpr std::uint8_t kTurnSecondsStep = 5;
// A private room's password: the text the player typed, kept short.
inline constexpr std::size_t kMaxPasswordBytes = 32;
// The password a public room is created with.
inline constexpr std::string_view kPublicPassword = "0";

// The shape is in the catalogue (values outside it are refused, never read as the cube) and the size
// index names one of its sizes.
bool IsValidBoard(std::uint16_t shape, std::uint8_t sizeIndex);
bool IsValidTurnTime(std::uint8_t seconds);
// Board, turn time and land values; the capacity from kMinPlayers to kMaxPlayers.
bool IsValidCriteria(const RoomCriteria& criteria);
// A private room's password: 1 to kMaxPasswordBytes bytes, no control characters.
bool IsValidPrivatePassword(std::string_view password);

// Ads points a player with this much experience spends to play the shape: 0 once the player's level
// has reached the shape's, else the gap capped at 5. The shape must be valid.
std::uint8_t AdsPointsToPlay(std::uint16_t shape, std::uint32_t totalXp);

}  // namespace server::room_rules
