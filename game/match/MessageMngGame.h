#pragma once
// The match's message manager: builds the messages the player's actions cause (leave, line,
// time end, emoji), reads the match notices the server sends and hands each to the match
// controller or the emoji display, and keeps the controller's waiting flag: set by every send,
// cleared by every message received. A reply too short for its fields throws, so the network
// manager logs it and retries it later; a status that reports failure shows a toast only.
#include <cstdint>

#include "core/net/wire/Message.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class EmojiCtrl;
class GameCntrl;

class MessageMngGame : public engine::Component {
public:
    void s_leaveRoom();
    void s_LineSelected(std::uint16_t lineNum);
    void s_TimeEnd();
    void s_Emoji(std::uint16_t emojiNum);

    // Every message sent, and every message received, while the match runs.
    void G_msgSent();
    void G_msgReceived();

    void r_leaveRoom(const wire::Message& message);
    void r_LineSelected(const wire::Message& message);
    void r_GameEnd(const wire::Message& message);
    void r_TimeEnd(const wire::Message& message);
    void r_ChangeTurn(const wire::Message& message);
    void r_Emoji(const wire::Message& message);
    void r_Start(const wire::Message& message);

protected:
    // Registers with engine::Registry, where the network manager and the match find it.
    void OnCreate() override;
    void OnDestroyed() override;

private:
    GameCntrl* Game() const;
};
