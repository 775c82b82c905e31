#pragma once
// The message tags shared by the client and the server (their numbers are fixed on the wire) and the
// item kinds of a shop purchase. Tags only scopes the two enumerations.
#include <cstdint>

struct Tags {
    // Prefixes name the handler: MM_ account (login scene), RM_ lobby, G_ match, P_ ping.
    enum class Message : std::uint16_t {
        P_ping = 0,
        MM_Register1 = 1,
        MM_Register2 = 2,
        MM_Login1 = 3,
        MM_Login2 = 4,
        MM_Login_Guest = 5,
        MM_ResetPass1 = 6,
        MM_ResetPass2 = 7,
        MM_ResetPass3 = 8,
        MM_ForgetUserName = 9,
        RM_ProfileDataChanged = 10,
        RM_NewGameReq = 11,
        RM_NewGameReq_PC = 12,
        RM_leaveRoomReq = 13,
        RM_RandomRoomReq = 14,
        RM_JoinRoom_Requester = 15,
        RM_JoinRoom_Players = 16,
        RM_RoomSearch = 17,
        RM_JoinRoom_Search = 18,
        RM_StartGame = 19,
        RM_LeaderBoard = 20,
        RM_ShopPurchase = 21,
        RM_AdsShown = 22,
        RM_OnlineData = 23,
        G_leaveRoom = 24,
        G_lineSelected = 25,
        G_gameEnd = 26,
        G_TimeEnd = 27,
        G_ChangeTurn = 28,
        G_Bot_PC_Turn = 29,
        G_Emoji = 30,
        G_Ready = 31,
        G_ReadyReminder = 32,
        G_Start = 33,
        RM_Rematch_PC = 34,
        RM_GiftNum = 35,
        RM_GiftArray = 36,
    };

    enum class ShopItemType : std::uint8_t {
        LLMaterial = 0,
        ProfileIcon = 1,
        ProfileFrame = 2,
        Item = 3,
    };
};

// The tag's number, for the places that take a raw ushort (message building and parsing).
constexpr std::uint16_t TagValue(Tags::Message tag) {
    return static_cast<std::uint16_t>(tag);
}
