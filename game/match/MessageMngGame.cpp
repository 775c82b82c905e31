#include "game/match/MessageMngGame.h"

#include "engine/Registry.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

void MessageMngGame::OnCreate() {
    engine::Registry::Instance().Register(*this);
}

void MessageMngGame::OnDestroyed() {
    engine::Registry::Instance().Unregister(*this);
}

void MessageMngGame::NotHandledYet(std::string_view handler, const wire::Message& message) {
    engine::Log::Info(engine::Format("MessageMngGame: {0} is not handled yet (tag {1}, {2} bytes)", handler,
                                     message.Tag(), message.Payload().size()));
}

void MessageMngGame::G_msgSent() {}
void MessageMngGame::G_msgReceived() {}

void MessageMngGame::r_leaveRoom(const wire::Message& message) {
    NotHandledYet("r_leaveRoom", message);
}
void MessageMngGame::r_LineSelected(const wire::Message& message) {
    NotHandledYet("r_LineSelected", message);
}
void MessageMngGame::r_GameEnd(const wire::Message& message) {
    NotHandledYet("r_GameEnd", message);
}
void MessageMngGame::r_TimeEnd(const wire::Message& message) {
    NotHandledYet("r_TimeEnd", message);
}
void MessageMngGame::r_ChangeTurn(const wire::Message& message) {
    NotHandledYet("r_ChangeTurn", message);
}
void MessageMngGame::r_Emoji(const wire::Message& message) {
    NotHandledYet("r_Emoji", message);
}
void MessageMngGame::r_Start(const wire::Message& message) {
    NotHandledYet("r_Start", message);
}
