#include "game/lobby/MessageMngRooms.h"

#include "engine/Registry.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

void MessageMngRooms::OnCreate() {
    engine::Registry::Instance().Register(*this);
}

void MessageMngRooms::OnDestroyed() {
    engine::Registry::Instance().Unregister(*this);
}

void MessageMngRooms::NotHandledYet(std::string_view handler, const wire::Message& message) {
    engine::Log::Info(engine::Format("MessageMngRooms: {0} is not handled yet (tag {1}, {2} bytes)", handler,
                                     message.Tag(), message.Payload().size()));
}

void MessageMngRooms::r_ProfileDataChanged(const wire::Message& message) {
    NotHandledYet("r_ProfileDataChanged", message);
}
void MessageMngRooms::r_NewRoomReq(const wire::Message& message) {
    NotHandledYet("r_NewRoomReq", message);
}
void MessageMngRooms::r_NewRoomReq_PC(const wire::Message& message) {
    NotHandledYet("r_NewRoomReq_PC", message);
}
void MessageMngRooms::r_LeaveRoomReq(const wire::Message& message) {
    NotHandledYet("r_LeaveRoomReq", message);
}
void MessageMngRooms::r_RandomJoinReq(const wire::Message& message) {
    NotHandledYet("r_RandomJoinReq", message);
}
void MessageMngRooms::r_JoinRoomReqer(const wire::Message& message) {
    NotHandledYet("r_JoinRoomReqer", message);
}
void MessageMngRooms::r_JoinRoomPlayers(const wire::Message& message) {
    NotHandledYet("r_JoinRoomPlayers", message);
}
void MessageMngRooms::r_RoomSearch(const wire::Message& message) {
    NotHandledYet("r_RoomSearch", message);
}
void MessageMngRooms::r_RoomJoin(const wire::Message& message) {
    NotHandledYet("r_RoomJoin", message);
}
void MessageMngRooms::r_StartGame(const wire::Message& message) {
    NotHandledYet("r_StartGame", message);
}
void MessageMngRooms::r_Leaderboard(const wire::Message& message) {
    NotHandledYet("r_Leaderboard", message);
}
void MessageMngRooms::r_ShopPurchase(const wire::Message& message) {
    NotHandledYet("r_ShopPurchase", message);
}
void MessageMngRooms::r_AdsShown(const wire::Message& message) {
    NotHandledYet("r_AdsShown", message);
}
void MessageMngRooms::r_OnlineData(const wire::Message& message) {
    (void)message;
}
void MessageMngRooms::r_Rematch_PC(const wire::Message& message) {
    NotHandledYet("r_Rematch_PC", message);
}
void MessageMngRooms::RM_GiftNum(const wire::Message& message) {
    NotHandledYet("RM_GiftNum", message);
}
void MessageMngRooms::RM_GiftArr(const wire::Message& message) {
    NotHandledYet("RM_GiftArr", message);
}
