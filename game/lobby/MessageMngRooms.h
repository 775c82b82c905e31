#pragma once
// The lobby's message manager: builds every request the lobby sends (rooms, profile, shop,
// leaderboard, rewarded videos, online counters, gifts) on the shared protocol codecs and reads the
// replies and notices, updating User and handing each result to the screen that waits for it
// (found through engine::Registry).
//
// A reply shorter than its fields stops at the first missing one: what was stored before it stays,
// and the reader's wire::EndOfDataError leaves the handler for the network manager's error handling.
// A member already listed, or a leader no member names, fails the same way.
// Registers itself with engine::Registry when created, so the network manager routes to it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/wire/Message.h"
#include "core/net/wire/MessageWriter.h"
#include "engine/Component.h"

namespace protocol {
struct RobotMatchReply;
}
class MainRoomSceneMng;
class NotificationMng;
class Player;

class MessageMngRooms : public engine::Component {
public:
    // Sends one request: the writer, its tag and the send mode (1 reliable). DRNetwokManager's
    // SendMessage unless replaced (tests record what would go out).
    using RequestSender =
        std::function<void(wire::MessageWriter& writer, std::uint16_t tag, std::uint8_t mode)>;
    static constexpr std::uint8_t kReliable = 1;

    MessageMngRooms();

    MainRoomSceneMng* scrMainRoomsMenu = nullptr;
    NotificationMng* notificationMng = nullptr;
    RequestSender sender;

    // ---- Room requests ----
    void s_NewGameReq(std::uint8_t playersNum, std::uint16_t boardShapeIndex, std::uint8_t boardSizeIndex,
                      std::string_view password, std::uint8_t timer, std::int8_t minScore,
                      std::int8_t maxScore);
    void s_NewGameReq_PC(std::uint16_t boardShapeIndx, std::uint8_t boardSizeIndx, std::uint8_t Bot_Level,
                         std::uint8_t timer, std::int8_t minScore, std::int8_t maxScore);
    void s_Rematch_PC();
    void s_LeaveRoomReq();
    void s_RandomJoinReq();
    void s_RoomSearch(std::uint16_t roomID);
    void s_RoomSearch(std::uint16_t boardShapeIndx, std::uint16_t boardSizeIndx, std::uint8_t dimention);
    void s_RoomJoin(std::uint16_t roomID, std::string_view password);
    void s_StartGame(std::uint16_t roomID);
    // ---- Player service requests ----
    void s_ProfileDataChanged(std::uint16_t IconTagValueSelected, std::uint16_t FrameTagValueSelected,
                              const std::vector<std::uint16_t>& tempColorList);
    void s_Leaderboard();
    void s_ShopPurchase(std::uint8_t itemTypeFromTag, std::uint16_t itemValueFromTag);
    void s_AdsShown();
    void s_OnlineData();
    void s_GiftNum();
    void s_GiftArray();

    // ---- Replies and notices ----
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

    // The signed-in player as a room member, with the colour the server gave.
    static Player OwnPlayer(std::uint16_t colorInRoom);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void PrepareReferences_Once();
    template <typename Payload>
    void Send(const Payload& payload);
    void Toast(std::string_view key, float seconds, std::string_view extra = {});
    // One log line per reply read (never for the online counters).
    static void Trace(std::string_view handler, const wire::Message& message);
    // What a robot match reply (tags 12 and 34) does.
    void ReadRobotMatch(const protocol::RobotMatchReply& reply);
    MainRoomSceneMng* Lobby();
};
