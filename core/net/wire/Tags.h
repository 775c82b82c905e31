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

// Which service answers a tag: the account messages of the login scene, the lobby's room messages,
// its player services (profile, leaderboard, shop, rewarded videos, online counters, gifts), the
// match messages, or the ping. Unknown for a number no tag has.
enum class TagFamily : std::uint8_t { Unknown, Ping, Account, Lobby, PlayerServices, Match };

constexpr TagFamily FamilyOf(Tags::Message tag) {
    using M = Tags::Message;
    switch (tag) {
        case M::P_ping:
            return TagFamily::Ping;
        case M::MM_Register1:
        case M::MM_Register2:
        case M::MM_Login1:
        case M::MM_Login2:
        case M::MM_Login_Guest:
        case M::MM_ResetPass1:
        case M::MM_ResetPass2:
        case M::MM_ResetPass3:
        case M::MM_ForgetUserName:
            return TagFamily::Account;
        case M::RM_NewGameReq:
        case M::RM_NewGameReq_PC:
        case M::RM_leaveRoomReq:
        case M::RM_RandomRoomReq:
        case M::RM_JoinRoom_Requester:
        case M::RM_JoinRoom_Players:
        case M::RM_RoomSearch:
        case M::RM_JoinRoom_Search:
        case M::RM_StartGame:
        case M::RM_Rematch_PC:
            return TagFamily::Lobby;
        case M::RM_ProfileDataChanged:
        case M::RM_LeaderBoard:
        case M::RM_ShopPurchase:
        case M::RM_AdsShown:
        case M::RM_OnlineData:
        case M::RM_GiftNum:
        case M::RM_GiftArray:
            return TagFamily::PlayerServices;
        case M::G_leaveRoom:
        case M::G_lineSelected:
        case M::G_gameEnd:
        case M::G_TimeEnd:
        case M::G_ChangeTurn:
        case M::G_Bot_PC_Turn:
        case M::G_Emoji:
        case M::G_Ready:
        case M::G_ReadyReminder:
        case M::G_Start:
            return TagFamily::Match;
    }
    return TagFamily::Unknown;
}

constexpr TagFamily FamilyOf(std::uint16_t tagValue) {
    return tagValue <= TagValue(Tags::Message::RM_GiftArray) ? FamilyOf(static_cast<Tags::Message>(tagValue))
                                                             : TagFamily::Unknown;
}
