/*
 * Carries match messages between the server and the game screen. The s_ methods encode a request
 * and send it; the r_ methods decode a message, log it and pass the result to GameCntrl, or to
 * EmojiCtrl for emojis. Both are looked up in the registry when needed, so a message that arrives
 * without a game screen is dropped, apart from the turn, which is kept in User. G_msgSent and
 * G_msgReceived switch the waiting flag that blocks taps in GameCntrl::click.
 */
#include "game/match/MessageMngGame.h"

#include <optional>
#include <string>
#include <vector>

#include "core/protocol/Codec.h"
#include "core/protocol/MatchMessages.h"
#include "engine/Registry.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/match/EmojiCtrl.h"
#include "game/match/GameCntrl.h"
#include "game/net/DRNetwokManager.h"
#include "game/state/User.h"

namespace {

// The tag comes from the request type itself, so the encoded data and its tag cannot get mixed up.
template <typename Request>
void Send(const Request& request) {
    wire::MessageWriter writer = protocol::Encode(request);
    DRNetwokManager::Instance().SendMessage(writer, TagValue(Request::kTag), 1);
}

// For requests that have no fields: the tag alone is the message.
template <typename Request>
void SendEmpty() {
    DRNetwokManager::Instance().SendMessageEmpty(TagValue(Request::kTag), 1);
}

}  // namespace

void MessageMngGame::OnCreate() {
    engine::Registry::Instance().Register(*this);
}

void MessageMngGame::OnDestroyed() {
    engine::Registry::Instance().Unregister(*this);
}

// Looked up on each call instead of being kept, because the game screen can come and go; callers
// must check for null.
GameCntrl* MessageMngGame::Game() const {
    return engine::Registry::Instance().Find<GameCntrl>().Get();
}

void MessageMngGame::s_leaveRoom() {
    SendEmpty<protocol::LeaveMatchRequest>();
}

void MessageMngGame::s_LineSelected(std::uint16_t lineNum) {
    Send(protocol::LineSelectedRequest{lineNum});
}

void MessageMngGame::s_TimeEnd() {
    SendEmpty<protocol::TimeEndRequest>();
}

void MessageMngGame::s_Emoji(std::uint16_t emojiNum) {
    Send(protocol::EmojiRequest{emojiNum});
}

// While the flag is set, GameCntrl::click ignores taps, so a line can't be sent twice before the
// answer comes.
void MessageMngGame::G_msgSent() {
    if (GameCntrl* game = Game()) game->isWaitingForServerMsg = true;
}

void MessageMngGame::G_msgReceived() {
    if (GameCntrl* game = Game()) game->isWaitingForServerMsg = false;
}

// A refusal replaces the current toast with an error. An accepted reply either removes the player
// directly or, if the match started without them, runs the leaving routine with an error text.
// Other statuses do nothing.
void MessageMngGame::r_leaveRoom(const wire::Message& message) {
    const auto reply = protocol::Decode<protocol::LeaveMatchReply>(message);
    engine::Log::Info(
        engine::Format("MessageMngGame: r_leaveRoom, status {0}", static_cast<int>(reply.status)));
    GameCntrl* game = Game();
    if (game == nullptr) return;
    if (reply.status == protocol::MatchStatus::Refused) {
        game->ToastMsgStop();
        game->ToastMsg(true, 3.0f, "Fail_Leave_Game");
        return;
    }
    if (reply.status != protocol::MatchStatus::Accepted) return;
    if (reply.kind == protocol::LeaveKind::Left) {
        game->G_msgLeaveRoom(reply.removedPlayerID, reply.newRoomLeaderID, true);
    } else if (reply.kind == protocol::LeaveKind::StartedWithout) {
        StartRoutine(
            game->G_msgLeaveRoomWithError(reply.removedPlayerID, reply.newRoomLeaderID, "Err_GameStarted"));
    }
}

// A refused line changes nothing but shows an error, so the turn stays as it was. An accepted one
// stores the next turn before GameCntrl sees the move, and G_msgSelectLine relies on that to tell
// whether a robot has finished its moves.
void MessageMngGame::r_LineSelected(const wire::Message& message) {
    const auto reply = protocol::Decode<protocol::LineSelectedReply>(message);
    engine::Log::Info(
        engine::Format("MessageMngGame: r_LineSelected, status {0}", static_cast<int>(reply.status)));
    GameCntrl* game = Game();
    if (reply.status == protocol::MatchStatus::Refused) {
        if (game != nullptr) game->ToastMsg(true, 3.0f, "Error");
        return;
    }
    if (reply.status != protocol::MatchStatus::Accepted) return;
    // The turn first: it holds even if showing the line goes wrong.
    User::whosTurnID = reply.whosTurnID;
    if (game != nullptr) game->G_msgSelectLine(reply.whoSelectID, reply.selectedLine, reply.selectedLands);
}

// Splits the records into three lists where the same index means the same player, so they must be
// filled together. They are moved into the routine because it may outlast this call.
void MessageMngGame::r_GameEnd(const wire::Message& message) {
    const auto notice = protocol::Decode<protocol::GameEndNotice>(message);
    std::vector<std::uint16_t> IDs;
    std::vector<std::uint8_t> scores;
    std::vector<std::uint8_t> coins;
    for (const protocol::GameEndRecord& record : notice.records) {
        IDs.push_back(record.ID);
        scores.push_back(record.experience);
        coins.push_back(record.coins);
    }
    engine::Log::Info(engine::Format("MessageMngGame: r_GameEnd, {0} players", IDs.size()));
    if (GameCntrl* game = Game()) {
        StartRoutine(game->G_msgGameEnd(std::move(IDs), std::move(scores), std::move(coins)));
    }
}

void MessageMngGame::r_TimeEnd(const wire::Message& message) {
    const auto reply = protocol::Decode<protocol::TimeEndReply>(message);
    engine::Log::Info(
        engine::Format("MessageMngGame: r_TimeEnd, status {0}", static_cast<int>(reply.status)));
    // These three refusals are shown to the player; any other status ends here without a toast.
    if (reply.status != protocol::TimeEndStatus::NotPlaying &&
        reply.status != protocol::TimeEndStatus::TooEarly &&
        reply.status != protocol::TimeEndStatus::NoTurn) {
        return;
    }
    if (GameCntrl* game = Game()) game->ToastMsg(true, 3.0f, "Error");
}

// Unlike r_LineSelected, this leaves storing the turn to G_msgChangeTurn.
void MessageMngGame::r_ChangeTurn(const wire::Message& message) {
    const auto notice = protocol::Decode<protocol::ChangeTurnNotice>(message);
    engine::Log::Info(engine::Format("MessageMngGame: r_ChangeTurn, turn of {0}", notice.whosTurnID));
    if (GameCntrl* game = Game()) game->G_msgChangeTurn(notice.whosTurnID);
}

void MessageMngGame::r_Emoji(const wire::Message& message) {
    const auto notice = protocol::Decode<protocol::EmojiNotice>(message);
    engine::Log::Info(
        engine::Format("MessageMngGame: r_Emoji, emoji {0} of {1}", notice.emojiNum, notice.ID));
    if (EmojiCtrl* emoji = engine::Registry::Instance().Find<EmojiCtrl>().Get()) {
        emoji->ShowEmoji(notice.emojiNum, notice.ID);
    }
}

// Turns the three forms of the notice into what G_msgStartGame expects: no list, one value, or one
// value per land. An unknown form starts nothing.
void MessageMngGame::r_Start(const wire::Message& message) {
    const auto notice = protocol::Decode<protocol::StartNotice>(message);
    engine::Log::Info(engine::Format("MessageMngGame: r_Start, form {0}", static_cast<int>(notice.form)));
    std::optional<std::vector<std::int8_t>> landsScore;
    switch (notice.form) {
        case protocol::StartForm::EveryLandOne:
            break;
        case protocol::StartForm::OneValue:
            // An empty list falls back to 1. That is not the same as the form without a list: a
            // single value also gives the lands their score material, while no list leaves their
            // look alone.
            landsScore =
                std::vector<std::int8_t>{notice.values.empty() ? std::int8_t{1} : notice.values.front()};
            break;
        case protocol::StartForm::ValuePerLand:
            // Passed on unchecked, since G_msgStartGame compares the number of values with the
            // number of lands.
            landsScore = notice.values;
            break;
        default:
            return;
    }
    if (GameCntrl* game = Game()) game->G_msgStartGame(landsScore);
}
