/*
 * Exercises the network manager's connect path against real loopback servers and against targets
 * that cannot work: an unknown transport, unusable addresses, a refused port and a server that
 * goes away. An attempt reports through a callback that fills a shared outcome on the attempt's
 * thread. The tests mostly poll that outcome while stepping frames, then check the connection
 * state and the log. In the first test the message manager of the lobby and the ping label show
 * that answers also travel back through the frame loop.
 */
#include <atomic>
#include <string>

#include "core/net/wire/Tags.h"
#include "core/protocol/PlayerServiceMessages.h"
#include "engine/base/Format.h"
#include "game/lobby/MessageMngRooms.h"
#include "server/net/testkit/TestServer.h"
#include "tests/game/net/Messages.h"
#include "tests/game/net/NetFixture.h"
#include "tests/game/net/SilentServer.h"

namespace {

// Answers every game message with an empty message of the same tag. Declared before the server,
// so it outlives the server's threads.
class EchoLogic : public server::ServerLogic {
public:
    // Called on the server's logic thread while the test reads the value from its own, so the ID
    // is kept in an atomic.
    void OnConnected(const server::ConnectionInfo& connection) override { lastClientId = connection.id; }
    void OnMessage(server::ClientId client, const wire::Message& message) override {
        // The gift count comes back as it went (a count the lobby can read), anything else empty.
        const bool giftCount = message.Tag() == TagValue(Tags::Message::RM_GiftNum);
        sender->Send(client, giftCount ? message : wire::Message::CreateEmpty(message.Tag()));
    }
    void OnDisconnected(server::ClientId) override {}

    // Not owned. It must be set before the server starts, because OnMessage uses it without a null
    // check.
    server::ClientSender* sender = nullptr;
    std::atomic<std::uint16_t> lastClientId{0};
};

class Connect : public NetFixture {};

class ConnectOverTransport : public Connect, public ::testing::WithParamInterface<server::TransportKind> {};

TEST_P(ConnectOverTransport, ReachesALoopbackServerAndTalksBothWays) {
    // Lost connections are reported in this scene, so the popup check at the end would catch a
    // local disconnect treated as a loss.
    GoToLobbyScene();
    auto& rooms = AddToScene<MessageMngRooms>("MessageMngRooms");
    // The echoed gift count needs the lobby's manager to handle it; without one it would be held
    // for retry and its log line would not appear.
    Net().SetMessageMng(nullptr, &rooms, nullptr);
    EchoLogic logic;
    server::testkit::TestServer testServer;
    logic.sender = &testServer.Sender();
    testServer.Start(logic);

    const auto outcome =
        StartConnect(true, static_cast<std::uint8_t>(GetParam()), testServer.Port(GetParam()));
    // The callback stores the error before it raises the count, so once the count is above 0 the
    // error can be read from this thread.
    ASSERT_TRUE(PollUntil([&] { return outcome->calls.load() > 0; }));
    EXPECT_FALSE(outcome->error);
    ASSERT_TRUE(Net().IsConnected());
    EXPECT_TRUE(Logged("DRNetworkManager: CallBack = Connected... (Exception is null)"));
    EXPECT_TRUE(
        Logged(engine::Format("DRNetworkManager: ConnectIPv: Try connect to isIpv4=(True), "
                              "connectionTypeFromTag=({0}), portNum=({1})",
                              static_cast<int>(GetParam()), testServer.Port(GetParam()))));
    // The server's logic thread learns of the connection on its own time; the ID it saw is the one we got.
    EXPECT_TRUE(PollUntil([&] { return logic.lastClientId.load() == Net().DRClientID(); }))
        << Net().DRClientID() << " vs " << logic.lastClientId.load();

    // Echoed back, it reads as a gift count of 0.
    wire::MessageWriter giftCount = protocol::Encode(protocol::GiftNumReply{0});
    Net().SendMessage(giftCount, TagValue(Tags::Message::RM_GiftNum), 1);
    // PollUntil steps frames while it waits, and that is what carries the received message from
    // the network side to the manager.
    EXPECT_TRUE(PollUntil([&] { return Logged("MessageMngRooms: RM_GiftNum"); }))
        << "the answer came through the frame's network step";

    // The ping goes unreliable (as a datagram where the transport has them); its answer fills the label.
    Net().SendPingMessage();
    EXPECT_TRUE(PollUntil([&] { return Ping().txtPing->GetKeyName() == "Ping"; }));

    EXPECT_TRUE(Net().Disconnect());
    // Gives the disconnect a frame to take effect, so a popup it wrongly raised would be seen
    // below.
    H().Step();
    EXPECT_FALSE(Net().IsConnected());
    EXPECT_FALSE(PopupShown()) << "a local disconnect is not a lost connection";
}

INSTANTIATE_TEST_SUITE_P(Transports, ConnectOverTransport,
                         ::testing::Values(server::TransportKind::Bichannel, server::TransportKind::Tcp,
                                           server::TransportKind::WebSocket),
                         [](const auto& param) {
                             // The numeric kind is the same value that is passed to Connect, and
                             // it keeps the three test names distinct.
                             return "Type" + std::to_string(static_cast<int>(param.param));
                         });

TEST_F(Connect, AnUnknownTransportIsLoggedAndNeverCallsBack) {
    // The manager knows no transport 3, so the attempt ends at the check of the type and the port
    // plays no part.
    const auto outcome = StartConnect(true, 3, 9000);
    EXPECT_TRUE(
        Logged(engine::LogLevel::Error, "DRNetworkManager: Connect: connectionTypeFromTag (3) is not valid"));
    // The callback must stay silent for good, so ten frames pass before the count is checked.
    H().Step(10);
    EXPECT_EQ(outcome->calls.load(), 0);
    EXPECT_FALSE(Net().IsConnecting());
    EXPECT_FALSE(Net().IsConnected());
}

// One address family and the error line expected when its address cannot be found.
struct UnknownAddress {
    bool isIpv4;
    const char* line;
};

class AddressNotFound : public Connect, public ::testing::WithParamInterface<UnknownAddress> {};

TEST_P(AddressNotFound, IsLoggedAndCallsBackOnceWithoutAnError) {
    // Both families are made unusable at once: the IPv4 lookup finds nothing and the IPv6 text
    // does not parse. The parameter then picks which one is tried.
    DRNetwokManager::ServerSettings where;
    where.hostName = "game-server";
    where.lookUpIpv4 = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
    where.ipv6Address = "not an address";
    Net().SetSettings(where);
    const auto outcome = StartConnect(GetParam().isIpv4, 1, 9000);
    ASSERT_TRUE(PollUntil([&] { return outcome->calls.load() > 0; }));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, GetParam().line));
    // Three more frames give a second callback the chance to show itself before the count is
    // compared with 1.
    H().Step(3);
    EXPECT_EQ(outcome->calls.load(), 1);
    // The error stays empty although the attempt failed, so a caller has to ask IsConnected as
    // well, as ConnectAndWait does.
    EXPECT_FALSE(outcome->error);
    EXPECT_FALSE(Net().IsConnected());
    EXPECT_FALSE(Logged("Try connect to"));
    EXPECT_FALSE(Logged("DRNetworkManager: CallBack = ")) << "the caller hears of it directly";
}

// The IPv6 address is a setting read at once: a bad one is known before Connect returns.
TEST_F(Connect, ABadIpv6AddressCallsBackBeforeConnectReturns) {
    DRNetwokManager::ServerSettings where;
    where.ipv6Address = "not an address";
    Net().SetSettings(where);
    const auto outcome = StartConnect(false, 1, 9000);
    // No frame is stepped and nothing is polled after StartConnect, so a count of 1 means the
    // callback ran inside the call.
    EXPECT_EQ(outcome->calls.load(), 1);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Connection fail using ipv4 = False"));
}

INSTANTIATE_TEST_SUITE_P(Families, AddressNotFound,
                         ::testing::Values(UnknownAddress{true, "Connection fail using ipv4 = True"},
                                           UnknownAddress{false, "Connection fail using ipv4 = False"}),
                         [](const auto& param) {
                             return param.param.isIpv4 ? std::string("Ipv4") : std::string("Ipv6");
                         });

TEST_F(Connect, TheHostNameComesFromTheSettings) {
    std::string asked;
    DRNetwokManager::ServerSettings where;
    where.hostName = "game-server";
    where.lookUpIpv4 = [&asked](std::string_view host) -> std::optional<std::string> {
        // Copies the name, since the view need not outlive the call. The test reads it only after
        // the attempt has ended.
        asked = std::string(host);
        return "127.0.0.1";
    };
    Net().SetSettings(where);
    SilentServer server;
    ASSERT_TRUE(ConnectAndWait(1, server.Port()));
    EXPECT_EQ(asked, "game-server");
}

TEST_F(Connect, ARefusedConnectionIsReportedWithItsError) {
    // The silent server listens on IPv4 only, so nothing answers at the IPv6 loopback address.
    SilentServer server;
    const auto outcome = StartConnect(false, 1, server.Port());
    ASSERT_TRUE(PollUntil([&] { return outcome->calls.load() > 0; }));
    // Here an address was found and the attempt itself failed, so the error is set, unlike in the
    // address tests above.
    EXPECT_TRUE(outcome->error);
    EXPECT_FALSE(Net().IsConnected());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "DRNetworkManager: CallBack = "));
}

TEST_F(Connect, ALostConnectionOutsideTheLoginSceneOffersARestart) {
    GoToLobbyScene();
    // Held by pointer so that the test can destroy the server, and with it the connection, while
    // the client is still connected.
    auto server = std::make_unique<SilentServer>();
    ASSERT_TRUE(ConnectAndWait(1, server->Port()));
    server.reset();
    EXPECT_TRUE(PollUntil([&] { return PopupShown(); }));
    EXPECT_FALSE(Net().IsConnected());
}

TEST_F(Connect, TheMessageClientLeavesTheManagerWithItsComponent) {
    ASSERT_NE(Net().DRClient, nullptr);
    // Destroys the engine with its scenes and components. H() and E() dereference the harness and
    // cannot be used from here on, while Net() and Registered() go through singletons. TearDown's
    // second reset of the empty pointer does nothing.
    harness.reset();
    EXPECT_EQ(Net().DRClient, nullptr);
    EXPECT_EQ(Registered<DRNPing>(), nullptr);
    EXPECT_EQ(Registered<DRNetworkMono>(), nullptr);
}

}  // namespace
