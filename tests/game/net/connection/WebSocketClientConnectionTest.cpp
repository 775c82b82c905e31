/*
 * Checks the WebSocket client connection against a scripted server on the loopback address. The
 * connections share one process-wide SharedWebSocketClient, so what one connection leaves behind
 * could reach the next; TearDown() and the tests with two connections guard that boundary. Data
 * goes from the server's script through the shared client to the RecordingListener attached before
 * Connect(), and the tests wait on the listener's counts where events arrive later. There is no
 * greeting and no length prefix: one binary frame is one message.
 */
#include <gtest/gtest.h>

#include "game/net/connection/SharedWebSocketClient.h"
#include "game/net/connection/WebSocketClientConnection.h"
#include "tests/game/net/connection/FakeWebSocketServer.h"

namespace {

using namespace testnet;
using net::ConnectionState;

const Bytes kEmpty23 = {0x00, 0x00, 0x17};
const Bytes kSecond = {0x00, 0x00, 0x05, 0x01, 0x02};

struct UrlCase {
    const char* name;
    const char* address;
    std::uint16_t port;
    bool secure;
    const char* url;
};

class WebSocketUrl : public testing::TestWithParam<UrlCase> {};

// An IPv6 address contains colons itself, so without the brackets the colon before the port could
// not be told from the rest of the address.
TEST_P(WebSocketUrl, PutsAnIpv6AddressInBrackets) {
    EXPECT_EQ(net::SharedWebSocketClient::BuildUrl(GetParam().address, GetParam().port, GetParam().secure),
              GetParam().url);
}

// The Secure case also shows that the port is written out even when it is 443, the default for
// wss.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebSocketUrl,
    testing::Values(UrlCase{"Ipv4", "203.0.113.7", 9009, false, "ws://203.0.113.7:9009"},
                    UrlCase{"Ipv6", "2001:db8::1", 9009, false, "ws://[2001:db8::1]:9009"},
                    UrlCase{"Secure", "203.0.113.7", 443, true, "wss://203.0.113.7:443"}),
    CaseName());

// Each test leaves the process-wide client without a WebSocket.
class WebSocketClientConnectionTest : public testing::Test {
protected:
    void TearDown() override {
        net::SharedWebSocketClient::Instance().DisconnectFromServer();
        // The WebSocket may still be closing when DisconnectFromServer() returns, so the next test
        // must not start until the shared client has let go of it.
        EXPECT_TRUE(WaitUntil([] { return !net::SharedWebSocketClient::Instance().HasWebSocket(); }));
    }
};

TEST_F(WebSocketClientConnectionTest, BinaryFramesAreMessagesInOrderAndTextFramesAreDropped) {
    std::mutex mutex;
    std::vector<Bytes> framesFromClient;
    FakeWebSocketServer server([&](WebSocketPeer& peer) {
        peer.SendBinary(kEmpty23);
        // If this were delivered, the listener would hold three messages, with this one between
        // the two binary ones.
        peer.SendText("not a message");
        peer.SendBinary(kSecond);
        if (std::optional<Bytes> frame = peer.ReadBinary()) {
            std::lock_guard lock(mutex);
            framesFromClient.push_back(*frame);
        }
        // Keeps the session open so that the disconnection checked at the end is the client's
        // doing.
        peer.WaitForClientClose();
    });
    RecordingListener listener;
    net::WebSocketClientConnection connection("127.0.0.1", server.Port(), false);
    connection.SetListener(&listener);
    ASSERT_FALSE(connection.Connect().has_value());
    EXPECT_EQ(connection.ConnectionState(), ConnectionState::Connected);

    ASSERT_TRUE(WaitUntil([&] { return listener.MessageCount() >= 2; }));
    EXPECT_EQ(listener.Messages(), (std::vector<Bytes>{kEmpty23, kSecond}));
    EXPECT_EQ(listener.Modes(),
              (std::vector<net::SendMode>{net::SendMode::Reliable, net::SendMode::Reliable}));

    // A 3-byte message is a binary frame of exactly 3 bytes.
    EXPECT_TRUE(connection.SendMessageUnreliable(kEmpty23));
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard lock(mutex);
        return !framesFromClient.empty();
    }));
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(framesFromClient, std::vector<Bytes>{kEmpty23});
    }
    // The close completes later, so the state and the notification are awaited. Unlike the TCP
    // connection, this one also tells the listener about a disconnection the client asked for,
    // with Success.
    EXPECT_TRUE(connection.Disconnect());
    ASSERT_TRUE(WaitUntil([&] { return connection.ConnectionState() == ConnectionState::Disconnected; }));
    // The state changes just before the listener is told, on the client's thread.
    ASSERT_TRUE(WaitUntil([&] { return listener.DisconnectCount() > 0; }));
    EXPECT_EQ(listener.Disconnects(), std::vector<net::SocketError>{net::SocketError::Success});
    EXPECT_FALSE(connection.SendMessageReliable(kEmpty23));
}

TEST_F(WebSocketClientConnectionTest, ConnectsToAnIpv6AddressThroughTheBracketedUrl) {
    std::unique_ptr<FakeWebSocketServer> server;
    try {
        server = std::make_unique<FakeWebSocketServer>(
            [](WebSocketPeer& peer) {
                peer.SendBinary(kEmpty23);
                peer.WaitForClientClose();
            },
            "::1");
    } catch (const std::exception&) {
        GTEST_SKIP() << "no IPv6 loopback";
    }
    RecordingListener listener;
    net::WebSocketClientConnection connection("::1", server->Port(), false);
    connection.SetListener(&listener);
    ASSERT_FALSE(connection.Connect().has_value());
    EXPECT_EQ(connection.ConnectionState(), ConnectionState::Connected);
    ASSERT_TRUE(WaitUntil([&] { return listener.MessageCount() >= 1; }));
    // The Host header is taken from the URL, so the brackets appear there too.
    EXPECT_EQ(server->LastHost(), "[::1]:" + std::to_string(server->Port()));
    EXPECT_EQ(connection.RemoteEndPoints(),
              (std::vector<net::IpEndPoint>{net::IpEndPoint{"0.0.0.0", server->Port()}}));
}

TEST_F(WebSocketClientConnectionTest, ServerCloseGivesOneDisconnectionAndAReconnectWorksAfterDisconnect) {
    std::atomic<int> session{0};
    FakeWebSocketServer server(
        [&](WebSocketPeer& peer) {
            // fetch_add returns the value before the addition, so the first session sees 0 and is
            // closed at once, while the second sees 1 and stays open.
            if (session.fetch_add(1) == 0) {
                peer.Close();
                return;
            }
            peer.SendBinary(kSecond);
            peer.WaitForClientClose();
        },
        "127.0.0.1", 2);

    RecordingListener first;
    net::WebSocketClientConnection connection("127.0.0.1", server.Port(), false);
    connection.SetListener(&first);
    ASSERT_FALSE(connection.Connect().has_value());
    ASSERT_TRUE(WaitUntil([&] { return first.DisconnectCount() >= 1; }));
    EXPECT_EQ(connection.ConnectionState(), ConnectionState::Disconnected);
    // Returns true although the state is already Disconnected, and leaves the shared client
    // without a WebSocket at once, so the next Connect() starts afresh.
    EXPECT_TRUE(connection.Disconnect());
    EXPECT_FALSE(net::SharedWebSocketClient::Instance().HasWebSocket());

    RecordingListener second;
    net::WebSocketClientConnection again("127.0.0.1", server.Port(), false);
    again.SetListener(&second);
    ASSERT_FALSE(again.Connect().has_value());
    EXPECT_EQ(again.ConnectionState(), ConnectionState::Connected);
    ASSERT_TRUE(WaitUntil([&] { return second.MessageCount() >= 1; }));
    EXPECT_EQ(second.Messages(), std::vector<Bytes>{kSecond});
    // The first listener must hear nothing from the second session, though both connections go
    // through the same shared client.
    EXPECT_EQ(first.DisconnectCount(), 1u);
    EXPECT_EQ(first.MessageCount(), 0u);
}

TEST_F(WebSocketClientConnectionTest, AWebSocketStillClosingDoesNotDisturbTheNextConnection) {
    FakeWebSocketServer server(
        [&](WebSocketPeer& peer) {
            peer.SendBinary(kSecond);
            peer.WaitForClientClose();
        },
        "127.0.0.1", 2);
    RecordingListener first;
    net::WebSocketClientConnection connection("127.0.0.1", server.Port(), false);
    connection.SetListener(&first);
    ASSERT_FALSE(connection.Connect().has_value());
    ASSERT_TRUE(WaitUntil([&] { return first.MessageCount() >= 1; }));
    // The next connection subscribes while the first WebSocket's close handshake is under way.
    EXPECT_TRUE(connection.Disconnect());
    RecordingListener second;
    net::WebSocketClientConnection next("127.0.0.1", server.Port(), false);
    next.SetListener(&second);
    ASSERT_FALSE(next.Connect().has_value());
    // The first close and the second connection's message may come in either order, so both are
    // awaited together before the counts are compared.
    ASSERT_TRUE(WaitUntil([&] { return first.DisconnectCount() >= 1 && second.MessageCount() >= 1; }));
    EXPECT_EQ(next.ConnectionState(), ConnectionState::Connected);
    EXPECT_EQ(second.DisconnectCount(), 0u);
    EXPECT_EQ(first.DisconnectCount(), 1u);
}

TEST_F(WebSocketClientConnectionTest, FailedHandshakeDisconnectsAndForgetsNothingOpen) {
    std::uint16_t port = 0;
    {
        FakeWebSocketServer closed([](WebSocketPeer&) {});
        port = closed.Port();
    }
    RecordingListener listener;
    net::WebSocketClientConnection connection("127.0.0.1", port, false);
    connection.SetListener(&listener);
    // Connect() returns no error even though nothing listens on the port. The failure shows in the
    // state and in one notification, both read without a wait, so they must be in place before
    // Connect() returns.
    ASSERT_FALSE(connection.Connect().has_value());
    EXPECT_EQ(connection.ConnectionState(), ConnectionState::Disconnected);
    EXPECT_EQ(listener.Disconnects(), std::vector<net::SocketError>{net::SocketError::Success});
    EXPECT_FALSE(connection.SendMessageReliable(kEmpty23));
}

}  // namespace
