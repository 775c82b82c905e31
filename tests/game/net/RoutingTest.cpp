/*
 * Checks which receiver the network manager picks for each message tag from 0 to 40. One table
 * pairs every tag with its receiver, the handler expected to run and a payload that handler can
 * read, and two tests walk it: one with all managers registered, one with the lobby's alone.
 * Results are observed from outside, through log lines, the calls a recording login page collects
 * and the key of the ping label. The remaining tests cover messages that cannot be handled, which
 * end up in the retry queue.
 */
#include <string>
#include <vector>

#include "core/protocol/LobbyMessages.h"
#include "core/protocol/MatchMessages.h"
#include "core/protocol/PlayerServiceMessages.h"
#include "engine/base/Format.h"
#include "game/account/LoginPageMng.h"
#include "game/account/MessageMngMain.h"
#include "game/lobby/MessageMngRooms.h"
#include "game/match/MessageMngGame.h"
#include "tests/game/net/Messages.h"
#include "tests/game/net/NetFixture.h"

namespace {

// Records which result method a reply reached.
class RecordingLoginPage : public LoginPageMng {
public:
    // Keeps the status in the recorded text, so the table can check the value the page receives
    // and not just the call. For tag 4 the payload byte is 1 and the expected entry is "msg1Fail
    // 5". None of these overrides calls its base method, so the real page's reactions do not run.
    void msg1Fail(std::uint8_t status) override { calls.push_back("msg1Fail " + std::to_string(status)); }
    void msgReg1(std::vector<std::uint8_t>, int) override { calls.push_back("msgReg1"); }
    void msgReg2(protocol::RegisterDoneStatus) override { calls.push_back("msgReg2"); }
    void msgLogin1(std::vector<std::uint8_t>, int) override { calls.push_back("msgLogin1"); }
    void msgLogin2(std::vector<std::uint8_t>, std::uint8_t) override { calls.push_back("msgLogin2"); }
    void msgLogin_Guest() override { calls.push_back("msgLogin_Guest"); }
    void msgResetPass1() override { calls.push_back("msgResetPass1"); }
    void msgResetPass2(std::vector<std::uint8_t>, int) override { calls.push_back("msgResetPass2"); }
    void msgResetPass3() override { calls.push_back("msgResetPass3"); }
    void msgForgetUserName() override { calls.push_back("msgForgetUserName"); }
    void MsgOldVersion() override { calls.push_back("MsgOldVersion"); }
    void LoginNextScene() override { calls.push_back("LoginNextScene"); }
    // In call order. The routing test clears it before each tag, so one entry means exactly one
    // result method was reached.
    std::vector<std::string> calls;
};

// Nothing stands for tags that are accepted without reaching a handler: executing them still
// succeeds and they are not held for retry.
enum class Receiver { Nothing, Ping, OnlineCounters, Main, Rooms, Game };

struct Route {
    std::uint16_t tag;
    Receiver receiver;
    // The login page's result method for Main, the handler's name for Rooms and Game.
    std::string handler;
    // A payload the account replies can read through to a result method of their own.
    std::vector<std::uint8_t> payload = {};
};

// Status 2 ("done") with an empty byte array and an iteration count of 0.
#define SALT_REPLY \
    { 2, 0, 0, 0, 0, 0, 0, 0, 0 }

// A lobby reply's payload as the shared codecs write it, so the lobby's reader reads through it.
template <typename Payload>
std::vector<std::uint8_t> Bytes(const Payload& payload) {
    // The message is a local, so its payload bytes are copied into the returned vector before it
    // goes away.
    const wire::Message message = protocol::MakeMessage(payload);
    return {message.Payload().begin(), message.Payload().end()};
}

// Lists the tags without gaps, and both table tests rely on it, so a new tag needs a row here to
// be covered. A row without a payload, such as tag 26, sends an empty one.
const std::vector<Route>& RoutingTable() {
    static const std::vector<Route> table = {
        {0, Receiver::Ping, ""},
        {1, Receiver::Main, "msgReg1", SALT_REPLY},
        {2, Receiver::Main, "msgReg2", {7}},
        {3, Receiver::Main, "msgLogin1", SALT_REPLY},
        {4, Receiver::Main, "msg1Fail 5", {1}},
        {5, Receiver::Main, "msgLogin_Guest", {2, 0, 0, 0, 2, 'g', 0}},
        {6, Receiver::Main, "msgResetPass1", {2}},
        {7, Receiver::Main, "msgResetPass2", SALT_REPLY},
        {8, Receiver::Main, "msgResetPass3", {2}},
        {9, Receiver::Main, "msgForgetUserName", {1}},
        {10, Receiver::Rooms, "r_ProfileDataChanged", Bytes(protocol::ProfileDataChangedReply{})},
        {11, Receiver::Rooms, "r_NewRoomReq", Bytes(protocol::NewGameReply{})},
        {12, Receiver::Rooms, "r_NewRoomReq_PC", Bytes(protocol::NewGamePcReply{})},
        {13, Receiver::Rooms, "r_LeaveRoomReq", Bytes(protocol::LeaveRoomReply{})},
        {14, Receiver::Rooms, "r_RandomJoinReq", Bytes(protocol::RandomRoomReply{})},
        {15, Receiver::Rooms, "r_JoinRoomReqer", Bytes(protocol::JoinRoomRequesterNotice{})},
        {16, Receiver::Rooms, "r_JoinRoomPlayers",
         Bytes(protocol::JoinRoomPlayersNotice{5, "Joiner", 2, 0, 0, 0, 0})},
        {17, Receiver::Rooms, "r_RoomSearch", Bytes(protocol::RoomSearchReply{})},
        {18, Receiver::Rooms, "r_RoomJoin", Bytes(protocol::JoinRoomReply{})},
        {19, Receiver::Rooms, "r_StartGame", Bytes(protocol::StartGameReply{})},
        {20, Receiver::Rooms, "r_Leaderboard", Bytes(protocol::LeaderBoardReply{})},
        {21, Receiver::Rooms, "r_ShopPurchase", Bytes(protocol::ShopPurchaseReply{})},
        {22, Receiver::Rooms, "r_AdsShown", Bytes(protocol::AdsShownReply{})},
        {23, Receiver::OnlineCounters, "", Bytes(protocol::OnlineDataReply{})},
        {24, Receiver::Game, "r_leaveRoom", Bytes(protocol::LeaveMatchReply{})},
        {25, Receiver::Game, "r_LineSelected", Bytes(protocol::LineSelectedReply{})},
        {26, Receiver::Game, "r_GameEnd"},
        {27, Receiver::Game, "r_TimeEnd",
         Bytes(protocol::TimeEndReply{static_cast<protocol::TimeEndStatus>(3)})},
        {28, Receiver::Game, "r_ChangeTurn", Bytes(protocol::ChangeTurnNotice{5})},
        {29, Receiver::Nothing, ""},
        {30, Receiver::Game, "r_Emoji", Bytes(protocol::EmojiNotice{1, 2})},
        {31, Receiver::Nothing, ""},
        {32, Receiver::Nothing, ""},
        {33, Receiver::Game, "r_Start", Bytes(protocol::StartNotice{})},
        {34, Receiver::Rooms, "r_Rematch_PC", Bytes(protocol::RematchPcReply{})},
        {35, Receiver::Rooms, "RM_GiftNum", Bytes(protocol::GiftNumReply{})},
        {36, Receiver::Rooms, "RM_GiftArr", Bytes(protocol::GiftArrayReply{})},
        {37, Receiver::Nothing, ""},
        {38, Receiver::Nothing, ""},
        {39, Receiver::Nothing, ""},
        {40, Receiver::Nothing, ""},
    };
    return table;
}

class Routing : public NetFixture {};

TEST_F(Routing, EveryTagReachesItsHandlerAndNoOther) {
    GoToLobbyScene();
    auto& main = AddToScene<MessageMngMain>("MessageMngMain");
    // The main manager passes account replies on to a login page; without one in the scene it
    // fails them.
    auto& login = AddToScene<RecordingLoginPage>("LoginPageMng");
    auto& rooms = AddToScene<MessageMngRooms>("MessageMngRooms");
    auto& game = AddToScene<MessageMngGame>("MessageMngGame");
    Net().SetMessageMng(&main, &rooms, &game);
    // The new components get a frame before the first message reaches them.
    H().Step();

    for (const Route& route : RoutingTable()) {
        SCOPED_TRACE(engine::Format("tag {0}", route.tag));
        H().Log().Clear();
        login.calls.clear();
        // Puts a known key in the label. Tag 0 comes first and sets it to "Ping", so without this
        // the check for tag 1 would still find that key.
        Ping().txtPing->SetText("empty", "");

        // Calls the manager directly as for a newly arrived message. The result must be true even
        // for tags with no receiver.
        EXPECT_TRUE(Net().MessageExcuter(Received(route.tag, route.payload), true));
        EXPECT_EQ(Retry().msgHolderCount(), 0u);

        // The " (tag " ending keeps one handler's name from matching a longer one: "r_NewRoomReq"
        // of tag 11 would otherwise also be found in the "r_NewRoomReq_PC" line of tag 12.
        const std::string roomsLine = "MessageMngRooms: " + route.handler + " (tag ";
        const std::string gameLine = "MessageMngGame: " + route.handler;
        EXPECT_EQ(H().Log().Count("is not handled yet"), 0u);
        EXPECT_EQ(H().Log().Count(roomsLine), route.receiver == Receiver::Rooms ? 1u : 0u);
        // Counts lines of any match handler, so a message meant for another receiver, or one
        // handled twice, shows up here. The check of gameLine below then settles which handler it
        // was.
        EXPECT_EQ(H().Log().Count("MessageMngGame: r_"), route.receiver == Receiver::Game ? 1u : 0u);
        if (route.receiver == Receiver::Rooms) {
            EXPECT_TRUE(Logged(roomsLine));
        }
        if (route.receiver == Receiver::Game) {
            EXPECT_TRUE(Logged(gameLine));
        }
        if (route.receiver == Receiver::Main) {
            // Comparing the whole list demands exactly one call, to the right method, and for tag
            // 4 with the right status.
            EXPECT_EQ(login.calls, std::vector<std::string>{route.handler});
        } else {
            EXPECT_TRUE(login.calls.empty());
        }
        EXPECT_EQ(Ping().txtPing->GetKeyName(), route.receiver == Receiver::Ping ? "Ping" : "empty");
        // The frequent ping and online-counter messages stay out of the log.
        const bool quiet = route.receiver == Receiver::Ping || route.receiver == Receiver::OnlineCounters;
        EXPECT_EQ(Logged(engine::Format("message received, Tag = {0}", route.tag)), !quiet);
    }
}

TEST_F(Routing, EachManagerAloneHandlesOnlyItsOwnTags) {
    GoToLobbyScene();
    auto& rooms = AddToScene<MessageMngRooms>("MessageMngRooms");
    Net().SetMessageMng(nullptr, &rooms, nullptr);
    H().Step();
    for (const Route& route : RoutingTable()) {
        SCOPED_TRACE(engine::Format("tag {0}", route.tag));
        // Only the lobby's manager exists, so the nine account tags (1 to 9) and the seven match
        // tags (24 to 28, 30 and 33) must fail. The ping, the online counters and the tags without
        // a receiver need no manager and still succeed.
        const bool needsOther = route.receiver == Receiver::Main || route.receiver == Receiver::Game;
        // False marks the message as a retry. A failure is then only returned to the caller,
        // whereas a new message that fails is put in the queue, as the next test shows.
        EXPECT_EQ(Net().MessageExcuter(Received(route.tag, route.payload), false), !needsOther);
    }
    EXPECT_EQ(Retry().msgHolderCount(), 0u) << "retried messages are never held again";
}

TEST_F(Routing, AFailingMessageIsLoggedWithItsSceneAndHeld) {
    GoToLobbyScene();
    auto& main = AddToScene<MessageMngMain>("MessageMngMain");
    auto& login = AddToScene<RecordingLoginPage>("LoginPageMng");
    Net().SetMessageMng(&main, nullptr, nullptr);
    H().Step();

    // A login reply without its status byte.
    Arrive(Received(3));
    EXPECT_TRUE(
        Logged(engine::LogLevel::Error,
               "Error occur while excuting msg with tag (3), isNewMsg = True, on scene MainRoomScene"));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Error: "));
    EXPECT_TRUE(login.calls.empty());
    ASSERT_EQ(Retry().msgHolderCount(), 1u) << "nothing is lost";
    // The failed message itself is kept at the front of the queue, ready to be tried again.
    EXPECT_EQ(Retry().msgHolder.front().Tag(), 3u);

    // A lobby message while the login scene's manager is registered.
    Arrive(Received(11, {0}));
    EXPECT_EQ(Retry().msgHolderCount(), 2u);
}

TEST_F(Routing, AManagerWhoseComponentWasDestroyedCountsAsNotRegistered) {
    GoToLobbyScene();
    // The object is created by hand because the test destroys the whole object and not just its
    // component.
    engine::SceneObject& holder = E().ActiveScene().CreateObject("MessageMngRooms");
    auto& rooms = holder.AddComponent<MessageMngRooms>();
    auto& game = AddToScene<MessageMngGame>("MessageMngGame");
    Net().SetMessageMng(nullptr, &rooms, &game);
    // The reference to the lobby manager must not be used after this. The pointer handed to
    // SetMessageMng earlier must not be followed either, which the next message puts to the test.
    engine::Destroy(holder);
    H().Step();

    Arrive(Received(11, {0}));
    // Held like a message whose manager never registered, instead of being passed to the destroyed
    // one.
    EXPECT_EQ(Retry().msgHolderCount(), 1u);
    EXPECT_EQ(Registered<MessageMngRooms>(), nullptr);
    // Destroying one manager leaves the registration of the other untouched.
    EXPECT_EQ(Registered<MessageMngGame>(), &game);
}

}  // namespace
