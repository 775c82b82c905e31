#include "game/match/MessageMngGame.h"

#include <optional>
#include <string>
#include <vector>

#include "core/net/wire/MessageReader.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"
#include "engine/Registry.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/match/EmojiCtrl.h"
#include "game/match/GameCntrl.h"
#include "game/net/DRNetwokManager.h"
#include "game/state/User.h"

namespace {

void SendEmpty(Tags::Message tag) {
    DRNetwokManager::Instance().SendMessageEmpty(TagValue(tag), 1);
}

void SendUShort(Tags::Message tag, std::uint16_t value) {
    wire::MessageWriter writer;
    writer.WriteUShort(value);
    DRNetwokManager::Instance().SendMessage(writer, TagValue(tag), 1);
}

}  // namespace

void MessageMngGame::OnCreate() {
    engine::Registry::Instance().Register(*this);
}

void MessageMngGame::OnDestroyed() {
    engine::Registry::Instance().Unregister(*this);
}

GameCntrl* MessageMngGame::Game() const {
    return engine::Registry::Instance().Find<GameCntrl>().Get();
}

void MessageMngGame::s_leaveRoom() {
    SendEmpty(Tags::Message::G_leaveRoom);
}

void MessageMngGame::s_LineSelected(std::uint16_t lineNum) {
    SendUShort(Tags::Message::G_lineSelected, lineNum);
}

void MessageMngGame::s_TimeEnd() {
    SendEmpty(Tags::Message::G_TimeEnd);
}

void MessageMngGame::s_Emoji(std::uint16_t emojiNum) {
    SendUShort(Tags::Message::G_Emoji, emojiNum);
}

void MessageMngGame::G_msgSent() {
    if (GameCntrl* game = Game()) game->isWaitingForServerMsg = true;
}

void MessageMngGame::G_msgReceived() {
    if (GameCntrl* game = Game()) game->isWaitingForServerMsg = false;
}

void MessageMngGame::r_leaveRoom(const wire::Message& message) {
    wire::MessageReader reader = message.GetReader();
    const std::uint8_t status = reader.ReadByte();
    engine::Log::Info(engine::Format("MessageMngGame: r_leaveRoom, status {0}", status));
    GameCntrl* game = Game();
    if (status == 0) {
        if (game != nullptr) {
            game->ToastMsgStop();
            game->ToastMsg(true, 3.0f, "Fail_Leave_Game");
        }
        return;
    }
    if (status != 1) return;
    const std::uint8_t kind = reader.ReadByte();
    const std::uint16_t removedPlayerID = reader.ReadUShort();
    const std::uint16_t newRoomLeaderID = reader.ReadUShort();
    if (game == nullptr) return;
    if (kind == 0) {
        game->G_msgLeaveRoom(removedPlayerID, newRoomLeaderID, true);
    } else if (kind == 1) {
        StartRoutine(game->G_msgLeaveRoomWithError(removedPlayerID, newRoomLeaderID, "Err_GameStarted"));
    }
}

void MessageMngGame::r_LineSelected(const wire::Message& message) {
    wire::MessageReader reader = message.GetReader();
    const std::uint8_t status = reader.ReadByte();
    engine::Log::Info(engine::Format("MessageMngGame: r_LineSelected, status {0}", status));
    GameCntrl* game = Game();
    if (status == 0) {
        if (game != nullptr) game->ToastMsg(true, 3.0f, "Error");
        return;
    }
    if (status != 1) return;
    const std::uint16_t whoSelectID = reader.ReadUShort();
    const std::uint16_t nextTurnID = reader.ReadUShort();
    const std::uint16_t selectedLine = reader.ReadUShort();
    const std::vector<std::uint16_t> selectedLands = reader.ReadUShortArray();
    User::whosTurnID = nextTurnID;
    if (game != nullptr) game->G_msgSelectLine(whoSelectID, selectedLine, selectedLands);
}

void MessageMngGame::r_GameEnd(const wire::Message& message) {
    wire::MessageReader reader = message.GetReader();
    std::vector<std::uint16_t> IDs;
    std::vector<std::uint8_t> scores;
    std::vector<std::uint8_t> coins;
    while (reader.Position() < reader.Length()) {
        IDs.push_back(reader.ReadUShort());
        scores.push_back(reader.ReadByte());
        coins.push_back(reader.ReadByte());
    }
    engine::Log::Info(engine::Format("MessageMngGame: r_GameEnd, {0} players", IDs.size()));
    if (GameCntrl* game = Game())
        StartRoutine(game->G_msgGameEnd(std::move(IDs), std::move(scores), std::move(coins)));
}

void MessageMngGame::r_TimeEnd(const wire::Message& message) {
    wire::MessageReader reader = message.GetReader();
    const std::uint8_t status = reader.ReadByte();
    engine::Log::Info(engine::Format("MessageMngGame: r_TimeEnd, status {0}", status));
    if (status > 2) return;
    if (GameCntrl* game = Game()) game->ToastMsg(true, 3.0f, "Error");
}

void MessageMngGame::r_ChangeTurn(const wire::Message& message) {
    wire::MessageReader reader = message.GetReader();
    const std::uint16_t whosTurnID = reader.ReadUShort();
    engine::Log::Info(engine::Format("MessageMngGame: r_ChangeTurn, turn of {0}", whosTurnID));
    if (GameCntrl* game = Game()) game->G_msgChangeTurn(whosTurnID);
}

void MessageMngGame::r_Emoji(const wire::Message& message) {
    wire::MessageReader reader = message.GetReader();
    const std::uint16_t emojiNum = reader.ReadUShort();
    const std::uint16_t playerID = reader.ReadUShort();
    engine::Log::Info(engine::Format("MessageMngGame: r_Emoji, emoji {0} of {1}", emojiNum, playerID));
    if (EmojiCtrl* emoji = engine::Registry::Instance().Find<EmojiCtrl>().Get())
        emoji->ShowEmoji(emojiNum, playerID);
}

void MessageMngGame::r_Start(const wire::Message& message) {
    wire::MessageReader reader = message.GetReader();
    const std::uint8_t form = reader.ReadByte();
    engine::Log::Info(engine::Format("MessageMngGame: r_Start, form {0}", form));
    std::optional<std::vector<std::int8_t>> landsScore;
    if (form == 1) {
        landsScore = std::vector<std::int8_t>{reader.ReadSByte()};
    } else if (form == 2) {
        landsScore = reader.ReadSByteArray();
    } else if (form != 0) {
        return;
    }
    if (GameCntrl* game = Game()) game->G_msgStartGame(landsScore);
}
