/*
 * Checks the lobby's room list from search result to join request. Each test opens the lobby,
 * passes a vector of rooms straight to RL_InitializeRoomListPnl and then reads the panels or
 * clicks through them by scene path. The list's entries are read or clicked one frame after the
 * rooms are passed in. Joining is judged by what is sent: CountSent(18) rises when a press of
 * btnJoin is accepted and stays put when it is refused.
 */
#include <string>

#include "engine/ui/InputField.h"
#include "game/lobby/GameCardCtrl.h"
#include "game/lobby/RoomCardCtrl.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace {

// Click paths append to this prefix. An entry's object name is its room number, so
// RL_RoomBtnHolder/1/JoinBtn below it is the button of room 1.
constexpr const char* kList = "MainRoomScene/Canvas/RLJ_RoomList_JoinRoom_Pnl/";

// The two example rooms of the tutorial: a public one and a private one.
std::vector<Room> ExampleRooms() {
    return {Room(1, 0, 0, 1, 2, 0, 0, "Player1", 15, -2, 3), Room(2, 0, 1, 2, 4, 1, 1, "Player2", 30, 1, 1)};
}

class RoomList : public LobbyFixture {};

TEST_F(RoomList, AnEmptySearchSaysSoAndLeavesNoWaitingIndicator) {
    OpenReturningLobby();
    List().RL_InitializeRoomListPnl({});
    EXPECT_EQ(ToastKey(), "No_Games_Found");
    EXPECT_FALSE(WaitingShown());
    EXPECT_FALSE(List().RLJ_RoomList_JoinRoom_Pnl->ActiveSelf());
}

TEST_F(RoomList, EachRoomBecomesAnEntryNamedByItsNumber) {
    OpenReturningLobby();
    List().RL_InitializeRoomListPnl(ExampleRooms());
    H().Step(1, kFrame);
    EXPECT_TRUE(List().RLJ_RoomList_JoinRoom_Pnl->ActiveSelf());
    EXPECT_FALSE(List().RJ_JoinRoom_Pnl->ActiveSelf());
    EXPECT_FALSE(WaitingShown());
    ASSERT_EQ(List().RL_RoomBtnHolder->ChildCount(), 2u);
    EXPECT_EQ(List().RL_RoomBtnHolder->Child(0).name, "1");
    EXPECT_EQ(List().RL_RoomBtnHolder->Child(1).name, "2");
    auto* second =
        List().RL_RoomBtnHolder->Child(1).Find("GameRoomCard/RoomCard")->GetComponent<RoomCardCtrl>();
    EXPECT_EQ(TextOf(*second->host_txt), "Player2");
    EXPECT_EQ(TextOf(*second->playersNum_txt), "2/4");
    EXPECT_EQ(second->roomPass_txt->GetKeyName(), "Private_Game");

    // A second search replaces the entries.
    List().RL_InitializeRoomListPnl({ExampleRooms()[1]});
    H().Step(1, kFrame);
    // One child, not three: the two entries of the first search must be gone, not just followed by
    // the new one.
    ASSERT_EQ(List().RL_RoomBtnHolder->ChildCount(), 1u);
    EXPECT_EQ(List().RL_RoomBtnHolder->Child(0).name, "2");
}

TEST_F(RoomList, APublicRoomJoinsWithZeroAndAPrivateOneNeedsItsPassword) {
    OpenReturningLobby();
    List().RL_InitializeRoomListPnl(ExampleRooms());
    H().Step(1, kFrame);
    Click(std::string(kList) + "Scroll View/Viewport/RL_RoomBtnHolder/1/JoinBtn");
    EXPECT_TRUE(List().RJ_JoinRoom_Pnl->ActiveSelf());
    EXPECT_FALSE(List().RJ_txtPassword->Object().ActiveSelf());
    EXPECT_EQ(List().RJ_GameRoomCardBtnUI->name, "1");
    Click(std::string(kList) + "RJ_JoinRoom_Pnl/Box/btnJoin");
    EXPECT_EQ(CountSent(18), 1u);
    EXPECT_TRUE(WaitingShown());
    // The join left the waiting indicator up and the test feeds in no reply, so it is closed by
    // hand before the next clicks.
    Notifications().WaitingUI_SetActive(false, false, 0.7f, "empty");

    Click(std::string(kList) + "RJ_JoinRoom_Pnl/Box/btnBack");
    EXPECT_FALSE(List().RJ_JoinRoom_Pnl->ActiveSelf());
    Click(std::string(kList) + "Scroll View/Viewport/RL_RoomBtnHolder/2/JoinBtn");
    EXPECT_TRUE(List().RJ_txtPassword->Object().ActiveSelf());
    Click(std::string(kList) + "RJ_JoinRoom_Pnl/Box/btnJoin");
    EXPECT_EQ(ToastKey(), "Enter_Password");
    // Still 1 from the public room: an empty password stops the join before anything is sent.
    EXPECT_EQ(CountSent(18), 1u);
    List().RJ_txtPassword->SetText("4321");
    Click(std::string(kList) + "RJ_JoinRoom_Pnl/Box/btnJoin");
    EXPECT_EQ(CountSent(18), 2u);
}

}  // namespace
