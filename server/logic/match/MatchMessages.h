#pragma once
// The server's match messages, built once and sent to every player as the same bytes.
#include <cstdint>
#include <span>
#include <vector>

#include "core/net/wire/Message.h"
#include "core/protocol/MatchMessages.h"
#include "server/match/LandValues.h"
#include "server/match/Match.h"

namespace server {

// How a player left the match: of their own will or by a lost connection, or because the match
// started without them.
using protocol::LeaveKind;
using protocol::TimeEndStatus;
using GameEndRecord = protocol::GameEndRecord;

namespace match_messages {

// Tag 24 to a player who plays no match.
wire::Message LeaveRefused();
// Tag 25 to a player whose line is not taken.
wire::Message LineRefused();
// Tag 27: a time-end claim refused.
wire::Message TimeEndRefused(TimeEndStatus status);
wire::Message PlayerLeft(LeaveKind kind, std::uint16_t removedPlayerId, std::uint16_t newLeaderId);
wire::Message LineSelected(const match::LineTaken& line);
wire::Message GameEnd(std::span<const GameEndRecord> records);
wire::Message ChangeTurn(std::uint16_t whosTurnId);
wire::Message Emoji(std::uint16_t emoji, std::uint16_t senderId);
wire::Message Start(const match::StartValues& values);

}  // namespace match_messages
}  // namespace server
