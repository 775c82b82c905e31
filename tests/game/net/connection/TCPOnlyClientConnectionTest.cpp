/*
 * Checks a TCP client connection against a scripted server on the loopback address. A test hands
 * the server a script for the accepted peer, connects a ConnectedClient to its port and compares
 * what the RecordingListener collected. Messages and disconnections arrive asynchronously, so
 * tests that expect them wait on a count first. On the wire a greeting comes first, then messages
 * behind a four-byte big-endian length. Locals that a script writes are declared before the
 * server, so they outlive it.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/net/connection/TCPOnlyClientConnection.h"
#include "tests/game/net/connection/FakeServers.h"

namespace {

using namespace testnet;
using net::ConnectionState;
using net::SocketError;

// The default timeouts, except where a test waits for one to pass.
struct ConnectedClient {
    // Does not connect: the listener is attached here, before the test calls Connect(), so a
    // message that follows the greeting at once has somewhere to go.
    explicit ConnectedClient(std::uint16_t port, net::ConnectionOptions options = {})
        : connection("127.0.0.1", port, true, options) {
        connection.SetListener(&listener);
    }
    // Declared before the connection, which is given its address, so it is built first and
    // destroyed last.
    RecordingListener listener;
    net::TCPOnlyClientConnection connection;
};

struct SegmentationCase {
    const char* name;
    std::vector<Bytes> pieces;  // what the server sends after the greeting, one segment each
    std::vector<Bytes> expected;
};

class StreamSegmentation : public testing::TestWithParam<SegmentationCase> {};

TEST_P(StreamSegmentation, YieldsTheSameMessages) {
    const SegmentationCase& param = GetParam();
    FakeStreamServer server([&](ServerPeer& peer, ServerDatagrams*) {
        peer.Send(Greeting());
        peer.SendPieces(param.pieces);
    });
    ConnectedClient client(server.Port());
    ASSERT_FALSE(client.connection.Connect().has_value());
    EXPECT_EQ(client.connection.ConnectionState(), ConnectionState::Connected);

    // With >= a surplus message ends the wait too; the comparison of the full list below then
    // rejects it.
    ASSERT_TRUE(WaitUntil([&] { return client.listener.MessageCount() >= param.expected.size(); }));
    EXPECT_EQ(client.listener.Messages(), param.expected);
    for (net::SendMode mode : client.listener.Modes()) EXPECT_EQ(mode, net::SendMode::Reliable);
    EXPECT_EQ(client.listener.DisconnectCount(), 0u);
}

// Five bytes, hence the prefix 00 00 00 05 in the first case below.
const Bytes kPing = {0x40, 0x00, 0x00, 0x12, 0x34};
const Bytes kEmpty23 = {0x00, 0x00, 0x17};

// In BodySplitAcrossSegments the first segment ends with the prefix 00 00 00 03 and one body byte;
// the other two, 00 and 17, come in segments of their own. A partly filled body therefore has to
// survive between reads.
INSTANTIATE_TEST_SUITE_P(
    Cases, StreamSegmentation,
    testing::Values(
        SegmentationCase{"PrefixOneBytePerSegment", {{0x00}, {0x00}, {0x00}, {0x05}, kPing}, {kPing}},
        SegmentationCase{
            "TwoMessagesInOneSegment", {Concat({Frame(kPing), Frame(kEmpty23)})}, {kPing, kEmpty23}},
        SegmentationCase{"ThreeByteBody", {Frame(kEmpty23)}, {kEmpty23}},
        SegmentationCase{"BodySplitAcrossSegments",
                         {Concat({Frame(kPing), {0x00, 0x00, 0x00, 0x03, 0x00}}), {0x00}, {0x17}},
                         {kPing, kEmpty23}},
        // An empty body is not the end of the stream.
        SegmentationCase{
            "ZeroLengthBodyThenMessage", {Concat({Frame({}), Frame(kEmpty23)})}, {{}, kEmpty23}}),
    CaseName());

struct GreetingCase {
    const char* name;
    Bytes greeting;  // empty: the server sends nothing
};

class BadGreeting : public testing::TestWithParam<GreetingCase> {};

// A greeting that is malformed or missing makes Connect() return an error and leaves nothing open:
// the state goes back to Disconnected, the server sees the close and a later send is refused.
TEST_P(BadGreeting, FailsWithConnectionAbortedAndShutsTheSocketDown) {
    std::atomic<bool> clientShutDown{false};
    FakeStreamServer server([&](ServerPeer& peer, ServerDatagrams*) {
        if (!GetParam().greeting.empty()) peer.Send(GetParam().greeting);
        clientShutDown.store(peer.WaitForClientClose());
    });
    net::ConnectionOptions shortGreetingWait;
    shortGreetingWait.greetingTimeout = 200ms;
    ConnectedClient client(server.Port(), shortGreetingWait);
    const std::optional<net::ConnectionError> error = client.connection.Connect();
    ASSERT_TRUE(error.has_value());
    // The expected number is Winsock's code for an aborted connection, not an errno value.
    EXPECT_EQ(net::SocketErrorCode(error->error), 10053);
    EXPECT_EQ(client.connection.ConnectionState(), ConnectionState::Disconnected);
    EXPECT_TRUE(WaitUntil([&] { return clientShutDown.load(); }));
    EXPECT_FALSE(client.connection.SendMessageReliable(kEmpty23));
}

// An empty byte list makes the script skip its Send, so the last case runs into the 200 ms
// timeout.
INSTANTIATE_TEST_SUITE_P(Cases, BadGreeting,
                         testing::Values(GreetingCase{"EightBytes", Bytes(8, 0)},
                                         GreetingCase{"FirstByteOne", Greeting(1)},
                                         GreetingCase{"NothingWithinTheTimeout", {}}),
                         CaseName());

// Everything goes out in one Send, so a single read may return the greeting together with the
// messages. Whatever follows the greeting in that read has to be kept.
TEST(TCPOnlyClientConnection, GreetingFollowedAtOnceByMessagesKeepsThemForTheReceiveLoop) {
    FakeStreamServer server([](ServerPeer& peer, ServerDatagrams*) {
        peer.Send(Concat({Greeting(), Frame(IdentificationMessage(7)), Frame(kEmpty23)}));
    });
    ConnectedClient client(server.Port());
    ASSERT_FALSE(client.connection.Connect().has_value());
    ASSERT_TRUE(WaitUntil([&] { return client.listener.MessageCount() >= 2; }));
    EXPECT_EQ(client.listener.Messages(), (std::vector<Bytes>{IdentificationMessage(7), kEmpty23}));
}

TEST(TCPOnlyClientConnection, CleanCloseByTheServerGivesOneNotificationWithSuccess) {
    FakeStreamServer server([](ServerPeer& peer, ServerDatagrams*) {
        peer.Send(Concat({Greeting(), Frame(kEmpty23)}));
        peer.Close();
    });
    ConnectedClient client(server.Port());
    ASSERT_FALSE(client.connection.Connect().has_value());
    // The message list is compared with no wait of its own, so the message must reach the listener
    // before the disconnection does.
    ASSERT_TRUE(WaitUntil([&] { return client.listener.DisconnectCount() >= 1; }));
    EXPECT_EQ(client.listener.Disconnects(), std::vector<SocketError>{SocketError::Success});
    EXPECT_EQ(client.listener.Messages(), std::vector<Bytes>{kEmpty23});
    EXPECT_EQ(client.connection.ConnectionState(), ConnectionState::Disconnected);
    // Later failures (a send on the dead connection) give no second notification.
    EXPECT_FALSE(client.connection.SendMessageReliable(kEmpty23));
    EXPECT_FALSE(client.connection.Disconnect());
    EXPECT_EQ(client.listener.DisconnectCount(), 1u);
}

// A disconnect asked for by the client itself is not reported to the listener; the caller learns
// of it from the return value, true for the call that closed the connection and false afterwards.
TEST(TCPOnlyClientConnection, DisconnectTwiceReturnsFalseTheSecondTimeAndNotifiesNothing) {
    std::atomic<bool> closedByClient{false};
    FakeStreamServer server([&](ServerPeer& peer, ServerDatagrams*) {
        peer.Send(Greeting());
        closedByClient.store(peer.WaitForClientClose());
    });
    ConnectedClient client(server.Port());
    ASSERT_FALSE(client.connection.Connect().has_value());
    EXPECT_TRUE(client.connection.Disconnect());
    EXPECT_FALSE(client.connection.Disconnect());
    EXPECT_EQ(client.connection.ConnectionState(), ConnectionState::Disconnected);
    EXPECT_TRUE(WaitUntil([&] { return closedByClient.load(); }));
    EXPECT_EQ(client.listener.DisconnectCount(), 0u);
}

struct AbsurdLengthCase {
    const char* name;
    Bytes prefix;
};

class AbsurdLength : public testing::TestWithParam<AbsurdLengthCase> {};

// The length has to be refused on the strength of the prefix alone, since no body follows it. The
// message that came before is still delivered.
TEST_P(AbsurdLength, IsALostConnectionAfterTheMessagesBeforeIt) {
    engine::CapturingLogSink log;
    FakeStreamServer server([&](ServerPeer& peer, ServerDatagrams*) {
        peer.Send(Concat({Greeting(), Frame(kEmpty23), GetParam().prefix}));
    });
    ConnectedClient client(server.Port());
    ASSERT_FALSE(client.connection.Connect().has_value());
    ASSERT_TRUE(WaitUntil([&] { return client.listener.DisconnectCount() >= 1; }));
    EXPECT_EQ(client.listener.Disconnects(), std::vector<SocketError>{SocketError::MessageSize});
    EXPECT_EQ(client.listener.Messages(), std::vector<Bytes>{kEmpty23});
    EXPECT_EQ(client.connection.ConnectionState(), ConnectionState::Disconnected);
    // Checked without a wait, so the error must be logged before the listener hears of the
    // disconnection.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "message length out of range"));
}

// Read as signed big-endian 32-bit numbers, the prefixes are -1, 65535 and 2147483647. 65535
// itself is refused, so the largest length accepted is lower than that.
INSTANTIATE_TEST_SUITE_P(Cases, AbsurdLength,
                         testing::Values(AbsurdLengthCase{"Negative", {0xFF, 0xFF, 0xFF, 0xFF}},
                                         AbsurdLengthCase{"AtTheBound", {0x00, 0x00, 0xFF, 0xFF}},
                                         AbsurdLengthCase{"Huge", {0x7F, 0xFF, 0xFF, 0xFF}}),
                         CaseName());

TEST(TCPOnlyClientConnection, SendsEachMessageWithItsLengthPrefixInOrder) {
    std::mutex mutex;
    std::vector<Bytes> frames;
    FakeStreamServer server([&](ServerPeer& peer, ServerDatagrams*) {
        peer.Send(Greeting());
        for (int i = 0; i < 3; ++i) {
            std::optional<Bytes> frame = peer.ReadFrame();
            if (!frame) return;
            std::lock_guard lock(mutex);
            frames.push_back(*frame);
        }
    });
    ConnectedClient client(server.Port());
    ASSERT_FALSE(client.connection.Connect().has_value());
    EXPECT_TRUE(client.connection.SendMessageReliable(kEmpty23));
    EXPECT_TRUE(client.connection.SendMessageUnreliable(kPing));
    const Bytes large = PlainMessage(5, Bytes(20000, 0xAB));
    EXPECT_TRUE(client.connection.SendMessageReliable(large));
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard lock(mutex);
        return frames.size() == 3;
    }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(frames, (std::vector<Bytes>{kEmpty23, kPing, large}));
}

// The server withholds its greeting until the client has sent, which holds the connection in the
// Connecting state. The send returns true in that state, and its frame must still reach the
// server.
TEST(TCPOnlyClientConnection, ASendWhileConnectingGoesOutOnceConnected) {
    std::atomic<bool> accepted{false};
    std::atomic<bool> sent{false};
    // Written by the script without a lock; the test reads it after SessionDone() reports that the
    // script has ended.
    std::optional<Bytes> frame;
    FakeStreamServer server([&](ServerPeer& peer, ServerDatagrams*) {
        accepted.store(true);
        if (!WaitUntil([&] { return sent.load(); })) return;
        peer.Send(Greeting());
        frame = peer.ReadFrame();
    });
    ConnectedClient client(server.Port());
    // Connect() blocks until the greeting arrives, so it needs a thread of its own while the test
    // sends.
    std::thread connecting([&] { EXPECT_FALSE(client.connection.Connect().has_value()); });
    ASSERT_TRUE(WaitUntil([&] { return accepted.load(); }));
    EXPECT_EQ(client.connection.ConnectionState(), ConnectionState::Connecting);
    EXPECT_TRUE(client.connection.SendMessageReliable(kEmpty23));
    sent.store(true);
    connecting.join();
    ASSERT_TRUE(WaitUntil([&] { return server.SessionDone(); }));
    EXPECT_EQ(frame, std::optional<Bytes>(kEmpty23));
}

TEST(TCPOnlyClientConnection, RefusedConnectFailsWithTheSocketError) {
    // Borrows a port number from a server that is gone by the end of the block, so that nothing
    // listens there when the client connects.
    std::uint16_t port = 0;
    {
        FakeStreamServer closed([](ServerPeer&, ServerDatagrams*) {});
        port = closed.Port();
    }
    ConnectedClient client(port);
    const std::optional<net::ConnectionError> error = client.connection.Connect();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->error, SocketError::ConnectionRefused);
    EXPECT_EQ(net::SocketErrorCode(error->error), 10061);
    EXPECT_EQ(client.connection.ConnectionState(), ConnectionState::Disconnected);
}

// Never connects: the end point is known from the constructor's arguments. The lookup ignores
// case, while a name without an end point gives an empty result and a logged error.
TEST(TCPOnlyClientConnection, KnowsItsEndPointByTheNameTcpOnly) {
    engine::CapturingLogSink log;
    net::TCPOnlyClientConnection connection("127.0.0.1", 4296, true);
    EXPECT_EQ(connection.RemoteEndPoints(),
              (std::vector<net::IpEndPoint>{net::IpEndPoint{"127.0.0.1", 4296}}));
    EXPECT_EQ(connection.GetRemoteEndPoint("TcP"), (net::IpEndPoint{"127.0.0.1", 4296}));
    EXPECT_FALSE(connection.GetRemoteEndPoint("udp").has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Endpoint name must either be TCP or UDP"));
    EXPECT_TRUE(connection.NoDelay());
    EXPECT_EQ(connection.ConnectionState(), ConnectionState::Disconnected);
}

// The constructor accepts the text as it is; the bad address comes to light in Connect(), and
// Disconnect() then has nothing to close.
TEST(TCPOnlyClientConnection, InvalidAddressFailsTheConnect) {
    net::TCPOnlyClientConnection connection("not an address", 4296, true);
    const std::optional<net::ConnectionError> error = connection.Connect();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->error, SocketError::AddressNotAvailable);
    EXPECT_FALSE(connection.Disconnect());
}

}  // namespace
