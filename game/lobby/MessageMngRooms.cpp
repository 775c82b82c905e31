/*
 * Turns lobby actions into protocol messages and applies the server's answers to the shared User
 * state. A request fills a payload and passes through Send to the replaceable sender; nothing
 * waits for the answer, which comes in later as a separate message to an r_ or RM_ handler. A
 * handler decodes the message, stores what it must in User, and only then calls the screen,
 * because several screen calls carry few or no arguments and leave the data in User. Screens are
 * looked up when needed and may be absent: the call is then skipped, but the User changes stay.
 * Refusals become a toast or an error call to the lobby.
 */
#include "game/lobby/MessageMngRooms.h"

#include "core/protocol/LobbyMessages.h"
#include "core/protocol/PlayerServiceMessages.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/lobby/LobbyServices.h"
#include "game/lobby/MRS_RoomMainJoined.h"
#include "game/lobby/MRS_RoomSearchListJoin.h"
#include "game/lobby/MainRoomSceneMng.h"
#include "game/net/DRNetwokManager.h"
#include "game/profile/MRS_Leaderboard.h"
#include "game/profile/MRS_ProfilePnl.h"
#include "game/profile/MRS_Shop.h"
#include "game/shell/NotificationMng.h"
#include "game/state/PlayerPictures.h"
#include "game/state/ServerDates.h"
#include "game/state/User.h"

namespace {

// Prefixes the log lines and is also handed to ReadServerDate to name the caller.
constexpr const char* kOwner = "MessageMngRooms";

void LogInfo(const std::string& text) {
    engine::Log::Info(std::string(kOwner) + ": " + text);
}

// Turns icon and frame tag values into pictures through the current PlayerPictures, so room
// members, leaderboard entries and the own player are all built the same way. The name is taken by
// value and moved on into the Player.
Player Member(std::uint16_t ID, std::string name, std::uint16_t color, std::uint32_t totalXP,
              std::uint16_t icon, std::uint16_t frame) {
    const PlayerPictures& pictures = PlayerPictures::Current();
    return Player(ID, std::move(name), color, totalXP, pictures.IconPicture(icon),
                  pictures.FramePicture(frame));
}

}  // namespace

MessageMngRooms::MessageMngRooms()
    : sender([](wire::MessageWriter& writer, std::uint16_t tag, std::uint8_t mode) {
          // The network manager is looked up on each send, not when this component is constructed,
          // so constructing it does not touch the manager.
          DRNetwokManager::Instance().SendMessage(writer, tag, mode);
      }) {}

void MessageMngRooms::OnCreate() {
    engine::Registry::Instance().Register(*this);
    PrepareReferences_Once();
}

// Undoes the registration made in OnCreate, so that the registry does not keep an entry for a
// destroyed component.
void MessageMngRooms::OnDestroyed() {
    engine::Registry::Instance().Unregister(*this);
}

void MessageMngRooms::PrepareReferences_Once() {
    // A manager that was already set is kept. If none is found the pointer stays null, and Toast
    // and r_RoomJoin check for that.
    if (notificationMng == nullptr) notificationMng = lobby::FindService<NotificationMng>(GetEngine());
}

// Looks the lobby up on first use and keeps the pointer. While no lobby is registered it returns
// null and searches again on the next call, so callers must test the result.
MainRoomSceneMng* MessageMngRooms::Lobby() {
    if (scrMainRoomsMenu == nullptr) scrMainRoomsMenu = lobby::FindRegistered<MainRoomSceneMng>();
    return scrMainRoomsMenu;
}

// Handlers call this before decoding, so a message that then fails to decode has still left its
// name, tag and size in the log. The contents are not written.
void MessageMngRooms::Trace(std::string_view handler, const wire::Message& message) {
    LogInfo(engine::Format("{0} (tag {1}, {2} bytes)", handler, message.Tag(), message.Payload().size()));
}

// Does nothing without a notification manager. Note the order: the key comes first here, but the
// seconds come first in Toast_Initiate.
void MessageMngRooms::Toast(std::string_view key, float seconds, std::string_view extra) {
    if (notificationMng != nullptr) notificationMng->Toast_Initiate(seconds, key, extra, true);
}

// Builds the entry from User as it is at the time of the call. It is a separate Player value, so a
// later change to User's name, XP, icon or frame does not reach an entry already in the list.
Player MessageMngRooms::OwnPlayer(std::uint16_t colorInRoom) {
    return Member(DRNetwokManager::Instance().DRClientID(), User::name, colorInRoom,
                  User::xp_lv.currentTotalXP, User::iconTagValueSelected, User::frameTagValueSelected);
}

// The tag comes from the payload's own type, so a body cannot go out under another request's tag.
// The template is defined in this source file, which works because its callers are here too.
template <typename Payload>
void MessageMngRooms::Send(const Payload& payload) {
    // The writer needs a name because the sender takes it by non-const reference and could not
    // bind to a temporary.
    wire::MessageWriter writer = protocol::Encode(payload);
    sender(writer, TagValue(Payload::kTag), kReliable);
}

// ---- Room requests ----

void MessageMngRooms::s_NewGameReq(std::uint8_t playersNum, std::uint16_t boardShapeIndex,
                                   std::uint8_t boardSizeIndex, std::string_view password, std::uint8_t timer,
                                   std::int8_t minScore, std::int8_t maxScore) {
    Send(protocol::NewGameRequest{playersNum, boardShapeIndex, boardSizeIndex, std::string(password), timer,
                                  minScore, maxScore});
}

void MessageMngRooms::s_NewGameReq_PC(std::uint16_t boardShapeIndx, std::uint8_t boardSizeIndx,
                                      std::uint8_t Bot_Level, std::uint8_t timer, std::int8_t minScore,
                                      std::int8_t maxScore) {
    // Kept for s_Rematch_PC, which takes no level and sends this one. It is stored on sending, not
    // on the reply: after a game asked for with level 2, a rematch asks for level 2 again.
    User::gameBotLevel = Bot_Level;
    Send(protocol::NewGamePcRequest{boardShapeIndx, boardSizeIndx, Bot_Level, timer, minScore, maxScore});
}

void MessageMngRooms::s_Rematch_PC() {
    Send(protocol::RematchPcRequest{User::gameBotLevel});
}

void MessageMngRooms::s_LeaveRoomReq() {
    // Only asks: the room and player list in User stay as they are, and r_LeaveRoomReq passes the
    // outcome to the joined-room screen.
    Send(protocol::LeaveRoomRequest{});
}

void MessageMngRooms::s_RandomJoinReq() {
    Send(protocol::RandomRoomRequest{});
}

void MessageMngRooms::s_RoomSearch(std::uint16_t roomID) {
    protocol::RoomSearchRequest request;
    // Both searches share one request type, and the form says which fields count. Here only roomID
    // is filled in; the board fields keep their defaults.
    request.form = protocol::SearchForm::ByNumber;
    request.roomID = roomID;
    Send(request);
}

void MessageMngRooms::s_RoomSearch(std::uint16_t boardShapeIndx, std::uint16_t boardSizeIndx,
                                   std::uint8_t dimention) {
    protocol::RoomSearchRequest request;
    request.form = protocol::SearchForm::ByBoard;
    request.boardShapeIndx = boardShapeIndx;
    // The cast checks nothing, so the caller must pass a number that SearchDimension defines.
    request.dimention = static_cast<protocol::SearchDimension>(dimention);
    request.boardSizeIndx = boardSizeIndx;
    Send(request);
}

void MessageMngRooms::s_RoomJoin(std::uint16_t roomID, std::string_view password) {
    Send(protocol::JoinRoomRequest{roomID, std::string(password)});
}

void MessageMngRooms::s_StartGame(std::uint16_t roomID) {
    Send(protocol::StartGameRequest{roomID});
}

// ---- Player service requests ----

void MessageMngRooms::s_ProfileDataChanged(std::uint16_t IconTagValueSelected,
                                           std::uint16_t FrameTagValueSelected,
                                           const std::vector<std::uint16_t>& tempColorList) {
    Send(protocol::ProfileDataChangedRequest{IconTagValueSelected, FrameTagValueSelected, tempColorList});
}

void MessageMngRooms::s_Leaderboard() {
    Send(protocol::LeaderBoardRequest{});
}

void MessageMngRooms::s_ShopPurchase(std::uint8_t itemTypeFromTag, std::uint16_t itemValueFromTag) {
    // The item type is cast unchecked, so it must be a valid ShopItemType number. No coins are
    // taken here; r_ShopPurchase stores the new balance once the server confirms.
    Send(protocol::ShopPurchaseRequest{static_cast<Tags::ShopItemType>(itemTypeFromTag), itemValueFromTag});
}

void MessageMngRooms::s_AdsShown() {
    // Adds no coins itself. The new balance arrives in r_AdsShown.
    Send(protocol::AdsShownRequest{});
}

void MessageMngRooms::s_OnlineData() {
    Send(protocol::OnlineDataRequest{});
}

void MessageMngRooms::s_GiftNum() {
    Send(protocol::GiftNumRequest{});
}

void MessageMngRooms::s_GiftArray() {
    Send(protocol::GiftArrayRequest{});
}

// ---- Room replies ----

void MessageMngRooms::r_NewRoomReq(const wire::Message& message) {
    Trace("r_NewRoomReq", message);
    wire::MessageReader reader = message.GetReader();
    protocol::NewGameReply reply;
    // Only the result is read at first, so a refusal is reported without needing the room fields.
    // For a created room, Decode then starts again from the message and reads everything, the
    // result included.
    reply.result = protocol::ReadEnum<protocol::CreateResult>(reader);
    if (reply.result != protocol::CreateResult::Created) {
        if (MainRoomSceneMng* lobby = Lobby())
            lobby->RC_ErrorCreatingNewRoom(static_cast<std::uint8_t>(reply.result));
        return;
    }
    reply = protocol::Decode<protocol::NewGameReply>(message);
    User::adsPoints = reply.adsPoints;
    const std::uint16_t me = DRNetwokManager::Instance().DRClientID();
    // The creator is the only player, hence a count of 1, and also the leader. The status comes
    // from the password: "0" gives 0, any other text such as "1234" gives 1.
    User::room =
        Room(reply.roomID, reply.boardShape, reply.boardSize, 1, reply.capacity,
             reply.password == "0" ? 0 : 1, me, User::name, reply.timer, reply.minScore, reply.maxScore);
    // The list is emptied before the own player is added, since an entry left from an earlier room
    // could have the same ID and a member already listed is refused.
    User::playersList.Clear();
    User::playersList.Add(OwnPlayer(reply.color));
    if (auto* joined = lobby::FindRegistered<MRS_RoomMainJoined>())
        joined->CreateNewRoomHelperAfterUpdatingRoomAndPlayersList();
}

void MessageMngRooms::r_NewRoomReq_PC(const wire::Message& message) {
    Trace("r_NewRoomReq_PC", message);
    ReadRobotMatch(protocol::Decode<protocol::NewGamePcReply>(message));
}

// Shared by the first robot game and the rematch, whose replies differ only in type here. There is
// no waiting room: on success it fills User with a complete two-player match and starts it at
// once. On refusal User is left untouched and the lobby gets the result code.
void MessageMngRooms::ReadRobotMatch(const protocol::RobotMatchReply& reply) {
    if (reply.result != protocol::CreateResult::Created) {
        if (MainRoomSceneMng* lobby = Lobby())
            lobby->RC_ErrorCreatingNewRoom(static_cast<std::uint8_t>(reply.result));
        return;
    }
    User::whosTurnID = reply.whosTurnID;
    User::adsPoints = reply.adsPoints;
    User::playersList.Clear();
    User::playersList.Add(OwnPlayer(reply.color));
    const PlayerPictures& pictures = PlayerPictures::Current();
    // The robot has no profile of its own: its XP is 0, its icon is chosen by its name and its
    // frame is the one for tag value 0.
    User::playersList.Add(Player(reply.robotID, reply.robotName, reply.robotColor, 0,
                                 pictures.RobotIconPicture(reply.robotName), pictures.FramePicture(0)));
    const std::uint16_t me = DRNetwokManager::Instance().DRClientID();
    // The three 2s are the player count, the capacity and the status. The room is full from the
    // start, with the own player as leader.
    User::room = Room(reply.roomID, reply.boardShape, reply.boardSize, 2, 2, 2, me, User::name, reply.timer,
                      reply.minScore, reply.maxScore);
    if (auto* joined = lobby::FindRegistered<MRS_RoomMainJoined>())
        joined->MsgStartGame(reply.boardShape, reply.boardSize);
}

void MessageMngRooms::r_Rematch_PC(const wire::Message& message) {
    Trace("r_Rematch_PC", message);
    ReadRobotMatch(protocol::Decode<protocol::RematchPcReply>(message));
}

// Changes nothing in User itself. The status, the removed player and the new leader all go to the
// joined-room screen, and without that screen the reply has no effect.
void MessageMngRooms::r_LeaveRoomReq(const wire::Message& message) {
    Trace("r_LeaveRoomReq", message);
    const auto reply = protocol::Decode<protocol::LeaveRoomReply>(message);
    if (auto* joined = lobby::FindRegistered<MRS_RoomMainJoined>()) {
        joined->MsgLeaveRoom(static_cast<std::uint8_t>(reply.status), reply.removedPlayerID,
                             reply.newRoomLeaderID);
    }
}

// Reports only the result code to the lobby. It fills in no room; the room data for a player who
// gets a seat is read by r_JoinRoomReqer.
void MessageMngRooms::r_RandomJoinReq(const wire::Message& message) {
    Trace("r_RandomJoinReq", message);
    const auto reply = protocol::Decode<protocol::RandomRoomReply>(message);
    if (MainRoomSceneMng* lobby = Lobby())
        lobby->MsgRandomRoomJoinError(static_cast<std::uint8_t>(reply.result));
}

// Rebuilds the whole room for the player who has just joined: the others from the notice, then the
// own player, then the Room, and last the screen that shows them.
void MessageMngRooms::r_JoinRoomReqer(const wire::Message& message) {
    Trace("r_JoinRoomReqer", message);
    const auto notice = protocol::Decode<protocol::JoinRoomRequesterNotice>(message);
    User::playersList.Clear();
    for (const protocol::RoomMember& member : notice.members) {
        Player& added = User::playersList.Add(Member(member.ID, member.name, member.color, member.totalXP,
                                                     member.iconTagValue, member.frameTagValue));
        // Add returns the entry in the list, so the team is set on the listed player and not on a
        // copy.
        added.teamID = member.teamID;
    }
    // The notice gives the own colour apart from the members, so the own player is added here.
    // This must come before the Room is built, because its player count is the list's size: two
    // members in the notice give 3.
    User::playersList.Add(OwnPlayer(notice.color));
    // The notice names the leader only by ID, so the name is looked up in the list, which must be
    // filled by now.
    const std::string leaderName = User::playersList.At(notice.leaderID).name;
    User::room = Room(notice.roomID, notice.boardShape, notice.boardSize,
                      static_cast<std::uint8_t>(User::playersList.size()), notice.capacity, notice.status,
                      notice.leaderID, leaderName, notice.timer, notice.minScore, notice.maxScore);
    if (auto* joined = lobby::FindRegistered<MRS_RoomMainJoined>())
        joined->CreateNewRoomHelperAfterUpdatingRoomAndPlayersList();
}

// Handles another player entering the room: the list grows by one and is not cleared. The player
// is added before the screen is told, because MsgPlayerJoinRoom gets no arguments.
void MessageMngRooms::r_JoinRoomPlayers(const wire::Message& message) {
    Trace("r_JoinRoomPlayers", message);
    const auto notice = protocol::Decode<protocol::JoinRoomPlayersNotice>(message);
    User::playersList.Add(Member(notice.ID, notice.name, notice.color, notice.totalXP, notice.iconTagValue,
                                 notice.frameTagValue));
    if (auto* joined = lobby::FindRegistered<MRS_RoomMainJoined>()) joined->MsgPlayerJoinRoom();
}

void MessageMngRooms::r_RoomSearch(const wire::Message& message) {
    Trace("r_RoomSearch", message);
    const auto reply = protocol::Decode<protocol::RoomSearchReply>(message);
    if (reply.result == protocol::SearchResult::Failed) {
        Toast("Fail_Search_Game", 3.0f);
        return;
    }
    // Any result other than Failed or Found ends here without a message.
    if (reply.result != protocol::SearchResult::Found) return;
    std::vector<Room> rooms;
    rooms.reserve(reply.rooms.size());
    for (const protocol::RoomListing& listing : reply.rooms) {
        // The 0 stands in the leader ID's place, as only the leader's name is taken from the
        // listing. Do not look up a player by the leader ID of these rooms.
        rooms.emplace_back(listing.roomID, listing.boardShape, listing.boardSize, listing.playerNum,
                           listing.capacity, listing.status, 0, listing.leaderName, listing.timer,
                           listing.minScore, listing.maxScore);
    }
    if (auto* list = lobby::FindRegistered<MRS_RoomSearchListJoin>()) list->RL_InitializeRoomListPnl(rooms);
}

// Deals with failed joins only, each shown as a toast; a result without its own case gets the
// general error text. A successful join is handled by r_JoinRoomReqer.
void MessageMngRooms::r_RoomJoin(const wire::Message& message) {
    Trace("r_RoomJoin", message);
    const auto reply = protocol::Decode<protocol::JoinRoomReply>(message);
    switch (reply.result) {
        case protocol::JoinFailure::NoSeat:
            Toast("Fail_Join_GameStart", 3.0f);
            break;
        case protocol::JoinFailure::WrongPassword:
            Toast("Wrong_Pass", 3.0f);
            break;
        case protocol::JoinFailure::NoRoom:
            Toast("No_Games_Found", 3.0f);
            break;
        default:
            Toast("Error", 3.0f);
            break;
    }
    // Runs after every case, so the waiting display is switched off whatever the reason for the
    // failure.
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(false, false, 0.7f, "empty");
}

void MessageMngRooms::r_StartGame(const wire::Message& message) {
    Trace("r_StartGame", message);
    const auto reply = protocol::Decode<protocol::StartGameReply>(message);
    if (reply.result == protocol::StartResult::Refused) {
        Toast("Fail_Start_Game", 3.0f);
        return;
    }
    if (reply.result != protocol::StartResult::Started) return;
    // Stored before the screen starts the game, since MsgStartGame is given only the board's shape
    // and size.
    User::whosTurnID = reply.whosTurnID;
    if (auto* joined = lobby::FindRegistered<MRS_RoomMainJoined>())
        joined->MsgStartGame(reply.boardShape, reply.boardSize);
}

// ---- Player service replies ----

void MessageMngRooms::r_ProfileDataChanged(const wire::Message& message) {
    Trace("r_ProfileDataChanged", message);
    const auto reply = protocol::Decode<protocol::ProfileDataChangedReply>(message);
    // The reply's values replace the selection whatever the status says, so User follows the
    // server even if it did not accept the change. The status goes only to the profile panel.
    User::iconTagValueSelected = reply.iconTagValueSelected;
    User::frameTagValueSelected = reply.frameTagValueSelected;
    User::selectedColor = reply.selectedColor;
    if (MainRoomSceneMng* lobby = Lobby()) lobby->UpdateMainHeaderData();
    if (auto* profile = lobby::FindRegistered<MRS_ProfilePnl>())
        profile->P_MsgApplyProfileChanges(static_cast<std::uint8_t>(reply.status));
}

void MessageMngRooms::r_Leaderboard(const wire::Message& message) {
    Trace("r_Leaderboard", message);
    const auto reply = protocol::Decode<protocol::LeaderBoardReply>(message);
    std::vector<Player> players;
    players.reserve(reply.players.size());
    for (const protocol::LeaderboardEntry& entry : reply.players) {
        // The entry's marker takes the place of the player ID, so these players should not be
        // matched with room members by ID.
        players.push_back(Member(entry.marker, entry.name, entry.color, entry.totalXP, entry.iconTagValue,
                                 entry.frameTagValue));
    }
    // Gives the date a value before ReadServerDate is asked to fill it from the reply's text.
    ServerTimePoint date = std::chrono::system_clock::now();
    ReadServerDate(reply.dateTime, date, kOwner);
    LogInfo(engine::Format("r_Leaderboard: players count = {0}", players.size()));
    if (auto* leaderboard = lobby::FindRegistered<MRS_Leaderboard>())
        leaderboard->LB_msgTopTen(date, players, reply.leaderboardGiftsPrev, reply.leaderboardGiftsCurr);
}

void MessageMngRooms::r_ShopPurchase(const wire::Message& message) {
    Trace("r_ShopPurchase", message);
    const auto reply = protocol::Decode<protocol::ShopPurchaseReply>(message);
    switch (reply.result) {
        case protocol::PurchaseResult::Failed:
        case protocol::PurchaseResult::NoCoins:
            Toast("No_Coins", 3.0f);
            break;
        case protocol::PurchaseResult::Owned:
            Toast("Item_Owned", 3.0f);
            break;
        case protocol::PurchaseResult::Bought:
            // The balance and the owned items are replaced by the server's values, not added to.
            // They are set before the header and the shop are refreshed, so that both can show the
            // new state.
            User::coins = reply.coins;
            User::colorsListPay = reply.colorsListPay;
            User::iconsValueListPayed = reply.iconsValueListPayed;
            User::framesValueListPayed = reply.framesValueListPayed;
            if (MainRoomSceneMng* lobby = Lobby()) lobby->UpdateMainHeaderData();
            if (auto* shop = lobby::FindRegistered<MRS_Shop>()) shop->MsgShopPurchaseCompleted();
            break;
        case protocol::PurchaseResult::Error:
            Toast("Error", 3.0f);
            break;
        default:
            break;
    }
}

void MessageMngRooms::r_AdsShown(const wire::Message& message) {
    Trace("r_AdsShown", message);
    const auto reply = protocol::Decode<protocol::AdsShownReply>(message);
    if (reply.result == protocol::AdsResult::NotCredited) {
        // The date is stored even though no coins were given, and before the lobby is told of the
        // failure.
        ReadServerDate(reply.lastAdsShown, User::lastAdsShown, kOwner);
        if (MainRoomSceneMng* lobby = Lobby()) lobby->Ads_MsgFail();
        return;
    }
    if (reply.result != protocol::AdsResult::Credited) return;
    // The old balance must be saved before the next line overwrites it; the gain shown to the
    // player is the difference.
    const std::uint32_t oldCoins = User::coins;
    User::coins = reply.coins;
    ReadServerDate(reply.lastAdsShown, User::lastAdsShown, kOwner);
    User::adsPoints = reply.adsPoints;
    if (MainRoomSceneMng* lobby = Lobby()) {
        // Both balances are widened to signed 64 bits before subtracting. From 100 to 150 gives
        // 50, and from 150 to 100 gives -50, where 32-bit unsigned arithmetic would wrap to
        // 4294967246.
        lobby->AdsFinish_msg(static_cast<std::int64_t>(reply.coins) - static_cast<std::int64_t>(oldCoins));
    }
}

void MessageMngRooms::r_OnlineData(const wire::Message& message) {
    const auto reply = protocol::Decode<protocol::OnlineDataReply>(message);
    // The counters are passed straight on and not kept in User, so without a lobby they are
    // dropped.
    if (MainRoomSceneMng* lobby = Lobby()) lobby->OD_msgOnlineData(reply.playersOnline, reply.roomsOnline);
}

void MessageMngRooms::RM_GiftNum(const wire::Message& message) {
    Trace("RM_GiftNum", message);
    const auto reply = protocol::Decode<protocol::GiftNumReply>(message);
    // Having no gifts is a normal answer, so the lobby is not called.
    if (reply.GiftsNum == 0) return;
    if (MainRoomSceneMng* lobby = Lobby()) lobby->GiftNum(reply.GiftsNum);
}

void MessageMngRooms::RM_GiftArr(const wire::Message& message) {
    Trace("RM_GiftArr", message);
    const auto reply = protocol::Decode<protocol::GiftArrayReply>(message);
    if (reply.result == protocol::GiftsResult::Error) {
        Toast("Error", 2.0f);
        return;
    }
    if (reply.result != protocol::GiftsResult::Collected) return;
    // The reply carries totals, not gains, so XP and coins are replaced and not summed. Both are
    // set before the lobby receives the gift lists.
    User::xp_lv.UpdateCurrentLevelXP(reply.totalXP);
    User::coins = reply.coins;
    if (MainRoomSceneMng* lobby = Lobby()) lobby->GiftArr(reply.gFrom, reply.gType, reply.gKeyQuan);
}
