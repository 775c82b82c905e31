/*
 * Tests the lobby's side of the protocol in both directions. Outgoing, a test calls one of the s_
 * methods and decodes what the fixture's sender recorded. Incoming, it fills a reply, encodes it
 * with MakeMessage and hands it to the matching handler as if it came from the server, then checks
 * User, the room, the panels and the toasts. Several tests feed a row of replies into the same
 * open lobby, so they clear the toast, popup or record where an earlier reply could pass for the
 * current one.
 */
#include <string>

#include "core/catalog/BoardLevelManager.h"
#include "core/net/wire/EndOfDataError.h"
#include "core/protocol/LobbyMessages.h"
#include "core/protocol/PlayerServiceMessages.h"
#include "game/lobby/GiftCtrl.h"
#include "game/lobby/RoomCardCtrl.h"
#include "game/state/PlayerMap.h"
#include "game/state/PlayerPictures.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace {

using namespace protocol;

class LobbyMessages : public LobbyFixture {
protected:
    template <typename Payload>
    Payload Sent() {
        // The tag comes from the payload type, so asking for a type finds the latest request with
        // its tag and decodes it with the matching codec. With no such request it throws instead
        // of decoding null.
        const SentRequest* request = LastSent(TagValue(Payload::kTag));
        if (request == nullptr) throw std::runtime_error("no such request");
        return Decode<Payload>(request->message);
    }
    // Members differ in id and name alone. The fixed values include team 1, which the join test
    // reads back.
    static RoomMember Member(std::uint16_t id, const std::string& name) {
        return RoomMember{id, name, 3, 300, 1, 2, 1};
    }
};

TEST_F(LobbyMessages, RequestsCarryTheirFieldsOnTheSharedCodecs) {
    OpenReturningLobby();
    MessageMngRooms& rooms = Messages();
    rooms.s_NewGameReq(3, 4, 1, "0", 45, -2, 3);
    EXPECT_EQ(Sent<NewGameRequest>(), (NewGameRequest{3, 4, 1, "0", 45, -2, 3}));
    rooms.s_NewGameReq_PC(5, 2, 1, 20, 1, 1);
    EXPECT_EQ(Sent<NewGamePcRequest>(), (NewGamePcRequest{5, 2, 1, 20, 1, 1}));
    // Asking for a robot match also stores the robot's level, and the rematch request, which takes
    // no argument, sends that stored level.
    EXPECT_EQ(User::gameBotLevel, 1);
    rooms.s_Rematch_PC();
    EXPECT_EQ(Sent<RematchPcRequest>().gameBotLevel, 1);
    // The any-shape and any-size choices travel as the largest values of their fields: 65535 in 16
    // bits and 255 in 8 bits. The third argument, 3, arrives as the solid dimension.
    rooms.s_RoomSearch(BoardLevelManager::ShapeAllSearch, BoardLevelManager::SizeAllSearchIndx, 3);
    const RoomSearchRequest anyBoard = Sent<RoomSearchRequest>();
    EXPECT_EQ(anyBoard.form, SearchForm::ByBoard);
    EXPECT_EQ(anyBoard.boardShapeIndx, 65535);
    EXPECT_EQ(anyBoard.boardSizeIndx, 255);
    EXPECT_EQ(anyBoard.dimention, SearchDimension::Solid);
    // The overload with one argument searches for a room by its number instead of by board.
    rooms.s_RoomSearch(812);
    EXPECT_EQ(Sent<RoomSearchRequest>().form, SearchForm::ByNumber);
    EXPECT_EQ(Sent<RoomSearchRequest>().roomID, 812);
    rooms.s_RoomJoin(812, "0");
    EXPECT_EQ(Sent<JoinRoomRequest>(), (JoinRoomRequest{812, "0"}));
    rooms.s_StartGame(812);
    EXPECT_EQ(Sent<StartGameRequest>().roomID, 812);
    rooms.s_ProfileDataChanged(3, 4, {5, 6, 7, 8});
    EXPECT_EQ(Sent<ProfileDataChangedRequest>(), (ProfileDataChangedRequest{3, 4, {5, 6, 7, 8}}));
    // The item type goes in as a plain number; 2 has to arrive as a profile frame.
    rooms.s_ShopPurchase(2, 9);
    EXPECT_EQ(Sent<ShopPurchaseRequest>(), (ShopPurchaseRequest{Tags::ShopItemType::ProfileFrame, 9}));
    // These requests have no fields, so the tag is the whole message and the payload has to be
    // empty. The default branch below handles 36.
    for (const std::uint16_t tag : {13, 14, 20, 22, 23, 35, 36}) {
        SCOPED_TRACE(tag);
        // Cleared for each tag, so the size check also catches a method that sends two requests.
        sent.clear();
        switch (tag) {
            case 13:
                rooms.s_LeaveRoomReq();
                break;
            case 14:
                rooms.s_RandomJoinReq();
                break;
            case 20:
                rooms.s_Leaderboard();
                break;
            case 22:
                rooms.s_AdsShown();
                break;
            case 23:
                rooms.s_OnlineData();
                break;
            case 35:
                rooms.s_GiftNum();
                break;
            default:
                rooms.s_GiftArray();
                break;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].tag, tag);
        EXPECT_TRUE(sent[0].message.Payload().empty());
    }
}

TEST_F(LobbyMessages, ACreatedRoomIsPublicOnlyForThePasswordZero) {
    OpenReturningLobby();
    User::name = "Host";
    struct Row {
        const char* password;
        std::uint8_t status;
    };
    // The password is compared as text: "00" is not "0" and makes the room private, though both
    // are zero as numbers.
    for (const Row row : {Row{"0", 0}, Row{"00", 1}, Row{"1234", 1}}) {
        SCOPED_TRACE(row.password);
        NewGameReply reply;
        reply.result = CreateResult::Created;
        reply.roomID = 41;
        reply.color = 5;
        reply.password = row.password;
        reply.boardShape = 4;
        reply.boardSize = 1;
        reply.capacity = 3;
        reply.timer = 25;
        reply.minScore = -2;
        reply.maxScore = 3;
        reply.adsPoints = 7;
        Messages().r_NewRoomReq(MakeMessage(reply));
        // The creator is the one player in the room and leads it under id 0, with the name taken
        // from User and not from the reply.
        EXPECT_EQ(User::room, Room(41, 4, 1, 1, 3, row.status, 0, "Host", 25, -2, 3));
        EXPECT_EQ(User::adsPoints, 7);
        // The three rooms are created one after another without leaving, so a size of 1 also shows
        // that the list starts over with each room.
        ASSERT_EQ(User::playersList.size(), 1u);
        EXPECT_EQ(User::playersList.At(0).colorInRoom, 5);
        EXPECT_TRUE(Joined().RoomMainJoined_Pnl->ActiveSelf());
    }
}

TEST_F(LobbyMessages, CreationErrorsGoToTheLobbyByCode) {
    OpenReturningLobby();
    struct Row {
        CreateResult result;
        bool popup;
    };
    for (const Row row : {Row{CreateResult::NotEnoughAdsPoints, true}, Row{CreateResult::Failed, false},
                          Row{CreateResult::AlreadyInRoom, false}}) {
        SCOPED_TRACE(static_cast<int>(row.result));
        // What the previous code showed is cleared first, so the popup and toast checks speak for
        // this code alone.
        ClosePopup();
        Notifications().Toast_Stop();
        NewGameReply reply;
        reply.result = row.result;
        Messages().r_NewRoomReq(MakeMessage(reply));
        EXPECT_EQ(PopupShown(), row.popup);
        EXPECT_EQ(ToastShown(), !row.popup);
        // No room may be set up from a failed reply; id 0 means that the player is in none.
        EXPECT_EQ(User::room.ID, 0);
        NewGamePcReply robot;
        robot.result = row.result;
        Messages().r_NewRoomReq_PC(MakeMessage(robot));
        EXPECT_EQ(User::room.ID, 0);
    }
}

TEST_F(LobbyMessages, ARobotMatchSeatsTwoWithTheRobotsFixedFrameAndNoExperience) {
    OpenReturningLobby();
    User::name = "Me";
    // A first match and a rematch arrive under different tags with the same fields, and have to
    // leave the same state behind.
    for (const bool rematch : {false, true}) {
        SCOPED_TRACE(rematch);
        RobotMatchReply reply;
        reply.result = CreateResult::Created;
        reply.roomID = 90;
        reply.color = 2;
        reply.boardShape = 1;
        reply.boardSize = 1;
        reply.timer = 15;
        reply.minScore = 1;
        reply.maxScore = 3;
        reply.robotID = 3001;
        reply.robotName = "Expert_PC";
        reply.robotColor = 6;
        reply.whosTurnID = 3001;
        reply.adsPoints = 2;
        if (rematch) {
            RematchPcReply again;
            // Assigns just the shared base part, so one prepared reply serves both message types.
            static_cast<RobotMatchReply&>(again) = reply;
            Messages().r_Rematch_PC(MakeMessage(again));
        } else {
            NewGamePcReply first;
            static_cast<RobotMatchReply&>(first) = reply;
            Messages().r_NewRoomReq_PC(MakeMessage(first));
        }
        ASSERT_EQ(User::playersList.size(), 2u);
        const Player& robot = User::playersList.At(3001);
        // The reply carries neither experience nor frame for the robot, so these are filled in
        // here: 0 experience, frame 0, and an icon found by the robot's name.
        EXPECT_EQ(robot.totalXP, 0u);
        EXPECT_EQ(robot.frameTagValueSelected, PlayerPictures::Current().FramePicture(0));
        EXPECT_EQ(robot.iconTagValueSelected, PlayerPictures::Current().RobotIconPicture("Expert_PC"));
        // Status 2 marks the robot match. Both the number of players and the capacity are 2, and
        // the player leads under id 0.
        EXPECT_EQ(User::room, Room(90, 1, 1, 2, 2, 2, 0, "Me", 15, 1, 3));
        EXPECT_EQ(User::whosTurnID, 3001);
        // The scene of the match follows from the board: shape 1 with size 1 is the pyramid with
        // 100 in its name.
        EXPECT_EQ(ScenesManager::next_Current_SceneTag,
                  static_cast<std::uint8_t>(ScenesManager::SceneTags::PyramideBoard_100));
        // Registers the lobby's message manager again, so the second pass starts from the same
        // registration whatever the first reply did to it.
        DRNetwokManager::Instance().SetMessageMng(nullptr, &Messages(), nullptr);
    }
}

TEST_F(LobbyMessages, AJoinListsTheMembersThenThePlayerAndAJoinWithNoMembersLeavesThePlayerAlone) {
    OpenReturningLobby();
    User::name = "Me";
    JoinRoomRequesterNotice notice;
    notice.roomID = 12;
    // Id 0 is the player, so a room without other members still has a leader that can be found in
    // the list.
    notice.leaderID = 0;
    notice.boardShape = 5;
    notice.boardSize = 2;
    notice.timer = 40;
    notice.minScore = -1;
    notice.maxScore = 2;
    notice.capacity = 4;
    notice.status = 1;
    notice.color = 4;
    Messages().r_JoinRoomReqer(MakeMessage(notice));
    EXPECT_EQ(User::room.playerNum, 1);
    EXPECT_EQ(User::playersList.size(), 1u);

    // The same notice goes out again with two members. The list is built anew: two members and the
    // player make 3, not 4.
    notice.leaderID = 7;
    notice.members = {Member(7, "Leader"), Member(8, "Second")};
    Messages().r_JoinRoomReqer(MakeMessage(notice));
    ASSERT_EQ(User::playersList.size(), 3u);
    // The player count of 3 and the name of the leader are not in the notice; they come from the
    // members, the name through leader id 7.
    EXPECT_EQ(User::room, Room(12, 5, 2, 3, 4, 1, 7, "Leader", 40, -1, 2));
    EXPECT_EQ(User::playersList.begin()->name, "Leader");
    EXPECT_EQ(User::playersList.At(8).teamID, 1);
    // The player is stored under id 0 with the color the notice gives, after the members, so the
    // leader stays first in the list.
    EXPECT_EQ(User::playersList.At(0).colorInRoom, 4);
    EXPECT_EQ(TextOf(*Joined().roomCardCtrl->host_txt), "Leader");

    // A newcomer is added to the list that is already there, and the welcome sound plays for this
    // one and for none of the players listed before.
    JoinRoomPlayersNotice newcomer{20, "Late", 5, 9, 35, 0, 0};
    Messages().r_JoinRoomPlayers(MakeMessage(newcomer));
    EXPECT_EQ(User::playersList.At(20).teamID, 0);
    EXPECT_EQ(User::playersList.At(20).totalXP, 35u);
    EXPECT_EQ(H().Platform().FakeAudio().PlayCount("Welcome"), 1);
}

TEST_F(LobbyMessages, AMemberAlreadyListedOrAnUnknownLeaderFailsTheReading) {
    OpenReturningLobby();
    JoinRoomRequesterNotice twice;
    twice.roomID = 3;
    twice.leaderID = 7;
    twice.capacity = 4;
    // Two members with the same id: the second one can't be added, and the error leaves the
    // handler instead of being swallowed.
    twice.members = {Member(7, "A"), Member(7, "B")};
    EXPECT_THROW(Messages().r_JoinRoomReqer(MakeMessage(twice)), PlayerMapError);
    JoinRoomRequesterNotice noLeader = twice;
    noLeader.members = {Member(7, "A")};
    // Id 99 belongs to no member, so looking up the leader's name fails after the members have
    // been read.
    noLeader.leaderID = 99;
    EXPECT_THROW(Messages().r_JoinRoomReqer(MakeMessage(noLeader)), PlayerMapError);
    // Depends on the joins above: id 7 is still listed from them, so adding it again fails.
    EXPECT_THROW(Messages().r_JoinRoomPlayers(MakeMessage(JoinRoomPlayersNotice{7, "A", 2, 0, 0, 0, 0})),
                 PlayerMapError);
    // The tag is right but the payload is empty, so reading the first field already runs past the
    // end.
    const wire::Message cut = wire::Message::CreateEmpty(TagValue(Tags::Message::RM_JoinRoom_Requester));
    EXPECT_THROW(Messages().r_JoinRoomReqer(cut), wire::EndOfDataError);
}

TEST_F(LobbyMessages, JoinFailuresShowTheirKeyAndHideTheWaitingIndicator) {
    OpenReturningLobby();
    struct Row {
        JoinFailure result;
        const char* key;
    };
    // The last row is a code outside the enum, which has to end in the same general error.
    const Row rows[] = {{JoinFailure::NoSeat, "Fail_Join_GameStart"},
                        {JoinFailure::WrongPassword, "Wrong_Pass"},
                        {JoinFailure::NoRoom, "No_Games_Found"},
                        {JoinFailure::Error, "Error"},
                        {static_cast<JoinFailure>(9), "Error"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // Shown again before each reply, since the check below means nothing unless the indicator
        // was up.
        Notifications().WaitingUI_SetActive(true, true, 0.7f, "empty");
        Messages().r_RoomJoin(MakeMessage(JoinRoomReply{row.result}));
        EXPECT_EQ(ToastKey(), row.key);
        EXPECT_FALSE(WaitingShown());
    }
}

TEST_F(LobbyMessages, SearchLeaveRandomAndStartRepliesReachTheirPanels) {
    OpenReturningLobby();
    RoomSearchReply found;
    found.result = SearchResult::Found;
    found.rooms = {RoomListing{5, 0, 1, 1, 2, 0, "Salem", 20, -1, 2}};
    Messages().r_RoomSearch(MakeMessage(found));
    ASSERT_EQ(List().RLJ_RoomsList.size(), 1u);
    // A listing has no leader id, so the room gets 0 in that place, just before the host's name.
    EXPECT_EQ(List().RLJ_RoomsList[0], Room(5, 0, 1, 1, 2, 0, 0, "Salem", 20, -1, 2));
    Messages().r_RoomSearch(MakeMessage(RoomSearchReply{SearchResult::Failed, {}}));
    EXPECT_EQ(ToastKey(), "Fail_Search_Game");
    // Stopped first, because the reply with the unknown result 4 must show no toast and the last
    // one could still be up.
    Notifications().Toast_Stop();
    Messages().r_RoomSearch(MakeMessage(RoomSearchReply{static_cast<SearchResult>(4), {}}));
    EXPECT_FALSE(ToastShown());
    // Finding rooms but listing none counts as a search without a result, and gets its own toast.
    Messages().r_RoomSearch(MakeMessage(RoomSearchReply{SearchResult::Found, {}}));
    EXPECT_EQ(ToastKey(), "No_Games_Found");

    Messages().r_RandomJoinReq(MakeMessage(RandomRoomReply{RandomJoinFailure::AllFull}));
    EXPECT_EQ(ToastKey(), "All_Game_Full");
    Messages().r_RandomJoinReq(MakeMessage(RandomRoomReply{RandomJoinFailure::Failed}));
    EXPECT_EQ(ToastKey(), "Fail_Join_Game");

    // Set by hand, as if a request were under way. A refusal has to clear it, or the room's panel
    // would go on waiting for a reply.
    Joined().isWaitingForServerMsg = true;
    Messages().r_LeaveRoomReq(MakeMessage(LeaveRoomReply{LeaveStatus::Refused, 0, 0}));
    EXPECT_EQ(ToastKey(), "Fail_Leave_Game");
    EXPECT_FALSE(Joined().isWaitingForServerMsg);

    Messages().r_StartGame(MakeMessage(StartGameReply{StartResult::Refused, 0, 0, 0}));
    EXPECT_EQ(ToastKey(), "Fail_Start_Game");
    // Shape 4 with size 0 leads to the square board with 9 in its name, and the last value, 33, is
    // the player whose turn it is.
    Messages().r_StartGame(MakeMessage(StartGameReply{StartResult::Started, 4, 0, 33}));
    EXPECT_EQ(User::whosTurnID, 33);
    EXPECT_EQ(ScenesManager::next_Current_SceneTag,
              static_cast<std::uint8_t>(ScenesManager::SceneTags::SquareBoard_9));
}

TEST_F(LobbyMessages, PlayerServiceRepliesUpdateThePlayer) {
    OpenReturningLobby();
    // A profile reply applies the server's values whatever its status.
    Messages().r_ProfileDataChanged(
        MakeMessage(ProfileDataChangedReply{ProfileStatus::Refused, 3, 4, {9, 8, 7, 6}}));
    EXPECT_EQ(User::iconTagValueSelected, 3);
    EXPECT_EQ(User::frameTagValueSelected, 4);
    EXPECT_EQ(User::selectedColor, (std::vector<std::uint16_t>{9, 8, 7, 6}));

    // A leaderboard with no entries still reads.
    LeaderBoardReply board;
    board.dateTime = "2026-12-20 10:00:00";
    board.leaderboardGiftsPrev = {500, 300};
    board.leaderboardGiftsCurr = {600};
    Messages().r_Leaderboard(MakeMessage(board));
    // The log line is what shows that the empty board was read through to its end without an
    // error.
    EXPECT_TRUE(H().Log().Contains("r_Leaderboard: players count = 0"));

    struct Shop {
        PurchaseResult result;
        const char* toast;
    };
    // Failed and NoCoins share one toast; the other two refusals have their own.
    for (const Shop shop :
         {Shop{PurchaseResult::Failed, "No_Coins"}, Shop{PurchaseResult::NoCoins, "No_Coins"},
          Shop{PurchaseResult::Owned, "Item_Owned"}, Shop{PurchaseResult::Error, "Error"}}) {
        SCOPED_TRACE(shop.toast);
        ShopPurchaseReply reply;
        reply.result = shop.result;
        Messages().r_ShopPurchase(MakeMessage(reply));
        EXPECT_EQ(ToastKey(), shop.toast);
    }
    // The coins in the reply are the new total, and its lists replace the player's: colors come
    // from the first one and frames from the last.
    ShopPurchaseReply bought{PurchaseResult::Bought, 4200, {0, 9}, {0, 3}, {0, 4}};
    Messages().r_ShopPurchase(MakeMessage(bought));
    EXPECT_EQ(User::coins, 4200u);
    EXPECT_EQ(User::colorsListPay, (std::vector<std::uint16_t>{0, 9}));
    EXPECT_EQ(User::framesValueListPayed, (std::vector<std::uint16_t>{0, 4}));

    Messages().r_OnlineData(MakeMessage(OnlineDataReply{17, 4}));
    EXPECT_NE(TextOf(*Lobby().M_txtOnlinePlayers).find(":17"), std::string::npos);
}

TEST_F(LobbyMessages, RewardedVideoRepliesCreditOrRefuse) {
    OpenReturningLobby();
    User::coins = 100;
    // The reply brings the new total and not the gain, so the animation shows the difference: 160
    // - 100 = 60.
    Messages().r_AdsShown(MakeMessage(AdsShownReply{AdsResult::Credited, 160, "2026-12-24 09:30:00", 4}));
    EXPECT_EQ(User::coins, 160u);
    EXPECT_EQ(User::adsPoints, 4);
    EXPECT_EQ(User::lastAdsShown, *ParseServerDate("2026-12-24 09:30:00"));
    EXPECT_EQ(TextOf(*Lobby().adsAnim_txtCoins), "60");
    EXPECT_EQ(TextOf(*Lobby().adsPoints_txt), "4/10");

    // A refusal has 0 coins in its reply, which must not overwrite the 160. Its time is still
    // taken over, so the wait for the next video counts from it.
    Messages().r_AdsShown(MakeMessage(AdsShownReply{AdsResult::NotCredited, 0, "2026-12-24 11:00:00", 0}));
    EXPECT_EQ(PopupKey(), "Ads_Error");
    EXPECT_EQ(User::coins, 160u);
    EXPECT_EQ(User::lastAdsShown, *ParseServerDate("2026-12-24 11:00:00"));
}

TEST_F(LobbyMessages, GiftRepliesCountAndCollect) {
    OpenReturningLobby();
    GiftCtrl& gifts = Find<GiftCtrl>();
    Messages().RM_GiftNum(MakeMessage(GiftNumReply{0}));
    // The gift controller sits on the button's own object, so its count switches the button there:
    // 0 gifts disable it, 2 enable it.
    EXPECT_FALSE(gifts.Object().GetComponent<engine::Button>()->interactable);
    Messages().RM_GiftNum(MakeMessage(GiftNumReply{2}));
    EXPECT_TRUE(gifts.Object().GetComponent<engine::Button>()->interactable);

    Messages().RM_GiftArr(MakeMessage(GiftArrayReply{GiftsResult::Error, 0, 0, {}, {}, {}}));
    EXPECT_EQ(ToastKey(), "Error");
    // Names, kinds and amounts are parallel lists: the first gift is Login_2 of kind 0 with 50,
    // the second Top_1 of kind 1 with 20. The 500 and 900 are the player's new totals of
    // experience and coins.
    Messages().RM_GiftArr(MakeMessage(
        GiftArrayReply{GiftsResult::Collected, 500, 900, {"Login_2", "Top_1"}, {0, 1}, {50, 20}}));
    // The rows are checked after a few frames, which gives the panel time to open and fill.
    H().Step(4, kFrame);
    EXPECT_EQ(User::xp_lv.currentTotalXP, 500u);
    EXPECT_EQ(User::coins, 900u);
    EXPECT_EQ(gifts.pnlContentHolder->ChildCount(), 2u);
    EXPECT_TRUE(gifts.giftPnl->ActiveSelf());
}

}  // namespace
