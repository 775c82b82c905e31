#pragma once
// The lobby's message manager: reads the lobby's replies and notices (rooms, profile, shop,
// leaderboard, gifts, online counters). Only the entry points the network manager routes to are
// declared so far; until the lobby is built each of them logs that it is not handled yet.
#include <cstdint>
#include <string_view>

#include "core/net/wire/Message.h"
#include "engine/Component.h"

class MessageMngRooms : public engine::Component {
public:
    void r_ProfileDataChanged(const wire::Message& message);
    void r_NewRoomReq(const wire::Message& message);
    void r_NewRoomReq_PC(const wire::Message& message);
    void r_LeaveRoomReq(const wire::Message& message);
    void r_RandomJoinReq(const wire::Message& message);
    void r_JoinRoomReqer(const wire::Message& message);
    void r_JoinRoomPlayers(const wire::Message& message);
    void r_RoomSearch(const wire::Message& message);
    void r_RoomJoin(const wire::Message& message);
    void r_StartGame(const wire::Message& message);
    void r_Leaderboard(const wire::Message& message);
    void r_ShopPurchase(const wire::Message& message);
    void r_AdsShown(const wire::Message& message);
    // Arrives every few seconds: never logged.
    void r_OnlineData(const wire::Message& message);
    void r_Rematch_PC(const wire::Message& message);
    void RM_GiftNum(const wire::Message& message);
    void RM_GiftArr(const wire::Message& message);

protected:
    // Registers with engine::Registry, where the network manager finds it.
    void OnCreate() override;
    void OnDestroyed() override;

private:
    static void NotHandledYet(std::string_view handler, const wire::Message& message);
};
