/*
 * Tests a client connection that pairs a TCP stream with UDP datagrams on the same server port.
 * The server side is a lambda that FakeStreamServer runs on its own thread, written as a script
 * that must follow the client's order of steps. Connect needs two of them: the greeting arrives on
 * the stream, then the client sends the same bytes as a datagram and gets a single zero byte back.
 * What the script records reaches the test's thread through a mutex or an atomic.
 */
#include <gtest/gtest.h>

#include "game/net/connection/BichannelClientConnection.h"
#include "game/net/connection/DatagramChannel.h"
#include "tests/game/net/connection/FakeServers.h"

namespace {

using namespace testnet;
using net::ConnectionState;

// For the tests that wait for the acknowledgement timeout to pass.
net::ConnectionOptions ShortAcknowledgementWait() {
    net::ConnectionOptions options;
    // Shorter than the half second between greeting resends, so Connect gives up before a second
    // copy is due.
    options.datagramAcknowledgementTimeout = 200ms;
    return options;
}

// First byte 0x40, then two zero bytes where a message carries its tag, then two more bytes.
const Bytes kPing = {0x40, 0x00, 0x00, 0x12, 0x34};
// A zero first byte and the tag 0x0017, which is 23, with no payload.
const Bytes kEmpty23 = {0x00, 0x00, 0x17};

// What the fake server saw of the client's datagram channel.
struct DatagramLog {
    // Guards the fields below, which the server's thread fills and the test's thread compares.
    std::mutex mutex;
    std::optional<Bytes> acknowledgementRequest;
    boost::asio::ip::udp::endpoint requestSender;
    boost::asio::ip::tcp::endpoint streamPeer;
    std::vector<Bytes> datagrams;
    std::vector<Bytes> frames;
};

TEST(BichannelClientConnection, UnreliableSendsGoAsDatagramsAndReliableOnesOnTheStream) {
    DatagramLog seen;
    const Bytes greeting = Greeting(0, 0x1122334455667788ULL);
    FakeStreamServer server(
        [&](ServerPeer& peer, ServerDatagrams* datagrams) {
            // The greeting has to go first, because the client's datagram repeats its bytes. The
            // request must then be received before any Reply, since Reply goes to the sender of
            // the last datagram received.
            peer.Send(greeting);
            std::optional<Bytes> request = datagrams->Receive();
            {
                // Held just for the copying and released before the next blocking read.
                std::lock_guard lock(seen.mutex);
                seen.acknowledgementRequest = request;
                seen.requestSender = datagrams->LastSender();
                seen.streamPeer = peer.RemoteEndPoint();
            }
            if (!request) return;
            datagrams->Reply({0x00});
            // A datagram from the server reaches the client as an unreliable message.
            datagrams->Reply(kEmpty23);
            // The client sends the datagram before the frame, but the two travel separately.
            // Reading them in this fixed order still works, because each socket keeps what has
            // arrived until it is read.
            if (std::optional<Bytes> datagram = datagrams->Receive()) {
                std::lock_guard lock(seen.mutex);
                seen.datagrams.push_back(*datagram);
            }
            if (std::optional<Bytes> frame = peer.ReadFrame()) {
                std::lock_guard lock(seen.mutex);
                seen.frames.push_back(*frame);
            }
        },
        "127.0.0.1", true);

    RecordingListener listener;
    net::BichannelClientConnection connection("127.0.0.1", server.Port(), true);
    // Set before Connect, because the server sends its message right after the acknowledgement and
    // it could otherwise arrive with no listener in place.
    connection.SetListener(&listener);
    ASSERT_FALSE(connection.Connect().has_value());
    EXPECT_EQ(connection.ConnectionState(), ConnectionState::Connected);

    EXPECT_TRUE(connection.SendMessageUnreliable(kPing));
    EXPECT_TRUE(connection.SendMessageReliable(kEmpty23));
    // Two waits, as the end of the server's script doesn't tell whether its datagram has reached
    // the listener yet.
    ASSERT_TRUE(WaitUntil([&] { return server.SessionDone(); }));
    ASSERT_TRUE(WaitUntil([&] { return listener.MessageCount() >= 1; }));

    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.acknowledgementRequest, std::optional<Bytes>(greeting));
    // The datagram socket sits on the stream's local address.
    EXPECT_EQ(seen.requestSender.address(), seen.streamPeer.address());
    EXPECT_EQ(seen.datagrams, std::vector<Bytes>{kPing});
    EXPECT_EQ(seen.frames, std::vector<Bytes>{kEmpty23});
    EXPECT_EQ(listener.Messages(), std::vector<Bytes>{kEmpty23});
    EXPECT_EQ(listener.Modes(), std::vector<net::SendMode>{net::SendMode::Unreliable});
}

struct AcknowledgementCase {
    const char* name;
    std::optional<Bytes> reply;  // empty: no reply at all
};

class BadAcknowledgement : public testing::TestWithParam<AcknowledgementCase> {};

// A missing answer and a wrong one end alike: the connect fails with the timeout text, the state
// is Disconnected and later sends are refused. The accepted answer is exactly one zero byte, so a
// 1 fails, and so do two zeros.
TEST_P(BadAcknowledgement, FailsTheConnectWithItsText) {
    // Declared before the server, so it outlives the server's thread, which writes it and is
    // joined in the server's destructor.
    std::atomic<bool> streamClosed{false};
    FakeStreamServer server(
        [&](ServerPeer& peer, ServerDatagrams* datagrams) {
            peer.Send(Greeting());
            if (datagrams->Receive() && GetParam().reply) datagrams->Reply(*GetParam().reply);
            // Becomes true when the client closes the stream: a failed acknowledgement must not
            // leave the TCP half open.
            streamClosed.store(peer.WaitForClientClose());
        },
        "127.0.0.1", true);
    net::BichannelClientConnection connection("127.0.0.1", server.Port(), true, ShortAcknowledgementWait());
    const std::optional<net::ConnectionError> error = connection.Connect();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "Timeout waiting for UDP acknowledgement from server.");
    EXPECT_EQ(connection.ConnectionState(), ConnectionState::Disconnected);
    EXPECT_TRUE(WaitUntil([&] { return streamClosed.load(); }));
    EXPECT_FALSE(connection.SendMessageUnreliable(kPing));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadAcknowledgement,
                         testing::Values(AcknowledgementCase{"NoReply", std::nullopt},
                                         AcknowledgementCase{"NonZeroByte", Bytes{0x01}},
                                         AcknowledgementCase{"TwoBytes", Bytes{0x00, 0x00}}),
                         CaseName());

TEST(BichannelClientConnection, ALostDatagramGreetingIsSentAgainUntilAnswered) {
    std::mutex mutex;
    std::vector<Bytes> requests;
    const Bytes greeting = Greeting(0, 0x0102030405060708ULL);
    FakeStreamServer server(
        [&](ServerPeer& peer, ServerDatagrams* datagrams) {
            peer.Send(greeting);
            // The first two go unanswered, as if dropped by a full receive buffer on the server.
            for (int copy = 0; copy < 3; ++copy) {
                std::optional<Bytes> request = datagrams->Receive();
                if (!request) return;
                // Taken after Receive and released at the end of the pass, so the waiting happens
                // without the lock.
                std::lock_guard lock(mutex);
                requests.push_back(*request);
            }
            datagrams->Reply({0x00});
            // Keeps the session alive until the test calls Disconnect.
            peer.WaitForClientClose();
        },
        "127.0.0.1", true);
    // Uses the default options: the third copy is sent about a second after the first, which the
    // shortened wait of 200 ms would not allow.
    net::BichannelClientConnection connection("127.0.0.1", server.Port(), true);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_FALSE(connection.Connect().has_value());
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(connection.ConnectionState(), ConnectionState::Connected);
    // Two resends, half a second apart, inside the acknowledgement wait.
    EXPECT_GE(took, 2 * net::DatagramChannel::kGreetingResendInterval);
    EXPECT_LT(took, net::ConnectionOptions{}.datagramAcknowledgementTimeout);
    connection.Disconnect();
    std::lock_guard lock(mutex);
    // Three identical copies: a resend repeats the greeting byte for byte.
    EXPECT_EQ(requests, std::vector<Bytes>(3, greeting));
}

TEST(BichannelClientConnection, BadGreetingFailsWithTheAuthTokenText) {
    // The greeting does arrive, but with status 1 in place of 0. It is reported with the timeout
    // text all the same, and the script exchanges no datagrams.
    FakeStreamServer server([](ServerPeer& peer, ServerDatagrams*) { peer.Send(Greeting(1)); }, "127.0.0.1",
                            true);
    net::BichannelClientConnection connection("127.0.0.1", server.Port(), true);
    const std::optional<net::ConnectionError> error = connection.Connect();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(net::SocketErrorCode(error->error), 10053);
    EXPECT_EQ(error->message, "Timeout waiting for auth token from server.");
    EXPECT_EQ(connection.ConnectionState(), ConnectionState::Disconnected);
}

TEST(BichannelClientConnection, KnowsBothEndPointsByName) {
    // Never connected: the end points are known from the constructor's arguments. Both channels
    // share one address and port, so the list holds the same entry twice, and an unknown name
    // gives an empty result.
    net::BichannelClientConnection connection("::1", 4296, true);
    const net::IpEndPoint expected{"::1", 4296};
    EXPECT_EQ(connection.RemoteEndPoints(), (std::vector<net::IpEndPoint>{expected, expected}));
    EXPECT_EQ(connection.GetRemoteEndPoint("TCP"), expected);
    EXPECT_EQ(connection.GetRemoteEndPoint("Udp"), expected);
    EXPECT_FALSE(connection.GetRemoteEndPoint("ws").has_value());
}

}  // namespace
