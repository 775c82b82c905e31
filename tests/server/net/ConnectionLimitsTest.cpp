// Connections that say nothing are closed after the idle timeout, whatever keeps talking stays; a
// burst of stream-plus-datagram set-ups all complete; a greeting sent twice is answered once.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <array>
#include <boost/asio.hpp>
#include <memory>
#include <vector>

#include "core/net/wire/Framing.h"
#include "server/net/testkit/TestClient.h"
#include "server/net/testkit/TestServer.h"
#include "tests/server/net/RecordingLogic.h"

namespace server::test {
namespace {

namespace asio = boost::asio;
using testkit::TestClient;
using testkit::TestServer;
using namespace std::chrono_literals;

// Each test runs once per transport, against a server of its own that is already running when the
// test body starts.
class ConnectionLimits : public ::testing::TestWithParam<TransportKind> {
protected:
    // Static because it is called from the initializer of server_, before the constructor body
    // runs, so it must not rely on any member.
    static ServerHostOptions Options() {
        ServerHostOptions options;
        options.idleTimeout = 300ms;
        return options;
    }
    ConnectionLimits() {
        // The logic gets its sender before the server starts: once connections can arrive,
        // OnMessage answers through that pointer, which is null until SetSender is called.
        logic_.SetSender(server_.Sender());
        server_.Start(logic_);
    }

    // The order of these members matters. They are destroyed in reverse, so the server goes first,
    // while the logic it calls and the log sink it writes to still exist.
    LogCapture log_;
    RecordingLogic logic_;
    TestServer server_{Options()};
};

TEST_P(ConnectionLimits, AnIdleConnectionIsClosedWhileAPingingOneStays) {
    const TransportKind kind = GetParam();
    auto idle = TestClient::Connect(kind, server_.Port(kind));
    auto pinging = TestClient::Connect(kind, server_.Port(kind));
    ASSERT_TRUE(idle->IsConnected() && pinging->IsConnected());
    // Pings only, never a game message; on bichannel as datagrams, as the game sends them.
    bool idleClosed = false;
    // WaitForClose below also sets the pace: a round takes about 100 ms, so the pings come well
    // within the 300 ms timeout. Thirty rounds give the idle connection about 3 seconds, ten times
    // the timeout, before the test gives up on it.
    for (int round = 0; round < 30 && !idleClosed; ++round) {
        wire::Message ping = wire::Message::CreateEmpty(0);
        ping.MakePing();
        ASSERT_TRUE(kind == TransportKind::Bichannel ? pinging->SendDatagram(ping) : pinging->Send(ping));
        // Return asks for the acknowledgement itself. Reading it in every round shows that the
        // ping arrived and that this connection is still served.
        const auto acknowledgement = pinging->Receive(TestClient::Acknowledgements::Return);
        ASSERT_TRUE(acknowledgement && acknowledgement->IsPingAcknowledgement()) << "round " << round;
        idleClosed = idle->WaitForClose(100ms);
    }
    // The loop also ends when its rounds run out, so the flag decides which of the two happened.
    // EXPECT lets the checks on the other connection run even then.
    EXPECT_TRUE(idleClosed) << "the idle connection stayed open";
    EXPECT_TRUE(log_.Contains("nothing received for")) << log_.All();
    // Pings never reach the logic, so one ordinary message shows that the whole path still works.
    // RecordingLogic echoes tag 23, as it is neither of its two special tags.
    ASSERT_TRUE(pinging->Send(wire::Message::CreateEmpty(23)));
    const auto echo = pinging->Receive();
    ASSERT_TRUE(echo.has_value()) << "the pinging connection was closed too";
    EXPECT_EQ(echo->Tag(), 23);
}

INSTANTIATE_TEST_SUITE_P(EveryTransport, ConnectionLimits,
                         ::testing::Values(TransportKind::Bichannel, TransportKind::Tcp,
                                           TransportKind::WebSocket),
                         [](const auto& param) { return std::string(TransportKindName(param.param)); });

// Many game clients at once, each in the steps the game takes: the stream, its greeting, the
// greeting again as a datagram every half second until answered, then the identification.
class SetUpBurst {
public:
    SetUpBurst(asio::io_context& context, std::uint16_t port, std::size_t count)
        : context_(context), port_(port) {
        // Pending handlers keep references to a client and its buffers. Holding each client by
        // pointer keeps its address fixed while the vector grows.
        for (std::size_t i = 0; i < count; ++i) clients_.push_back(std::make_unique<Client>(context));
    }

    // The number of clients that received their identification before the deadline.
    std::size_t Run(std::chrono::seconds deadline) {
        const asio::ip::address loopback = asio::ip::make_address("127.0.0.1");
        for (auto& client : clients_) {
            // The capture refers to the vector's element, not to something local to the loop, so
            // it stays valid afterwards. It would dangle if clients_ were resized while a connect
            // is pending.
            client->stream.async_connect({loopback, port_},
                                         [this, &client](const boost::system::error_code& error) {
                                             if (!error) ReadGreeting(*client);
                                         });
        }
        // All handlers run here, on the calling thread, so the flags need no lock. The call
        // returns early once no work is left; a client still waiting for its answer keeps its
        // timer going, and then the full deadline passes.
        context_.run_for(deadline);
        std::size_t done = 0;
        for (const auto& client : clients_) done += client->identified ? 1 : 0;
        return done;
    }

private:
    struct Client {
        explicit Client(asio::io_context& context) : stream(context), datagrams(context), resend(context) {}
        asio::ip::tcp::socket stream;
        asio::ip::udp::socket datagrams;
        asio::steady_timer resend;
        // The buffers live in the client because an asynchronous read needs its memory until the
        // handler has run. These 9 bytes are sent back unchanged as the datagram greeting.
        std::array<std::uint8_t, 9> greeting{};
        std::array<std::uint8_t, 16> answer{};
        std::array<std::uint8_t, 64> identification{};
        bool acknowledged = false;
        bool identified = false;
    };

    // Starts the chain for one client: the greeting from the stream, then the datagram exchange,
    // then the identification. Each step is started by the handler of the one before, and a failed
    // stream read simply ends the chain, leaving the client uncounted.
    void ReadGreeting(Client& client) {
        asio::async_read(
            client.stream, asio::buffer(client.greeting),
            [this, &client](const boost::system::error_code& error, std::size_t) {
                if (error) return;
                boost::system::error_code ignored;
                client.datagrams.open(asio::ip::udp::v4(), ignored);
                // Connecting a datagram socket sends nothing. It fixes the peer, so send needs no
                // address and datagrams from elsewhere are not received. Errors are dropped here
                // because such a client shows up as missing from the final count.
                client.datagrams.connect({client.stream.remote_endpoint().address(), port_}, ignored);
                client.datagrams.async_receive(
                    asio::buffer(client.answer),
                    [this, &client](const boost::system::error_code& e, std::size_t n) {
                        // The expected answer is exactly one zero byte. There is only this one
                        // receive, so after anything else the client stays unacknowledged and goes
                        // on resending until the run ends.
                        if (e || n != 1 || client.answer[0] != 0) return;
                        // Set before the cancel, because cancel cannot recall a timer handler that
                        // is already queued with success. That handler calls SendGreeting once
                        // more, which then stops at the flag.
                        client.acknowledged = true;
                        client.resend.cancel();
                        ReadIdentification(client);
                    });
                SendGreeting(client);
            });
    }

    // Sends the greeting and arms a timer that calls this method again, so the repetition lasts
    // until the answer arrives or the timer is cancelled.
    void SendGreeting(Client& client) {
        if (client.acknowledged) return;
        boost::system::error_code ignored;
        client.datagrams.send(asio::buffer(client.greeting), 0, ignored);
        client.resend.expires_after(TestClient::kGreetingResendInterval);
        client.resend.async_wait([this, &client](const boost::system::error_code& error) {
            if (!error) SendGreeting(client);
        });
    }

    void ReadIdentification(Client& client) {
        // The identification: a 4-byte length, flags 0x80, tag 0, the ushort client ID.
        asio::async_read(client.stream,
                         asio::buffer(client.identification.data(), wire::kStreamLengthPrefixSize + 5),
                         [&client](const boost::system::error_code& error, std::size_t) {
                             // The read covers the length prefix plus 5 bytes: one of flags, two
                             // of tag and two of ID. Index 4 is therefore the flags byte. A stream
                             // that ends early reports an error and leaves the client
                             // unidentified.
                             client.identified = !error && client.identification[4] == 0x80;
                         });
    }

    asio::io_context& context_;
    std::uint16_t port_;
    std::vector<std::unique_ptr<Client>> clients_;
};

TEST(ConnectionBurst, AThousandSimultaneousStreamPlusDatagramSetUpsAllComplete) {
    constexpr std::size_t kClients = 1000;
    // Each client holds two descriptors and the server one more.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // Raises the soft limit towards 4000 without passing the hard limit, and never lowers it. With
    // soft 1024 and hard 4096 it becomes 4000; with hard 2048 it becomes 2048, and the test is
    // skipped below.
    files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 4 * kClients));
    setrlimit(RLIMIT_NOFILE, &files);
    // Read back because setrlimit may have failed; the decision rests on the limit really in
    // force. The need is 3 descriptors for each of 1000 clients plus 100 spare, 3100 in all.
    getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < 3 * kClients + 100)
        GTEST_SKIP() << "only " << files.rlim_cur << " descriptors allowed";

    LogCapture log;
    RecordingLogic logic;
    ServerHostOptions options;
    // Shorter than the 8 seconds the burst may run, so a set-up that the server gives up on is
    // logged while the test is still watching.
    options.setupDeadline = 5000ms;
    TestServer server(options);
    logic.SetSender(server.Sender());
    server.Start(logic);

    asio::io_context context;
    // Declared after the context, so the sockets and timers are destroyed before the context they
    // use. Handlers still pending at that point are discarded without being run.
    SetUpBurst burst(context, server.Port(TransportKind::Bichannel), kClients);
    EXPECT_EQ(burst.Run(std::chrono::seconds(8)), kClients);
    EXPECT_FALSE(log.Contains("set-up not completed in time")) << log.All().substr(0, 2000);
    // The clients' count shows only their side. This one checks that the logic was told of the
    // same number of connections, and waits in case its record is not complete yet.
    EXPECT_TRUE(
        logic.WaitFor([&](RecordingLogic& recorded) { return recorded.connected_.size() == kClients; }));
}

TEST(DatagramGreeting, AGreetingSentAgainIsNotTakenForAMessage) {
    LogCapture log;
    RecordingLogic logic;
    TestServer server;
    logic.SetSender(server.Sender());
    server.Start(logic);
    // Connect carries out the whole set-up, so the first greeting has already been answered when
    // the raw datagram below repeats it.
    auto client = TestClient::Connect(TransportKind::Bichannel, server.Port(TransportKind::Bichannel));
    ASSERT_TRUE(client->IsConnected()) << client->Error();
    // The answer to the first greeting got lost, say: the client sends it again.
    ASSERT_TRUE(client->SendRawDatagram(client->Greeting()));
    ASSERT_TRUE(client->Send(wire::Message::CreateEmpty(23)));
    const auto echo = client->Receive();
    ASSERT_TRUE(echo.has_value());
    EXPECT_EQ(echo->Tag(), 23) << "the repeated greeting reached the logic or was answered";
    // MessagesFrom does not lock by itself, so the caller has to hold the mutex. One message is
    // expected, the one with tag 23; a second would be the repeated greeting.
    std::lock_guard lock(logic.mutex_);
    EXPECT_EQ(logic.MessagesFrom(client->Id()), 1u);
}

}  // namespace
}  // namespace server::test
