// Bad input and misbehaving clients: each closes its own connection with a clear log line, reaches
// the logic with nothing, and leaves every other connection working.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "server/net/Asio.h"
#include "server/net/testkit/TestClient.h"
#include "server/net/testkit/TestServer.h"
#include "tests/server/net/RecordingLogic.h"

namespace server::test {
namespace {

using testkit::TestClient;
using testkit::TestServer;
using namespace std::chrono_literals;

// Limits small enough for a test to run into quickly. With a refill of one request per second, a
// connection has little more than its burst of 20 to spend, so tests that expect to stay connected
// must send few messages.
ServerHostOptions TightOptions() {
    ServerHostOptions options;
    options.setupDeadline = 300ms;
    options.requestBurst = 20;
    options.requestsPerSecond = 1;
    options.maxPendingOutboundBytes = 64 * 1024;
    return options;
}

// Starts a tightly limited server for each test and holds the checks they share. A typical test
// connects a bystander, lets another client misbehave, and then verifies both.
class ServerBadInputTest : public ::testing::Test {
protected:
    ServerBadInputTest() {
        logic_.SetSender(server_.Sender());
        server_.Start(logic_);
    }

    std::unique_ptr<TestClient> Connect(TransportKind kind) {
        return TestClient::Connect(kind, server_.Port(kind));
    }

    // The bystander still gets answers after the bad client was dealt with.
    void ExpectStillServed(TestClient& bystander) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // later checks still run.
        ASSERT_TRUE(bystander.Send(wire::Message::CreateEmpty(23)));
        const auto echo = bystander.Receive();
        ASSERT_TRUE(echo.has_value()) << "a bystander lost its connection";
        EXPECT_EQ(echo->Tag(), 23);
    }

    // Waits for the close on the client's side first and then for OnDisconnected, so that the
    // message count is taken after the logic has finished with this client. Must be called without
    // holding the logic's mutex, as WaitFor locks it.
    void ExpectClosedWithoutReachingTheLogic(TestClient& bad, std::string_view logLine) {
        EXPECT_TRUE(bad.WaitForClose()) << "the server kept the connection open";
        EXPECT_TRUE(logic_.WaitFor([&](RecordingLogic& logic) { return logic.Disconnected(bad.Id()); }));
        EXPECT_TRUE(log_.Contains(logLine)) << log_.All();
        // Taken only after WaitFor has returned, since the mutex is not recursive and locking it
        // twice on one thread would be an error.
        std::lock_guard lock(logic_.mutex_);
        EXPECT_EQ(logic_.MessagesFrom(bad.Id()), 0u);
    }

    // The server is declared last so that it is destroyed first; until then it may still call the
    // logic and write to the log.
    LogCapture log_;
    RecordingLogic logic_;
    TestServer server_{TightOptions()};
};

// One case: the exact bytes to put on the stream, length prefix included, and the text the server
// must log. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct BadStream {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* logLine;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ServerBadStreamTest : public ServerBadInputTest,
                            public ::testing::WithParamInterface<std::tuple<TransportKind, BadStream>> {};

TEST_P(ServerBadStreamTest, ClosesThatConnectionOnly) {
    const auto& [kind, bad] = GetParam();
    // The bystander uses TCP in both variants, so in the bichannel runs it sits on a different
    // port from the bad client.
    auto bystander = Connect(TransportKind::Tcp);
    auto client = Connect(kind);
    ASSERT_TRUE(bystander->IsConnected() && client->IsConnected()) << client->Error();
    ASSERT_TRUE(client->SendRaw(bad.bytes));
    ExpectClosedWithoutReachingTheLogic(*client, bad.logLine);
    ExpectStillServed(*bystander);
}

// The first four bytes are the length, highest byte first, and a body needs at least 3 bytes:
// flags and a two-byte tag. A ping (0x40) needs its code as well, so 3 bytes are too few for it.
// 0x0000FFFF is 65535, exactly the limit; only 3 body bytes follow, so the server has to refuse on
// the length alone. Four bytes of 0xFF are -1 as a signed number.
INSTANTIATE_TEST_SUITE_P(
    StreamKinds, ServerBadStreamTest,
    ::testing::Combine(
        ::testing::Values(TransportKind::Tcp, TransportKind::Bichannel),
        ::testing::Values(
            BadStream{"EmptyBody", {0, 0, 0, 0}, "unparseable message of 0 bytes"},
            BadStream{"BodyShorterThanItsHeader", {0, 0, 0, 2, 0x00, 0x00}, "unparseable message of 2 bytes"},
            BadStream{"PingWithoutItsCode", {0, 0, 0, 3, 0x40, 0x00, 0x00}, "unparseable message of 3 bytes"},
            BadStream{"LengthAtTheLimit", {0, 0, 0xFF, 0xFF, 0, 0, 23}, "at or above the limit of 65535"},
            BadStream{"NegativeLength", {0xFF, 0xFF, 0xFF, 0xFF}, "at or above the limit"},
            BadStream{"OneByteBody", {0, 0, 0, 1, 0x00}, "unparseable message of 1 bytes"})),
    [](const auto& param) {
        // Both parts are needed: the two transports and six cases give 12 tests, and their names
        // must differ.
        return std::string(TransportKindName(std::get<0>(param.param))) + std::get<1>(param.param).name;
    });

TEST_F(ServerBadInputTest, AStreamThatEndsInsideAFrameIsAPlainDisconnect) {
    auto client = Connect(TransportKind::Tcp);
    ASSERT_TRUE(client->IsConnected()) << client->Error();
    // The prefix announces 10 bytes but only 3 follow, so the server is still waiting for 7 when
    // the stream ends.
    const std::vector<std::uint8_t> truncated = {0, 0, 0, 10, 0x00, 0x00, 23};
    ASSERT_TRUE(client->SendRaw(truncated));
    const ClientId id = client->Id();
    client->Close();
    // No complaint is expected in the log here; it is enough that the logic hears of the
    // disconnect and received no partial message.
    ASSERT_TRUE(logic_.WaitFor([&](RecordingLogic& logic) { return logic.Disconnected(id); }));
    std::lock_guard lock(logic_.mutex_);
    EXPECT_EQ(logic_.MessagesFrom(id), 0u);
}

TEST_F(ServerBadInputTest, WebSocketMessagesAtTheLimitOrUnparseableCloseTheConnection) {
    auto bystander = Connect(TransportKind::WebSocket);
    ASSERT_TRUE(bystander->IsConnected()) << bystander->Error();
    {
        auto client = Connect(TransportKind::WebSocket);
        ASSERT_TRUE(client->IsConnected()) << client->Error();
        // A WebSocket message carries its own length, so there is no prefix here and the 65535
        // bytes are the whole message. That is exactly the limit, which is already too long.
        const std::vector<std::uint8_t> huge(65535, 0);
        // The result is not checked: the server may close while this large message is still being
        // written, so a failed send is acceptable.
        client->SendRaw(huge);
        ExpectClosedWithoutReachingTheLogic(*client, "at or above the limit of 65535");
    }
    {
        auto client = Connect(TransportKind::WebSocket);
        ASSERT_TRUE(client->IsConnected()) << client->Error();
        // One byte less than the smallest header of flags and tag.
        const std::vector<std::uint8_t> shorterThanHeader = {0x00, 0x17};
        ASSERT_TRUE(client->SendRaw(shorterThanHeader));
        ExpectClosedWithoutReachingTheLogic(*client, "unparseable message of 2 bytes");
    }
    ExpectStillServed(*bystander);
}

TEST_F(ServerBadInputTest, WebSocketTextFramesAreIgnored) {
    auto client = Connect(TransportKind::WebSocket);
    ASSERT_TRUE(client->IsConnected()) << client->Error();
    ASSERT_TRUE(client->SendText("hello"));
    // The sender of the text frame plays the bystander here, because its own connection has to
    // survive.
    ExpectStillServed(*client);
    std::lock_guard lock(logic_.mutex_);
    // The one message is the tag 23 sent by ExpectStillServed; a second would mean the text had
    // reached the logic.
    EXPECT_EQ(logic_.MessagesFrom(client->Id()), 1u);
}

TEST_F(ServerBadInputTest, ADatagramThatCannotBeParsedIsDroppedWithoutClosing) {
    auto client = Connect(TransportKind::Bichannel);
    ASSERT_TRUE(client->IsConnected()) << client->Error();
    wire::Message ping = wire::Message::CreateEmpty(0);
    ping.MakePing();
    std::vector<std::uint8_t> bytes;
    ping.SerializeTo(bytes);
    bytes.resize(3);  // a ping header without its code
    // Confirms the premise first: if these bytes did parse, the rest of the test would show
    // nothing about bad datagrams.
    ASSERT_FALSE(wire::Message::Parse(bytes).has_value());
    ASSERT_TRUE(client->SendRawDatagram(bytes));
    // Datagrams are handled in order: once the next one is answered, the bad one was dealt with.
    ASSERT_TRUE(client->SendDatagram(wire::Message::CreateEmpty(30)));
    const auto echo = client->Receive();
    ASSERT_TRUE(echo.has_value());
    EXPECT_EQ(echo->Tag(), 30);
    ExpectStillServed(*client);
    EXPECT_TRUE(log_.Contains("unparseable message of 3 bytes in a datagram dropped")) << log_.All();
}

class ServerFloodTest : public ServerBadInputTest, public ::testing::WithParamInterface<TransportKind> {};

TEST_P(ServerFloodTest, AFloodOfRequestsClosesThatConnectionOnly) {
    auto bystander = Connect(GetParam());
    auto flooder = Connect(GetParam());
    ASSERT_TRUE(bystander->IsConnected() && flooder->IsConnected()) << flooder->Error();
    // 200 requests are ten times the burst. The loop stops at a failed send, since the server may
    // close the connection while the flood is still going out.
    for (int i = 0; i < 200; ++i) {
        if (!flooder->Send(wire::Message::CreateEmpty(23))) break;
    }
    EXPECT_TRUE(flooder->WaitForClose());
    EXPECT_TRUE(log_.Contains("request flood")) << log_.All();
    {
        std::lock_guard lock(logic_.mutex_);
        // An upper bound, because how much of the burst is handled before the close is not fixed.
        // A count taken a little early cannot break it.
        EXPECT_LE(logic_.MessagesFrom(flooder->Id()), 20u) << "no more than the burst reached the logic";
    }
    ExpectStillServed(*bystander);
}

TEST_P(ServerFloodTest, AClientThatDoesNotReadIsClosedPastTheOutboundCap) {
    auto bystander = Connect(GetParam());
    auto sleeper = Connect(GetParam());
    ASSERT_TRUE(bystander->IsConnected() && sleeper->IsConnected()) << sleeper->Error();
    // The logic answers with 32 MB, more than the sockets on both sides can buffer.
    ASSERT_TRUE(sleeper->Send(wire::Message::CreateEmpty(RecordingLogic::kBurstRequest)));
    // The close is observed through the logic, so the test never calls Receive on the sleeper. The
    // burst is 512 messages of 65520 payload bytes, about 32 MB against a cap of 64 KB, and each
    // message stays just below the 65535 limit.
    ASSERT_TRUE(logic_.WaitFor([&](RecordingLogic& logic) { return logic.Disconnected(sleeper->Id()); }));
    EXPECT_TRUE(log_.Contains("bytes waiting to be sent: the client is not reading")) << log_.All();
    ExpectStillServed(*bystander);
}

INSTANTIATE_TEST_SUITE_P(EveryTransport, ServerFloodTest,
                         ::testing::Values(TransportKind::Bichannel, TransportKind::Tcp,
                                           TransportKind::WebSocket),
                         [](const auto& param) { return std::string(TransportKindName(param.param)); });

TEST_F(ServerBadInputTest, AWebSocketClientThatNeverHandshakesIsClosedAtTheDeadline) {
    // A plain TCP client on the WebSocket port that never sends its upgrade request.
    boost::asio::io_context context;
    boost::asio::ip::tcp::socket silent(context);
    silent.connect({boost::asio::ip::make_address("127.0.0.1"), server_.Port(TransportKind::WebSocket)});
    std::array<std::uint8_t, 16> buffer{};
    bool closed = false;
    // The read is there only to notice the close. An orderly close arrives as end of file and an
    // abrupt one as a reset; both count, while received data would leave the flag false.
    silent.async_read_some(
        boost::asio::buffer(buffer), [&](const boost::system::error_code& error, std::size_t) {
            closed = error == boost::asio::error::eof || error == boost::asio::error::connection_reset;
        });
    // Returns as soon as the read completes, so a passing run takes about the 300 ms set-up
    // deadline and the 10 seconds are only the upper bound.
    context.run_for(10s);
    EXPECT_TRUE(closed) << "still open after the set-up deadline";
    EXPECT_TRUE(log_.Contains("set-up not completed in time")) << log_.All();
}

}  // namespace
}  // namespace server::test
