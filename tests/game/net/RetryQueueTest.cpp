#include <string>
#include <vector>

#include "engine/base/Format.h"
#include "game/account/MessageMngMain.h"
#include "game/lobby/MessageMngRooms.h"
#include "tests/game/net/Messages.h"
#include "tests/game/net/NetFixture.h"

namespace {

class RetryQueue : public NetFixture {
protected:
    // The index of the first log line holding `text`, or -1.
    int LineOf(std::string_view text) {
        const auto lines = H().Log().Lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    }
};

struct LateManager {
    double registeredAfterSeconds;
    bool handled;
};

class ManagerRegisteredLate : public RetryQueue, public ::testing::WithParamInterface<LateManager> {};

// Tried about 1, 2, 3, 4 and 5 seconds after arrival, dropped at about 6.
TEST_P(ManagerRegisteredLate, IsHandledBeforeTheFifthTryElseDropped) {
    GoToLobbyScene();
    Arrive(Received(11, {0}));
    ASSERT_EQ(Retry().msgHolderCount(), 1u);

    Seconds(GetParam().registeredAfterSeconds);
    ASSERT_FALSE(Logged("r_NewRoomReq")) << "no manager yet";
    auto& rooms = AddToScene<MessageMngRooms>("MessageMngRooms");
    Net().SetMessageMng(nullptr, &rooms, nullptr);
    Seconds(8.0 - GetParam().registeredAfterSeconds);

    EXPECT_EQ(Logged("MessageMngRooms: r_NewRoomReq"), GetParam().handled);
    EXPECT_EQ(Logged("msg (11) been sent using MsgHolderExcuter"), GetParam().handled);
    EXPECT_EQ(Logged(engine::LogLevel::Error, "msg (11) = couldn't be sent, deleted"), !GetParam().handled);
    EXPECT_EQ(Retry().msgHolderCount(), 0u);
    EXPECT_FALSE(Retry().msgHolerExcuter.IsRunning()) << "the routine ends once the queue is empty";
}

INSTANTIATE_TEST_SUITE_P(Timings, ManagerRegisteredLate,
                         ::testing::Values(LateManager{0.5, true}, LateManager{4.5, true},
                                           LateManager{5.5, false}, LateManager{6.5, false}),
                         [](const auto& param) {
                             return "After" +
                                    std::to_string(
                                        static_cast<int>(param.param.registeredAfterSeconds * 10)) +
                                    "Tenths";
                         });

TEST_F(RetryQueue, TriesComeAboutASecondApartAndFiveInAll) {
    GoToLobbyScene();
    Arrive(Received(13, {0, 0, 0, 0, 0}));
    std::vector<double> tries;
    const double start = H().Time().RealTime();
    std::size_t seen = 0;
    for (int frame = 0; frame < 100; ++frame) {
        Seconds(kFrame);
        const std::size_t now =
            H().Log().Count("Error occur while excuting msg with tag (13), isNewMsg = False");
        if (now > seen) tries.push_back(H().Time().RealTime() - start);
        seen = now;
    }
    ASSERT_EQ(tries.size(), 5u);
    for (std::size_t i = 0; i < tries.size(); ++i)
        EXPECT_NEAR(tries[i], 1.0 + static_cast<double>(i), 0.25) << i;
    EXPECT_TRUE(Logged("msg (13) = couldn't be sent, deleted"));
}

TEST_F(RetryQueue, HeldMessagesAreHandledInArrivalOrder) {
    GoToLobbyScene();
    Arrive(Received(35, {0}));
    Arrive(Received(11, {0}));
    Seconds(1.5);
    // Arrives while the others are held, so it queues behind them although it could be handled.
    auto& rooms = AddToScene<MessageMngRooms>("MessageMngRooms");
    Net().SetMessageMng(nullptr, &rooms, nullptr);
    Arrive(Received(13, {0, 0, 0, 0, 0}));
    EXPECT_FALSE(Logged("r_LeaveRoomReq"));
    ASSERT_EQ(Retry().msgHolderCount(), 3u);

    Seconds(3.0);
    EXPECT_EQ(Retry().msgHolderCount(), 0u);
    const int gifts = LineOf("MessageMngRooms: RM_GiftNum");
    const int room = LineOf("MessageMngRooms: r_NewRoomReq");
    const int leave = LineOf("MessageMngRooms: r_LeaveRoomReq");
    ASSERT_GE(gifts, 0);
    EXPECT_LT(gifts, room);
    EXPECT_LT(room, leave);
}

TEST_F(RetryQueue, AMessageThatKeepsFailingIsDroppedAndTheNextOneGoesOn) {
    GoToLobbyScene();
    // The login manager without a login page fails every account reply.
    auto& main = AddToScene<MessageMngMain>("MessageMngMain");
    auto& rooms = AddToScene<MessageMngRooms>("MessageMngRooms");
    Net().SetMessageMng(&main, &rooms, nullptr);
    H().Step();
    Arrive(Received(4, {2}));
    Arrive(Received(3, {2}));
    Seconds(5.5);
    EXPECT_EQ(Retry().msgHolderCount(), 2u) << "the second account reply waits behind the failing one";
    Seconds(1.0);
    EXPECT_TRUE(Logged("msg (4) = couldn't be sent, deleted"));
    EXPECT_EQ(Retry().msgHolderCount(), 1u) << "then it has its own five tries";
}

// Replies for a manager that is not there (the scene they were meant for is gone) hold up neither
// another manager's messages nor the ping: each manager reads its own in arrival order.
TEST_F(RetryQueue, MessagesForAMissingManagerHoldUpNoOtherManager) {
    GoToLobbyScene();
    auto& rooms = AddToScene<MessageMngRooms>("MessageMngRooms");
    Net().SetMessageMng(nullptr, &rooms, nullptr);
    H().Step();
    Arrive(Received(25, {0}));  // a match message: no match manager in the lobby
    ASSERT_EQ(Retry().msgHolderCount(), 1u);

    Arrive(Received(11, {0}));
    EXPECT_TRUE(Logged("MessageMngRooms: r_NewRoomReq")) << "read at once, not queued behind tag 25";
    EXPECT_EQ(Retry().msgHolderCount(), 1u);
}

// A lobby reply held while its manager was missing, behind a match message whose manager never
// comes: it is read at its manager's next try, not after the match message's five.
TEST_F(RetryQueue, EachManagersOldestMessageIsTriedInTurn) {
    GoToLobbyScene();
    Arrive(Received(25, {0}));
    Arrive(Received(11, {0}));
    ASSERT_EQ(Retry().msgHolderCount(), 2u);

    Seconds(1.5);
    auto& rooms = AddToScene<MessageMngRooms>("MessageMngRooms");
    Net().SetMessageMng(nullptr, &rooms, nullptr);
    Seconds(1.0);
    EXPECT_TRUE(Logged("MessageMngRooms: r_NewRoomReq")) << "read at the lobby's next try";
    EXPECT_EQ(Retry().msgHolderCount(), 1u);
    EXPECT_FALSE(Logged("msg (25) = couldn't be sent, deleted"));

    // The match message keeps its own count: dropped about six seconds after its arrival.
    Seconds(4.0);
    EXPECT_TRUE(Logged("msg (25) = couldn't be sent, deleted"));
    EXPECT_EQ(H().Log().Count("Error occur while excuting msg with tag (25), isNewMsg = False"), 5u);
    EXPECT_EQ(Retry().msgHolderCount(), 0u);
}

// The lobby's manager goes while a message for it waits behind a failing one: the destroyed manager
// is never called; the message goes to a manager that registers in time, else it is dropped.
TEST_F(RetryQueue, ADestroyedManagerIsNeverCalledForAHeldMessage) {
    struct Case {
        const char* what;
        bool destroyTheObject;
        bool newManagerComes;
    };
    const Case cases[] = {
        {"the component destroyed", false, false},
        {"its object destroyed", true, false},
        {"destroyed, then a new lobby manager", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GoToLobbyScene();
        H().Log().Clear();
        auto& rooms = AddToScene<MessageMngRooms>("MessageMngRooms");
        H().Step();
        // A reply too short to read fails and is held; the lobby message after it queues behind it.
        Arrive(Received(11, {}));
        Arrive(Received(11, {0}));
        ASSERT_EQ(Retry().msgHolderCount(), 2u);

        if (c.destroyTheObject) {
            engine::Destroy(rooms.Object());
        } else {
            engine::Destroy(rooms);
        }
        EXPECT_EQ(Registered<MessageMngRooms>(), nullptr) << "gone at once, before it is freed";
        H().Step();
        H().Log().Clear();
        if (c.newManagerComes) AddToScene<MessageMngRooms>("NewMessageMngRooms");

        // The short reply is dropped at about 6 s, the other one tried from then on.
        Seconds(13.0);
        EXPECT_EQ(H().Log().Count("msg (11) = couldn't be sent, deleted"), c.newManagerComes ? 1u : 2u);
        EXPECT_EQ(Logged("msg (11) been sent using MsgHolderExcuter"), c.newManagerComes);
        if (!c.newManagerComes) {
            EXPECT_FALSE(Logged("MessageMngRooms: r_NewRoomReq")) << "never called";
        }
        EXPECT_EQ(Retry().msgHolderCount(), 0u);
    }
}

TEST_F(RetryQueue, ANewlyHeldMessageRestartsTheRetries) {
    GoToLobbyScene();
    Arrive(Received(11, {0}));
    Seconds(4.5);
    Arrive(Received(12, {0}));
    // Without the restart the first message would be dropped at about 6 seconds.
    Seconds(3.0);
    EXPECT_FALSE(Logged("msg (11) = couldn't be sent, deleted"));
    auto& rooms = AddToScene<MessageMngRooms>("MessageMngRooms");
    Net().SetMessageMng(nullptr, &rooms, nullptr);
    Seconds(1.5);
    EXPECT_TRUE(Logged("MessageMngRooms: r_NewRoomReq"));
    EXPECT_TRUE(Logged("MessageMngRooms: r_NewRoomReq_PC"));
}

}  // namespace

namespace {

// A hostile server's flood of messages nobody handles: the queue keeps the newest kMaxHeld, warns
// once and then counts the drops every few seconds instead of a line per message.
TEST_F(RetryQueue, AFloodKeepsTheNewestMessagesAndCountsTheDropped) {
    GoToLobbyScene();
    const std::size_t flood = 3 * DRNetworkMono::kMaxHeld;
    for (std::size_t i = 0; i < flood; ++i)
        Arrive(i % 2 == 0 ? Received(11, {0}) : Received(13, {0, 0, 0, 0, 0}));
    EXPECT_EQ(Retry().msgHolderCount(), DRNetworkMono::kMaxHeld);
    EXPECT_EQ(H().Log().Count("the retry queue is full"), 1u);
    EXPECT_LE(H().Log().Count("new msg Added"), DRNetworkMono::kMaxHeld);
    EXPECT_LE(H().Log().Count("StartMsgRetry"), DRNetworkMono::kMaxHeld + 1);

    Seconds(DRNetworkMono::kDropReportSeconds + 0.5);
    EXPECT_TRUE(Logged(engine::Format("DRNetworkMono: {0} messages dropped from the full retry queue",
                                      flood - DRNetworkMono::kMaxHeld)));
    // Quiet again: no further reports.
    Seconds(2 * DRNetworkMono::kDropReportSeconds);
    EXPECT_EQ(H().Log().Count("messages dropped from the full retry queue"), 1u);
}

}  // namespace
