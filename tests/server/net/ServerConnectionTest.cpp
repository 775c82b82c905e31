// The connection set-up, pings, messages to and from the logic, and clean stops, on every transport.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <set>

#include "core/net/wire/MessageWriter.h"
#include "server/net/Asio.h"
#include "server/net/testkit/TestClient.h"
#include "server/net/testkit/TestServer.h"
#include "tests/server/net/RecordingLogic.h"

namespace server::test {
namespace {

using testkit::TestClient;
using testkit::TestServer;
using namespace std::chrono_literals;

// Runs every test once per transport with the server's default options, so no limit is tightened
// here. The logic is declared before the server and therefore outlives it.
class ServerConnectionTest : public ::testing::TestWithParam<TransportKind> {
protected:
    ServerConnectionTest() {
        // Before Start, so that the first message to arrive already finds a sender to answer
        // through.
        logic_.SetSender(server_.Sender());
        server_.Start(logic_);
    }
    std::unique_ptr<TestClient> Connect() {
        return TestClient::Connect(GetParam(), server_.Port(GetParam()));
    }

    RecordingLogic logic_;
    TestServer server_;
};

// Builds a payload that is easy to tell apart: the number marks the message's place in a sequence,
// and the non-ASCII text shows that characters longer than one byte survive the trip.
wire::Message MessageWithPayload(std::uint16_t tag, std::uint16_t value) {
    wire::MessageWriter writer;
    writer.WriteUShort(value);
    writer.WriteString("سلام");
    return wire::Message::Create(tag, writer);
}

TEST_P(ServerConnectionTest, SetUpGreetsAndIdentifiesWithIdsUniqueAmongLiveConnections) {
    auto first = Connect();
    auto second = Connect();
    ASSERT_TRUE(first->IsConnected()) << first->Error();
    ASSERT_TRUE(second->IsConnected()) << second->Error();
    EXPECT_NE(first->Id(), second->Id());
    // The greeting is compared on the two stream transports only: a zero byte first, then a token
    // that has to differ between connections.
    if (GetParam() != TransportKind::WebSocket) {
        EXPECT_EQ(first->Greeting()[0], 0);
        EXPECT_NE(first->Greeting(), second->Greeting()) << "each connection gets its own token";
    }
    ASSERT_TRUE(logic_.WaitFor([](RecordingLogic& logic) { return logic.connected_.size() == 2; }));
    // WaitFor releases the mutex when it returns, so it is taken again before the list is walked.
    std::lock_guard lock(logic_.mutex_);
    std::set<ClientId> ids;
    for (const ConnectionInfo& info : logic_.connected_) {
        EXPECT_EQ(info.kind, GetParam());
        EXPECT_NE(info.remoteAddress.find("127.0.0.1"), std::string::npos);
        ids.insert(info.id);
    }
    // The IDs the logic was told must be the ones the clients received. If both connections had
    // been reported under one ID, the set would hold a single element and the comparison would
    // fail.
    EXPECT_EQ(ids, (std::set<ClientId>{first->Id(), second->Id()}));
}

TEST_P(ServerConnectionTest, AnIdIsReusedOnlyAfterTheLogicHasSeenItsConnectionGo) {
    auto first = Connect();
    ASSERT_TRUE(first->IsConnected()) << first->Error();
    const ClientId firstId = first->Id();

    // From here on OnDisconnected blocks inside the logic, which keeps the first connection's ID
    // from being released.
    logic_.HoldDisconnects(true);
    // Let the logic go on even when an assertion below ends the test early.
    const std::unique_ptr<RecordingLogic, void (*)(RecordingLogic*)> release(
        &logic_, [](RecordingLogic* logic) { logic->HoldDisconnects(false); });
    first->Close();
    // Whether or not the server has noticed the close yet, the ID is still taken, since
    // OnDisconnected cannot have returned. The new connection must therefore get another one.
    auto whileGoing = Connect();
    ASSERT_TRUE(whileGoing->IsConnected()) << whileGoing->Error();
    EXPECT_NE(whileGoing->Id(), firstId);

    // Released here for the normal course of the test. The guard above does the same again at the
    // end, which changes nothing.
    logic_.HoldDisconnects(false);
    ASSERT_TRUE(logic_.WaitFor([&](RecordingLogic& logic) { return logic.Disconnected(firstId); }));
    // The ID comes free right after OnDisconnected returns; an echo through the logic thread
    // shows that moment has passed.
    ASSERT_TRUE(whileGoing->Send(wire::Message::CreateEmpty(23)));
    ASSERT_TRUE(whileGoing->Receive().has_value());
    auto afterwards = Connect();
    ASSERT_TRUE(afterwards->IsConnected()) << afterwards->Error();
    // The freed ID is handed out again while the other stays in use: if the first connection had 4
    // and the second 5, this one gets 4.
    EXPECT_EQ(afterwards->Id(), firstId);
}

TEST_P(ServerConnectionTest, MessagesReachTheLogicAndItsAnswersReachTheClientInOrder) {
    auto client = Connect();
    ASSERT_TRUE(client->IsConnected()) << client->Error();
    // All twenty go out before the first reply is read, so several can be under way at once and a
    // mix-up in their order would show.
    for (std::uint16_t i = 0; i < 20; ++i) ASSERT_TRUE(client->Send(MessageWithPayload(25, i)));
    for (std::uint16_t i = 0; i < 20; ++i) {
        const auto reply = client->Receive();
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->Tag(), 25);
        // No flag may be set: the echo is an ordinary message, neither a ping nor a command.
        EXPECT_EQ(reply->Flags(), 0);
        auto reader = reply->GetReader();
        // The replies carry no other mark of their order, so the number is compared with the
        // position: the first must hold 0, the last 19.
        EXPECT_EQ(reader.ReadUShort(), i);
        EXPECT_EQ(reader.ReadString(), "سلام");
    }
    std::lock_guard lock(logic_.mutex_);
    EXPECT_EQ(logic_.MessagesFrom(client->Id()), 20u);
}

TEST_P(ServerConnectionTest, PingsAreAcknowledgedWithTheirCodeWithoutTheLogic) {
    auto client = Connect();
    ASSERT_TRUE(client->IsConnected()) << client->Error();
    wire::Message ping = wire::Message::CreateEmpty(0);
    ping.MakePing();
    // Kept so that it can be compared with the code in the acknowledgement, which is how a client
    // matches an answer to its ping.
    const std::uint16_t code = ping.PingCode();
    ASSERT_TRUE(client->Send(ping));
    // Command messages from clients are ignored, not echoed.
    wire::Message command = wire::Message::CreateEmpty(7);
    command.SetCommand(true);
    ASSERT_TRUE(client->Send(command));
    ASSERT_TRUE(client->Send(wire::Message::CreateEmpty(23)));

    const auto acknowledgement = client->Receive(TestClient::Acknowledgements::Return);
    ASSERT_TRUE(acknowledgement.has_value());
    EXPECT_TRUE(acknowledgement->IsPingAcknowledgement());
    // The ping bit 0x40 together with 0x20, which marks the acknowledgement.
    EXPECT_EQ(acknowledgement->Flags(), 0x60);
    EXPECT_EQ(acknowledgement->Tag(), 0);
    EXPECT_EQ(acknowledgement->PingCode(), code);
    // Had the command been echoed, a message with tag 7 would arrive here first, since it was sent
    // before tag 23.
    const auto echo = client->Receive();
    ASSERT_TRUE(echo.has_value());
    EXPECT_EQ(echo->Tag(), 23);
    std::lock_guard lock(logic_.mutex_);
    EXPECT_EQ(logic_.MessagesFrom(client->Id()), 1u) << "neither the ping nor the command reached the logic";
}

TEST_P(ServerConnectionTest, TheLogicCanCloseAConnectionAndIsToldOnceItIsGone) {
    // Captures only from here on, and is destroyed before the fixture, so the previous sink is
    // back in place when the server shuts down.
    LogCapture log;
    auto client = Connect();
    ASSERT_TRUE(client->IsConnected()) << client->Error();
    ASSERT_TRUE(client->Send(wire::Message::CreateEmpty(RecordingLogic::kDisconnectRequest)));
    // RecordingLogic sends the message back right after asking for the disconnect. Receiving
    // nothing shows that this late send was dropped.
    EXPECT_FALSE(client->Receive().has_value());
    EXPECT_TRUE(client->WaitForClose());
    ASSERT_TRUE(logic_.WaitFor([&](RecordingLogic& logic) { return logic.Disconnected(client->Id()); }));
    // The words after the colon are the reason that RecordingLogic passed to Disconnect.
    EXPECT_TRUE(log.Contains("closed by the server: asked to")) << log.All();
}

TEST_P(ServerConnectionTest, StopClosesEveryClientAndTellsTheLogic) {
    auto first = Connect();
    auto second = Connect();
    ASSERT_TRUE(first->IsConnected() && second->IsConnected());
    // Called while both clients are connected and idle, so the closes below can only come from the
    // stop.
    server_.Host().Stop();
    EXPECT_TRUE(first->WaitForClose());
    EXPECT_TRUE(second->WaitForClose());
    // The record is read directly, without WaitFor: Stop is expected to have told the logic about
    // both connections before it returns.
    std::lock_guard lock(logic_.mutex_);
    EXPECT_TRUE(logic_.Disconnected(first->Id()));
    EXPECT_TRUE(logic_.Disconnected(second->Id()));
}

INSTANTIATE_TEST_SUITE_P(EveryTransport, ServerConnectionTest,
                         ::testing::Values(TransportKind::Bichannel, TransportKind::Tcp,
                                           TransportKind::WebSocket),
                         [](const auto& param) { return std::string(TransportKindName(param.param)); });

// For tests that need the datagram side or a short set-up deadline. They are not parameterized, as
// the other transports have no datagrams.
class BichannelTest : public ::testing::Test {
protected:
    BichannelTest() {
        logic_.SetSender(server_.Sender());
        server_.Start(logic_);
    }
    RecordingLogic logic_;
    // The lambda is called on the spot, because the options have to be filled in before the server
    // is constructed from them.
    TestServer server_{[] {
        ServerHostOptions options;
        options.setupDeadline = 300ms;
        return options;
    }()};
};

TEST_F(BichannelTest, DatagramsReachTheLogicAndDatagramPingsAreAnsweredByDatagram) {
    auto client = TestClient::Connect(TransportKind::Bichannel, server_.Port(TransportKind::Bichannel));
    ASSERT_TRUE(client->IsConnected()) << client->Error();
    wire::Message ping = wire::Message::CreateEmpty(0);
    ping.MakePing();
    ASSERT_TRUE(client->SendDatagram(ping));
    const auto acknowledgement = client->Receive(TestClient::Acknowledgements::Return);
    ASSERT_TRUE(acknowledgement.has_value());
    EXPECT_TRUE(acknowledgement->IsPingAcknowledgement());
    // The code must come back unchanged on the datagram path too.
    EXPECT_EQ(acknowledgement->PingCode(), ping.PingCode());

    // An ordinary message by datagram must reach the logic and be echoed, just like one sent on
    // the stream.
    ASSERT_TRUE(client->SendDatagram(MessageWithPayload(30, 5)));
    const auto echo = client->Receive();
    ASSERT_TRUE(echo.has_value());
    EXPECT_EQ(echo->Tag(), 30);
}

TEST_F(BichannelTest, NoIdentificationBeforeTheDatagramHandshakeAndAClientWithoutItIsClosed) {
    LogCapture log;
    TestClient::Options options;
    // The client holds back its datagram greeting. It also must not wait for the identification,
    // which never comes in that case.
    options.datagramHandshake = false;
    options.waitForIdentification = false;
    auto client =
        TestClient::Connect(TransportKind::Bichannel, server_.Port(TransportKind::Bichannel), options);
    ASSERT_TRUE(client->IsConnected()) << client->Error();
    // Nothing is sent after the connect, so the close comes from the 300 ms set-up deadline.
    EXPECT_TRUE(client->WaitForClose());
    EXPECT_FALSE(client->Receive().has_value()) << "no identification without the datagram handshake";
    EXPECT_TRUE(log.Contains("set-up not completed in time")) << log.All();
    std::lock_guard lock(logic_.mutex_);
    // The logic hears of a connection only once its set-up is complete, so this one leaves no
    // trace there.
    EXPECT_TRUE(logic_.connected_.empty());
}

// A socket of the test's own with a receive timeout, so a wrong server cannot hang the test.
class RawSocket {
public:
    // The type selects TCP or UDP; the rest of the set-up is the same for both.
    RawSocket(int type, std::uint16_t port) : fd_(socket(AF_INET, type, 0)) {
        // Five seconds and no microseconds. After that recv gives up with -1, which ReceiveSome
        // turns into an empty result.
        timeval timeout{5, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // For a datagram socket this only fixes the peer and contacts nobody, so success says
        // nothing about the server there. For a stream it means that the connection stands.
        connected_ = connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawSocket() { close(fd_); }
    bool Connected() const { return connected_; }
    bool SendAll(std::span<const std::uint8_t> bytes) {
        // A partial send counts as failure and is not continued, which suits the few bytes these
        // tests send.
        return send(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
    }
    std::vector<std::uint8_t> ReceiveSome(std::size_t most) {
        std::vector<std::uint8_t> bytes(most);
        // One call to recv: from a stream it may return less than asked for, and from a datagram
        // socket it returns a single datagram, cut off at the given size.
        const ssize_t got = recv(fd_, bytes.data(), most, 0);
        // A timeout, an error and a closed stream all give an empty vector, so the tests check the
        // size or the parse result.
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return bytes;
    }

private:
    int fd_;
    bool connected_ = false;
};

TEST_F(BichannelTest, AHandshakeWithAnUnknownTokenIsIgnored) {
    const std::uint16_t port = server_.Port(TransportKind::Bichannel);
    RawSocket stream(SOCK_STREAM, port);
    ASSERT_TRUE(stream.Connected());
    // One zero byte and an 8-byte token. The same nine bytes, sent as a datagram, are the
    // handshake.
    const std::vector<std::uint8_t> greeting = stream.ReceiveSome(9);
    ASSERT_EQ(greeting.size(), 9u);
    EXPECT_EQ(greeting[0], 0);

    RawSocket datagrams(SOCK_DGRAM, port);
    std::vector<std::uint8_t> wrongToken = greeting;
    // Flipping every bit of the last byte cannot leave it unchanged (0x3C becomes 0xC3), so the
    // token is surely a different one while its length and first byte stay valid.
    wrongToken[8] ^= 0xFF;
    ASSERT_TRUE(datagrams.SendAll(wrongToken));
    ASSERT_TRUE(datagrams.SendAll(greeting));
    wire::Message ping = wire::Message::CreateEmpty(0);
    ping.MakePing();
    std::vector<std::uint8_t> pingBytes;
    ping.SerializeTo(pingBytes);
    // Sent without waiting for an answer, right after the valid greeting from the same socket, so
    // the server should know the sender by the time it handles the ping.
    ASSERT_TRUE(datagrams.SendAll(pingBytes));

    // Datagrams are handled in order: an answer to the wrong token would come first.
    EXPECT_EQ(datagrams.ReceiveSome(64), std::vector<std::uint8_t>{0x00});
    // Had both greetings been answered, this datagram would be a second single zero byte, which is
    // too short to parse, and the next check would fail.
    const auto acknowledgement = wire::Message::Parse(datagrams.ReceiveSome(64));
    ASSERT_TRUE(acknowledgement.has_value());
    EXPECT_TRUE(acknowledgement->IsPingAcknowledgement());
    EXPECT_EQ(acknowledgement->PingCode(), ping.PingCode());
    // Then the identification: a command message with tag 0 and the client ID.
    const std::vector<std::uint8_t> identification = stream.ReceiveSome(64);
    // Four bytes of length, one of flags, two of tag and two of client ID.
    ASSERT_EQ(identification.size(), 9u);
    EXPECT_EQ(identification[4], 0x80);
    EXPECT_EQ(identification[5], 0);
    EXPECT_EQ(identification[6], 0);
}

TEST(ServerHostTest, TicksCarryTheTimeOfTheServerClock) {
    // Time stands still until Advance is called, which makes exact comparison possible. The clock
    // is declared before the server, which keeps a pointer to it.
    ManualServerClock clock;
    ServerHostOptions options;
    options.tickInterval = 5ms;
    options.clock = &clock;
    RecordingLogic logic;
    TestServer server(logic, options);
    // Waits until ticks are known to be running. It also ensures that ticks_ is not empty, which
    // calling back() below requires.
    ASSERT_TRUE(logic.WaitFor([](RecordingLogic& recorded) { return !recorded.ticks_.empty(); }));
    clock.Advance(std::chrono::seconds(3));
    const TimePoint advanced = clock.Now();
    // A tick under way during Advance may still carry the old time, so the condition is tried
    // again for each new one. Later ticks must carry exactly the advanced time.
    EXPECT_TRUE(logic.WaitFor([&](RecordingLogic& recorded) { return recorded.ticks_.back() == advanced; }));
}

TEST(ServerHostTest, APortThatCannotBeBoundIsSkippedWithALogLine) {
    boost::asio::io_context context;
    // Port 0 lets the system pick a free port. The acceptor keeps it occupied until the end of the
    // test, so the server cannot bind it.
    boost::asio::ip::tcp::acceptor taken(context, {boost::asio::ip::make_address("127.0.0.1"), 0});
    const std::uint16_t takenPort = taken.local_endpoint().port();
    LogCapture log;
    RecordingLogic logic;
    ServerHost host;
    logic.SetSender(host.Sender());
    // Two addresses and two ports make four combinations. The invalid address rules out two and
    // the taken port one, which leaves WebSocket on the loopback address, and that is enough for
    // Start to succeed.
    ASSERT_TRUE(host.Start(logic, {"127.0.0.1", "not-an-address"},
                           {{takenPort, TransportKind::Tcp}, {0, TransportKind::WebSocket}}));
    ASSERT_EQ(host.BoundPorts().size(), 1u);
    EXPECT_EQ(host.BoundPorts()[0].requested.kind, TransportKind::WebSocket);
    // The requested port was 0, so the entry has to report the port the system chose; the client
    // below needs it to connect.
    EXPECT_NE(host.BoundPorts()[0].port, 0);
    EXPECT_TRUE(log.Contains("tcp on 127.0.0.1:" + std::to_string(takenPort) + " skipped")) << log.All();
    EXPECT_TRUE(log.Contains("not-an-address")) << log.All();
    auto client = TestClient::Connect(TransportKind::WebSocket, host.BoundPorts()[0].port);
    EXPECT_TRUE(client->IsConnected()) << client->Error();
}

TEST(ServerHostTest, StartFailsCleanlyWhenNothingCanBeBound) {
    boost::asio::io_context context;
    boost::asio::ip::tcp::acceptor taken(context, {boost::asio::ip::make_address("127.0.0.1"), 0});
    LogCapture log;
    RecordingLogic logic;
    ServerHost host;
    // Only the TCP side of this port is taken, but a bichannel entry needs the stream as well as
    // datagrams, so the entry fails and none is left. No sender is set, as no connection can
    // arrive.
    EXPECT_FALSE(
        host.Start(logic, {"127.0.0.1"}, {{taken.local_endpoint().port(), TransportKind::Bichannel}}));
    EXPECT_TRUE(log.Contains("no port could be bound")) << log.All();
}

}  // namespace
}  // namespace server::test
