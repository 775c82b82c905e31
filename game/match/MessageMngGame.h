#pragma once
// The match's message manager: reads the in-match notices (lines, turns, time ends, emojis, the
// start and the end of a match) and hears of every message sent or received while a match runs.
// Only the entry points the network manager calls are declared so far; until the match is built
// each handler logs that it is not handled yet.
#include <string_view>

#include "core/net/wire/Message.h"
#include "engine/Component.h"

class MessageMngGame : public engine::Component {
public:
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
    // Registers with engine::Registry, where the network manager finds it.
    void OnCreate() override;
    void OnDestroyed() override;

private:
    static void NotHandledYet(std::string_view handler, const wire::Message& message);
};
