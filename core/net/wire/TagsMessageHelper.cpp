#include "core/net/wire/TagsMessageHelper.h"

namespace {
using M = Tags::Message;
}  // namespace

// The values run from 0 to 36 without gaps or repeats, so a tag's position in value order equals
// its number: index 25 and value 25 both give "G_lineSelected". A gap would end that match.
TagsMessageHelper::TagsMessageHelper()
    : TagsHelperUshort({
          {"P_ping", M::P_ping},
          {"MM_Register1", M::MM_Register1},
          {"MM_Register2", M::MM_Register2},
          {"MM_Login1", M::MM_Login1},
          {"MM_Login2", M::MM_Login2},
          {"MM_Login_Guest", M::MM_Login_Guest},
          {"MM_ResetPass1", M::MM_ResetPass1},
          {"MM_ResetPass2", M::MM_ResetPass2},
          {"MM_ResetPass3", M::MM_ResetPass3},
          {"MM_ForgetUserName", M::MM_ForgetUserName},
          {"RM_ProfileDataChanged", M::RM_ProfileDataChanged},
          {"RM_NewGameReq", M::RM_NewGameReq},
          {"RM_NewGameReq_PC", M::RM_NewGameReq_PC},
          {"RM_leaveRoomReq", M::RM_leaveRoomReq},
          {"RM_RandomRoomReq", M::RM_RandomRoomReq},
          {"RM_JoinRoom_Requester", M::RM_JoinRoom_Requester},
          {"RM_JoinRoom_Players", M::RM_JoinRoom_Players},
          {"RM_RoomSearch", M::RM_RoomSearch},
          {"RM_JoinRoom_Search", M::RM_JoinRoom_Search},
          {"RM_StartGame", M::RM_StartGame},
          {"RM_LeaderBoard", M::RM_LeaderBoard},
          {"RM_ShopPurchase", M::RM_ShopPurchase},
          {"RM_AdsShown", M::RM_AdsShown},
          {"RM_OnlineData", M::RM_OnlineData},
          {"G_leaveRoom", M::G_leaveRoom},
          {"G_lineSelected", M::G_lineSelected},
          {"G_gameEnd", M::G_gameEnd},
          {"G_TimeEnd", M::G_TimeEnd},
          {"G_ChangeTurn", M::G_ChangeTurn},
          {"G_Bot_PC_Turn", M::G_Bot_PC_Turn},
          {"G_Emoji", M::G_Emoji},
          {"G_Ready", M::G_Ready},
          {"G_ReadyReminder", M::G_ReadyReminder},
          {"G_Start", M::G_Start},
          {"RM_Rematch_PC", M::RM_Rematch_PC},
          {"RM_GiftNum", M::RM_GiftNum},
          {"RM_GiftArray", M::RM_GiftArray},
      }) {}

const TagsMessageHelper& TagsMessageHelper::Instance() {
    // Built on the first call and shared by later ones; the language makes this initialisation
    // happen once even when threads race.
    static const TagsMessageHelper instance;
    return instance;
}
