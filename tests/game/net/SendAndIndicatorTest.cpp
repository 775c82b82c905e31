/*
 * Checks how sending and receiving messages switch the waiting indicator, and how sends feed the
 * count of unanswered messages kept by the ping watchdog. The tests enter the lobby scene, mostly
 * register one message manager through SetMessageMng with null for the other two, then send a
 * message or inject one with Arrive. They judge the result by the panel, its text, the count and
 * the log, since no test here opens a connection of its own.
 */
#include <string>

#include "core/protocol/AccountMessages.h"
#include "core/protocol/Codec.h"
#include "engine/base/Format.h"
#include "game/account/MessageMngMain.h"
#include "game/lobby/MessageMngRooms.h"
#include "game/match/MessageMngGame.h"
#include "tests/game/net/Messages.h"
#include "tests/game/net/NetFixture.h"

namespace {

class SendAndIndicator : public NetFixture {
protected:
    void ShowIndicator() { Notifications().WaitingUI_SetActive(true, true, 0.7f, "Loading"); }
};

struct IndicatorCase {
    std::uint16_t tag;
    bool staysOn;
};

class IndicatorOnReceipt : public SendAndIndicator, public ::testing::WithParamInterface<IndicatorCase> {};

// The indicator is raised first, so a false staysOn proves that the arrival took it down, not that
// it was never up. Panel and animation must agree.
TEST_P(IndicatorOnReceipt, OnlyPingAnswersAndTheGiftListLeaveItOn) {
    GoToLobbyScene();
    auto& rooms = AddToScene<MessageMngRooms>("MessageMngRooms");
    Net().SetMessageMng(nullptr, &rooms, nullptr);
    ShowIndicator();
    Arrive(Received(GetParam().tag));
    EXPECT_EQ(WaitingPanelShown(), GetParam().staysOn);
    EXPECT_EQ(WaitingAnimShown(), GetParam().staysOn);
}

// The tag becomes the test's name, such as Tag36, so a tag listed twice would give two tests the
// same name, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(Tags, IndicatorOnReceipt,
                         ::testing::Values(IndicatorCase{0, true}, IndicatorCase{36, true},
                                           IndicatorCase{35, false}, IndicatorCase{11, false},
                                           IndicatorCase{23, false}, IndicatorCase{29, false},
                                           IndicatorCase{40, false}),
                         [](const auto& param) { return "Tag" + std::to_string(param.param.tag); });

TEST_F(SendAndIndicator, SendsFromTheLoginSceneShowLoading) {
    GoToLobbyScene();
    auto& main = AddToScene<MessageMngMain>("MessageMngMain");
    Net().SetMessageMng(&main, nullptr, nullptr);
    wire::MessageWriter writer = protocol::Encode(protocol::Login1Request{"name", {2, 0, 3}});
    Net().SendMessage(writer, 3, 1);
    EXPECT_TRUE(WaitingPanelShown());
    EXPECT_TRUE(WaitingAnimShown());
    EXPECT_EQ(WaitingText(), "Loading");
    EXPECT_TRUE(Logged("Message sent, Tag = 3"));

    // Hides the panel and replaces its text, so the checks after the empty send can't pass on what
    // the first send left behind.
    Notifications().WaitingUI_SetActive(false, false, 0.7f, "empty");
    Net().SendMessageEmpty(5, 1);
    EXPECT_TRUE(WaitingPanelShown());
    EXPECT_EQ(WaitingText(), "Loading");
    EXPECT_TRUE(Logged("Empty Message sent, Tag = 5"));
}

TEST_F(SendAndIndicator, SendsInAMatchShowNoPanel) {
    GoToLobbyScene();
    auto& game = AddToScene<MessageMngGame>("MessageMngGame");
    Net().SetMessageMng(nullptr, nullptr, &game);
    // Raised beforehand: the send itself must take the panel down and set the text to "empty".
    ShowIndicator();
    Net().SendMessageEmpty(25, 1);
    EXPECT_FALSE(WaitingPanelShown());
    EXPECT_EQ(WaitingText(), "empty");
}

TEST_F(SendAndIndicator, LobbySendsLeaveTheIndicatorAlone) {
    GoToLobbyScene();
    auto& rooms = AddToScene<MessageMngRooms>("MessageMngRooms");
    Net().SetMessageMng(nullptr, &rooms, nullptr);
    // Tried from both states: a hidden panel stays hidden after the send, and a shown one stays
    // shown.
    Net().SendMessageEmpty(17, 1);
    EXPECT_FALSE(WaitingPanelShown());
    ShowIndicator();
    Net().SendMessageEmpty(17, 1);
    EXPECT_TRUE(WaitingPanelShown());
}

TEST_F(SendAndIndicator, GameSendsCountAsUnansweredAndPingsDoNot) {
    GoToLobbyScene();
    // Starts from a known count: two game sends make it 2, the ping leaves it at 2, and the
    // arrival of tag 40 brings it back to 0.
    Ping().PingWithNoAnswer = 0;
    wire::MessageWriter writer;
    Net().SendMessage(writer, 17, 1);
    Net().SendMessageEmpty(23, 1);
    EXPECT_EQ(Ping().PingWithNoAnswer, 2);
    Net().SendPingMessage();
    EXPECT_EQ(Ping().PingWithNoAnswer, 2);
    // The online-counter request and the ping are not logged.
    EXPECT_FALSE(Logged("Tag = 23"));
    EXPECT_FALSE(Logged("Tag = 0"));
    Arrive(Received(40));
    EXPECT_EQ(Ping().PingWithNoAnswer, 0) << "any message proves the connection alive";
}

TEST_F(SendAndIndicator, TheCountSaturatesInsteadOfWrapping) {
    GoToLobbyScene();
    // From 254 the first send reaches 255 and the second must stay there; an eight-bit count that
    // wrapped would read 0, as if the server had just answered.
    Ping().PingWithNoAnswer = 254;
    Net().SendMessageEmpty(17, 1);
    Net().SendMessageEmpty(17, 1);
    EXPECT_EQ(Ping().PingWithNoAnswer, 255);
}

}  // namespace
