/*
 * Turns the outcomes of a match into wire messages: each function fills one protocol structure and
 * has it encoded. Nothing is kept between calls, so a caller can build a message once and send it
 * to several players.
 */
#include "server/logic/match/MatchMessages.h"

#include "core/protocol/Codec.h"

namespace server::match_messages {

wire::Message LeaveRefused() {
    // Only the status is set; the other fields keep the defaults of the reply structure.
    return protocol::MakeMessage(protocol::LeaveMatchReply{.status = protocol::MatchStatus::Refused});
}

wire::Message LineRefused() {
    return protocol::MakeMessage(protocol::LineSelectedReply{.status = protocol::MatchStatus::Refused});
}

wire::Message TimeEndRefused(TimeEndStatus status) {
    return protocol::MakeMessage(protocol::TimeEndReply{status});
}

wire::Message PlayerLeft(LeaveKind kind, std::uint16_t removedPlayerId, std::uint16_t newLeaderId) {
    return protocol::MakeMessage(
        protocol::LeaveMatchReply{protocol::MatchStatus::Accepted, kind, removedPlayerId, newLeaderId});
}

wire::Message LineSelected(const match::LineTaken& line) {
    return protocol::MakeMessage(protocol::LineSelectedReply{protocol::MatchStatus::Accepted,
                                                             line.whoSelectId, line.nextTurnId,
                                                             line.selectedLine, line.selectedLands});
}

wire::Message GameEnd(std::span<const GameEndRecord> records) {
    // The records are copied into the notice, so the span only has to last for this call.
    return protocol::MakeMessage(protocol::GameEndNotice{{records.begin(), records.end()}});
}

wire::Message ChangeTurn(std::uint16_t whosTurnId) {
    return protocol::MakeMessage(protocol::ChangeTurnNotice{whosTurnId});
}

wire::Message Emoji(std::uint16_t emoji, std::uint16_t senderId) {
    return protocol::MakeMessage(protocol::EmojiNotice{emoji, senderId});
}

wire::Message Start(const match::StartValues& values) {
    // The form is cast by its number, so both enumerations must keep the same values for the same
    // forms; reordering one alone would send a wrong form.
    return protocol::MakeMessage(
        protocol::StartNotice{static_cast<protocol::StartForm>(values.form), values.values});
}

}  // namespace server::match_messages
