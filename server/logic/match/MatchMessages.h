#pragma once
// The server's match messages, built once and sent to every player as the same bytes.
#include <cstdint>
#include <span>
#include <vector>

#include "core/net/wire/Message.h"
#include "core/net/wire/Tags.h"
#include "server/match/LandValues.h"
#include "server/match/Match.h"

namespace server {

// Status bytes of the answers to the players' match requests.
namespace match_status {
constexpr std::uint8_t kRefused = 0;
constexpr std::uint8_t kAccepted = 1;
// Time-end claims: 0 from someone who plays no match, 1 while the turn's time is not up yet, 2
// while no turn is running (before the start, after the end).
constexpr std::uint8_t kTimeEndNotPlaying = 0;
constexpr std::uint8_t kTimeEndTooEarly = 1;
constexpr std::uint8_t kTimeEndNoTurn = 2;
}  // namespace match_status

// How a player left the match: of their own will or by a lost connection, or because the match
// started without them.
enum class LeaveKind : std::uint8_t { Left = 0, StartedWithout = 1 };

struct GameEndRecord {
    std::uint16_t playerId = 0;
    std::uint8_t experience = 0;
    std::uint8_t coins = 0;
};

namespace match_messages {

wire::Message Status(Tags::Message tag, std::uint8_t status);
wire::Message PlayerLeft(LeaveKind kind, std::uint16_t removedPlayerId, std::uint16_t newLeaderId);
wire::Message LineSelected(const match::LineTaken& line);
wire::Message GameEnd(std::span<const GameEndRecord> records);
wire::Message ChangeTurn(std::uint16_t whosTurnId);
wire::Message Emoji(std::uint16_t emoji, std::uint16_t senderId);
wire::Message Start(const match::StartValues& values);

}  // namespace match_messages
}  // namespace server
