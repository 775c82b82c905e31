/*
 * Follows the ping watchdog through its stages: the normal pace while messages arrive, the quick
 * pace after a cycle without one, the check once the limit is passed, and the popup that offers a
 * restart or a wait. StartWatching marks time zero and StepTo runs frames up to a time counted
 * from it. Pings cross a real loopback socket to SilentServer, so PingsArrive polls for them,
 * while answers are injected with Arrive because that server gives none. Further tests cover a
 * lost connection, the restart, pausing and the ping label.
 */
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessUiDriver.h"
#include "tests/game/net/Messages.h"
#include "tests/game/net/NetFixture.h"
#include "tests/game/net/SilentServer.h"

namespace {

constexpr const char* kRestartButton = "Persistent/PersistentManagers/NotificationMng/PopupPnl/Box/Btn1";
constexpr const char* kWaitButton = "Persistent/PersistentManagers/NotificationMng/PopupPnl/Box/Btn2";

class Watchdog : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        GoToLobbyScene();
        // The times in the tests follow from these values. A cycle raises the count, pings after 1
        // second, then pauses for 4 seconds, or for 2 once a cycle has gone unanswered; the first
        // ping waits 4 seconds longer. A count above 3 starts the check. Changing a value here
        // shifts the expected times below.
        Ping().repeatPingAfterSeconds = 4;
        Ping().repeatPingIfNoAnswer = 2;
        Ping().disconnectedPingTrial = 3;
    }

    // Starts the watchdog as the login scene does; times below count from here.
    void StartWatching() {
        start_ = H().Time().RealTime();
        Ping().PingStart_OnConnectionSuccess();
    }
    // Steps whole frames and does nothing for a time already reached. The small tolerance keeps
    // rounding in the summed frame times from adding a frame at the boundary.
    void StepTo(double seconds) {
        while (H().Time().RealTime() - start_ < seconds - 1e-6) H().Step(1, kFrame);
    }
    // Waits for at least count pings, as they travel through a real socket, then demands exactly
    // that number, so a surplus ping that has already arrived fails the test too.
    bool PingsArrive(const SilentServer& server, int count) {
        return PollUntil([&] { return server.PingsReceived() >= count; }) && server.PingsReceived() == count;
    }
    std::string LabelText() { return Ping().txtPing->Object().GetComponent<engine::Text>()->text; }

    double start_ = 0.0;
};

// The whole timeline without an answer: cycles start at 0, 9 and 12 and ping at 5, 10 and 13. At
// 15 the count reaches 4, which passes the limit of 3, so the cycle stops and a check of 5 seconds
// ends in the popup at 20. Looking just before and at a step pins its time from both sides.
TEST_F(Watchdog, ASilentServerLeadsToThePopupAfterTheCheck) {
    SilentServer server;
    ASSERT_TRUE(ConnectAndWait(1, server.Port()));
    EXPECT_EQ(Net().DRClientID(), SilentServer::kClientId);
    StartWatching();
    EXPECT_EQ(Ping().PingWithNoAnswer, 1);

    StepTo(4.9);
    EXPECT_EQ(server.PingsReceived(), 0);
    StepTo(5.0);
    EXPECT_TRUE(PingsArrive(server, 1)) << "first ping after 5 seconds";
    StepTo(8.9);
    EXPECT_EQ(Ping().PingWithNoAnswer, 1);
    StepTo(9.0);
    EXPECT_EQ(Ping().PingWithNoAnswer, 2) << "one cycle without an answer";
    EXPECT_EQ(H().Log().Count("DRNPing: no answer in the last cycle; pinging every 3 s until one comes"), 1u);
    StepTo(9.9);
    EXPECT_EQ(server.PingsReceived(), 1);
    StepTo(10.0);
    EXPECT_TRUE(PingsArrive(server, 2)) << "quick pace: one second after the cycle starts";
    StepTo(12.0);
    EXPECT_EQ(Ping().PingWithNoAnswer, 3);
    StepTo(13.0);
    EXPECT_TRUE(PingsArrive(server, 3));
    StepTo(15.0);
    EXPECT_EQ(Ping().PingWithNoAnswer, 4) << "past the limit: the check starts";
    EXPECT_FALSE(Ping().pingCycle.IsRunning());
    StepTo(19.9);
    EXPECT_FALSE(PopupShown());
    StepTo(20.0);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(Notifications().popup_txtMsg->GetKeyName(), "RestartMsg");
    EXPECT_EQ(Notifications().popup_txtBtn1->GetKeyName(), "Restart");
    EXPECT_EQ(Notifications().popup_txtBtn2->GetKeyName(), "Wait");
    EXPECT_FALSE(Notifications().popup_btnExit->Object().ActiveSelf());
    // Six seconds after the popup, longer than a full normal cycle of 5 seconds, so pinging that
    // had gone on would show here.
    StepTo(26.0);
    EXPECT_EQ(server.PingsReceived(), 3) << "no cycle while the popup waits";

    // Wait: the next ping leaves after a tenth of a second.
    engine::HeadlessUiDriver ui(H());
    // The text after << is evaluated on failure alone, so a successful click isn't repeated.
    ASSERT_TRUE(ui.Click(kWaitButton)) << ui.Click(kWaitButton).error;
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Ping().PingWithNoAnswer, 1);
    H().Step(3, kFrame);
    EXPECT_TRUE(PingsArrive(server, 4));
}

// A pace of a fifth (tests of a cut network): the same pings and check, every pause a fifth as long.
TEST_F(Watchdog, AFasterPaceTakesTheSameStepsInAFractionOfTheTime) {
    SilentServer server;
    ASSERT_TRUE(ConnectAndWait(1, server.Port()));
    // Set before StartWatching, so that the first wait is scaled too. The times of the test above
    // shrink to a fifth: pings at 5, 10 and 13 come at 1.0, 2.0 and 2.6, and the popup moves from
    // 20 to 4.0.
    Ping().waitScale = 0.2;
    StartWatching();
    StepTo(0.9);
    EXPECT_EQ(server.PingsReceived(), 0);
    StepTo(1.0);
    EXPECT_TRUE(PingsArrive(server, 1)) << "first ping after a fifth of 5 seconds";
    StepTo(2.0);
    EXPECT_TRUE(PingsArrive(server, 2)) << "quick pace";
    EXPECT_EQ(Ping().PingWithNoAnswer, 2);
    StepTo(2.6);
    EXPECT_TRUE(PingsArrive(server, 3));
    StepTo(3.9);
    EXPECT_FALSE(PopupShown());
    StepTo(4.0);
    EXPECT_TRUE(PopupShown()) << "the check took a fifth of 5 seconds";
    // The quick cycle of 1 + 2 = 3 seconds times 0.2 gives the 0.6 in the log line.
    EXPECT_EQ(H().Log().Count("pinging every 0.6 s until one comes"), 1u)
        << "said once, at the quick pace's start";

    // The answer to a ping ends the quick pace, and says so once.
    Arrive(Received(0));
    // A second answer in a row must not log the return to the normal pace again, hence the count
    // of 1 below.
    Arrive(Received(0));
    EXPECT_EQ(H().Log().Count("DRNPing: the server answers again; back to the normal pace"), 1u);
}

TEST_F(Watchdog, AMessageDuringTheCheckPreventsThePopupAndPingingGoesOn) {
    SilentServer server;
    ASSERT_TRUE(ConnectAndWait(1, server.Port()));
    StartWatching();
    StepTo(15.0);
    ASSERT_EQ(Ping().PingWithNoAnswer, 4);
    // Two seconds into the check, which runs from 15 to 20. The message is no ping answer, yet it
    // is enough to prevent the popup. The check still runs to its end: no new ping has left by
    // 20.5, and the fourth arrives at 21.
    StepTo(17.0);
    Arrive(Received(40));
    StepTo(20.5);
    EXPECT_FALSE(PopupShown());
    ASSERT_TRUE(PingsArrive(server, 3));
    // The connection lives: the cycle starts again at the normal pace.
    StepTo(21.0);
    EXPECT_TRUE(PingsArrive(server, 4));
    EXPECT_EQ(Ping().PingWithNoAnswer, 1);
}

TEST_F(Watchdog, AnswersKeepTheNormalPace) {
    StartWatching();
    // Cycles start at 0, 9, 14, 19, ...: every 1 + repeatPingAfterSeconds seconds.
    for (int cycle = 0; cycle < 7; ++cycle) {
        // Looks half a second after a ping and before the next cycle: 5.5 lies between the ping at
        // 5 and the start at 9, 10.5 between 10 and 14. An answer given after the next start would
        // come too late, as the count would have reached 2 and the quick pace begun.
        StepTo(5.5 + 5.0 * cycle);
        EXPECT_EQ(Ping().PingWithNoAnswer, 1) << "one cycle started since the last answer";
        Arrive(Received(0));
        EXPECT_EQ(Ping().PingWithNoAnswer, 0);
    }
    StepTo(38.0);
    EXPECT_LE(Ping().PingWithNoAnswer, 1);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(Logged("no answer in the last cycle"));
    EXPECT_FALSE(Logged("the server answers again"));
}

TEST_F(Watchdog, ALostConnectionOffersARestartOutsideTheLoginSceneOnly) {
    Net().Disconnected(true, net::SocketError::Success, "");
    EXPECT_FALSE(PopupShown()) << "a local disconnect is ignored";
    Net().Disconnected(false, net::SocketError::ConnectionReset, "");
    EXPECT_TRUE(PopupShown());

    // Hidden by hand, so a popup seen at the end could come only from the two calls made in the
    // login scene.
    Notifications().popupPnl->SetActive(false);
    ASSERT_TRUE(H().LoadSceneNow("LoginScene"));
    Net().Disconnected(false, net::SocketError::ConnectionReset, "");
    Ping().ClientDisconnected();
    EXPECT_FALSE(PopupShown());
}

TEST_F(Watchdog, RestartEndsInTheStartSceneWithAnEmptyRoom) {
    // Fills the room state with values unlike the defaults, so that the reset after the restart
    // can be seen. The name is set as well, to show that it is kept.
    User::whosTurnID = 3;
    User::room = Room(12, 4, 1, 2, 4, 0, 3, "Leader", 45, -2, 3);
    User::playersList.Add(Player(3, "Leader", 2, 100, {}, {}));
    User::name = "Player";
    // The short way to the popup: no server and no waiting through ping cycles.
    Net().Disconnected(false, net::SocketError::ConnectionReset, "");
    engine::HeadlessUiDriver ui(H());
    ASSERT_TRUE(ui.Click(kRestartButton)) << ui.Click(kRestartButton).error;
    EXPECT_FALSE(PopupShown());
    EXPECT_GE(H().Platform().FakeAudio().PlayCount("Click"), 1u);

    ASSERT_TRUE(H().RunUntil([&] { return ActiveScene() == "StartScene"; }, 2000));
    EXPECT_EQ(User::whosTurnID, 0);
    EXPECT_EQ(User::room, Room());
    EXPECT_TRUE(User::playersList.empty());
    EXPECT_EQ(User::name, "Player") << "only the room state is reset";
    EXPECT_NE(Registered<DRNPing>(), nullptr) << "the watchdog survives the restart";
}

TEST_F(Watchdog, PauseAndResumeResetTheCountAndPingAtOnce) {
    SilentServer server;
    ASSERT_TRUE(ConnectAndWait(1, server.Port()));
    // StartWatching isn't called, so the pings counted here come from the pause events, one for
    // the pause and one for the resume. The count goes from 3 to 0 and the ping doesn't raise it.
    Ping().PingWithNoAnswer = 3;
    H().Platform().QueuePause(true);
    H().Step(1, kFrame);
    EXPECT_TRUE(Logged("OnApplicationPause called = True"));
    EXPECT_EQ(Ping().PingWithNoAnswer, 0);
    EXPECT_TRUE(PingsArrive(server, 1));
    H().Platform().QueuePause(false);
    H().Step(1, kFrame);
    EXPECT_TRUE(Logged("OnApplicationPause called = False"));
    EXPECT_TRUE(PingsArrive(server, 2));
}

TEST_F(Watchdog, ThePingLabelShowsTheRoundTripInTheCornerOfTheLanguage) {
    Ping().MsgPingReceived(1250.4);
    EXPECT_EQ(Ping().txtPing->GetKeyName(), "Ping");
    EXPECT_EQ(LabelText(), "Ping: 1,250");
    // Taken once, before the language changes: the loop then shows that the same label is moved
    // and rewritten in place.
    auto& rect = *Ping().txtPing->Object().GetComponent<engine::RectTransform>();
    auto& text = *Ping().txtPing->Object().GetComponent<engine::Text>();

    // Horizontal anchors, alignment and text expected for a language; the height is the same for
    // both. The two corners mirror each other: 1 - 0.19 = 0.81 and 1 - 0.03 = 0.97.
    struct Corner {
        std::uint8_t language;
        float from, to;
        engine::Alignment alignment;
        std::string text;
    };
    for (const Corner& corner : {Corner{0, 0.81f, 0.97f, engine::Alignment::MiddleRight,
                                        "\u0627\u0644\u0628\u064a\u0646\u063a: 1,250"},
                                 Corner{1, 0.03f, 0.19f, engine::Alignment::MiddleLeft, "Ping: 1,250"}}) {
        SCOPED_TRACE(static_cast<int>(corner.language));
        // No new ping time is given, so the label must rebuild its text from the last one, 1,250,
        // in the new language.
        LanguagesManager::Instance().ChangeLanguage(corner.language, false);
        EXPECT_FLOAT_EQ(rect.anchorMin.x, corner.from);
        EXPECT_FLOAT_EQ(rect.anchorMax.x, corner.to);
        EXPECT_FLOAT_EQ(rect.anchorMin.y, 0.975f);
        EXPECT_FLOAT_EQ(rect.anchorMax.y, 0.995f);
        EXPECT_EQ(text.alignment, corner.alignment);
        EXPECT_EQ(LabelText(), corner.text);
    }
}

// Covers the edges of the number format: 0.4 rounds down and 35.6 up, the separator first appears
// between 999 and 1000 and repeats in 1,234,567, and a negative time shows as 0.
TEST(PingLabel, RoundsToWholeMillisecondsWithGroupSeparators) {
    struct Case {
        double milliseconds;
        const char* text;
    };
    for (const Case& c :
         {Case{0.0, "##: 0"}, Case{0.4, "##: 0"}, Case{35.6, "##: 36"}, Case{999.0, "##: 999"},
          Case{1000.0, "##: 1,000"}, Case{1234567.0, "##: 1,234,567"}, Case{-3.0, "##: 0"}}) {
        EXPECT_EQ(DRNPing::PingLabelExtraText(c.milliseconds), c.text) << c.milliseconds;
    }
}

}  // namespace
