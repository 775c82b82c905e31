/*
 * Runs the message client against scripted servers on loopback and checks the whole path from
 * connecting to raised events. A server session plays its part on its own thread: greeting, then
 * usually an identification frame, then the frames the test is about. The connect callback reports
 * through ConnectOutcome, while messages and disconnects stay queued until the test calls
 * DispatchEvents and then land in RaisedEvents. Tests therefore wait for the outcome first, check
 * the connection state, and dispatch before they look at events. Values shared with a session
 * thread are atomic or held under a mutex.
 */
#include <gtest/gtest.h>

#include "core/net/wire/Message.h"
#include "engine/base/Log.h"
#include "game/net/connection/MessageClient.h"
#include "game/net/connection/TCPOnlyClientConnection.h"
#include "tests/game/net/connection/FakeServers.h"

namespace {

using namespace testnet;
using net::ConnectionState;
using net::SendMode;
using net::SocketError;

// The default timeouts on the given network service.
net::MessageClientOptions OnNetwork(std::shared_ptr<net::NetworkService> network) {
    net::MessageClientOptions options;
    options.network = std::move(network);
    return options;
}

// The outcome of one connect attempt, as its callback saw it.
class ConnectOutcome {
public:
    // The callback captures this object, so the outcome has to outlive the attempt. The error is
    // stored under the same lock as done_, so whoever sees done_ set also sees the final error.
    net::MessageClient::ConnectCallback Callback() {
        return [this](const std::optional<net::ConnectionError>& error) {
            std::lock_guard lock(mutex_);
            error_ = error;
            done_ = true;
        };
    }
    // Returns false when the callback has not run within the default deadline of five seconds.
    bool Wait() {
        return WaitUntil([this] {
            std::lock_guard lock(mutex_);
            return done_;
        });
    }
    // Empty both before the callback has run and after an attempt without an error, so call Wait()
    // first.
    std::optional<net::ConnectionError> Error() const {
        std::lock_guard lock(mutex_);
        return error_;
    }

private:
    mutable std::mutex mutex_;
    // Kept apart from error_, because an empty error is also a valid outcome.
    bool done_ = false;
    std::optional<net::ConnectionError> error_;
};

// Everything the client raised on the thread that dispatched it.
struct RaisedEvents {
    // The handlers capture this object and write without a lock, which relies on the client
    // raising events on the thread that calls DispatchEvents. The client must not dispatch once
    // this object is gone.
    explicit RaisedEvents(net::MessageClient& client) {
        client.MessageReceived.Subscribe(
            [this](std::uint16_t tag, const wire::Message& message, SendMode mode) {
                threads.push_back(std::this_thread::get_id());
                tags.push_back(tag);
                messages.push_back(message);
                modes.push_back(mode);
                order.push_back('m');
            });
        client.Disconnected.Subscribe([this](bool local, SocketError error, const std::string& exception) {
            threads.push_back(std::this_thread::get_id());
            disconnects.push_back({local, error, exception});
            order.push_back('d');
        });
    }
    struct Disconnect {
        bool local;
        SocketError error;
        std::string exception;
    };
    // One entry per event of either kind, so a test can check where the handlers ran.
    std::vector<std::thread::id> threads;
    // Tags, messages and modes run in parallel: the same index in the three belongs to one
    // message.
    std::vector<std::uint16_t> tags;
    std::vector<wire::Message> messages;
    std::vector<SendMode> modes;
    std::vector<Disconnect> disconnects;
    // One letter per event in the order raised: two messages and then a lost connection give
    // "mmd".
    std::string order;
};

// Dispatches once per "frame" on this thread until `condition` holds.
bool DispatchUntil(net::MessageClient& client, const std::function<bool()>& condition) {
    // Dispatching comes before the check, so the condition sees events queued up to this pass.
    // Both run on the calling thread, so conditions may read RaisedEvents directly.
    return WaitUntil([&] {
        client.DispatchEvents();
        return condition();
    });
}

// Without a second argument the connection runs on the shared network service. A test that gives
// the client its own service passes the same one here.
std::shared_ptr<net::TCPOnlyClientConnection> TcpConnection(
    std::uint16_t port, std::shared_ptr<net::NetworkService> network = net::NetworkService::Shared()) {
    return std::make_shared<net::TCPOnlyClientConnection>("127.0.0.1", port, true, net::ConnectionOptions{},
                                                          std::move(network));
}

TEST(MessageClientOptions, DefaultsAreTheProtocolTimeouts) {
    const net::MessageClientOptions options;
    EXPECT_EQ(options.identificationTimeout, 10000ms);
    EXPECT_EQ(options.connection.greetingTimeout, 5000ms);
    EXPECT_EQ(options.connection.datagramAcknowledgementTimeout, 5000ms);
    EXPECT_EQ(options.network, nullptr);
}

TEST(MessageClient, TakesTheClientIdAndHandsOnlyGameMessagesToTheGame) {
    // Guards the two vectors below, which the session thread fills and the test reads. They are
    // declared before the server so that they are still alive while its thread runs.
    std::mutex mutex;
    std::vector<Bytes> datagrams;
    std::vector<Bytes> frames;
    FakeStreamServer server(
        [&](ServerPeer& peer, ServerDatagrams* udp) {
            peer.Send(Greeting());
            // The datagram exchange comes before the identification. The server has to receive
            // first, since Reply goes to the sender of the last datagram.
            if (!udp->Receive()) return;
            udp->Reply({0x00});
            // The three frames leave in one write. The first gives the client its ID, and of the
            // other two just the message with tag 23 may reach the game; its payload 0x00 0x07
            // reads back as 7.
            peer.Send(Concat({Frame(IdentificationMessage(0x1234)),
                              Frame({0x80, 0x00, 0x05, 0x00, 0x01}),  // another command: ignored
                              Frame(PlainMessage(23, {0x00, 0x07}))}));
            // The ping is expected on the UDP socket and the message with tag 23 on the stream. If
            // either does not arrive, its vector stays empty and the comparison at the end of the
            // test fails.
            if (std::optional<Bytes> datagram = udp->Receive()) {
                std::lock_guard lock(mutex);
                datagrams.push_back(*datagram);
            }
            if (std::optional<Bytes> frame = peer.ReadFrame()) {
                std::lock_guard lock(mutex);
                frames.push_back(*frame);
            }
        },
        "127.0.0.1", true);

    net::MessageClient client;
    RaisedEvents events(client);
    ConnectOutcome outcome;
    client.ConnectInBackground("127.0.0.1", server.Port(), true, outcome.Callback());
    ASSERT_TRUE(outcome.Wait());
    EXPECT_FALSE(outcome.Error().has_value());
    EXPECT_EQ(client.ConnectionState(), ConnectionState::Connected);
    EXPECT_EQ(client.ClientID(), 0x1234);

    ASSERT_TRUE(DispatchUntil(client, [&] { return !events.tags.empty(); }));
    EXPECT_EQ(events.tags, std::vector<std::uint16_t>{23});
    EXPECT_EQ(events.messages[0].GetReader().ReadUShort(), 7);
    EXPECT_TRUE(events.messages[0].IsReadOnly());
    EXPECT_EQ(events.modes, std::vector<SendMode>{SendMode::Reliable});

    wire::Message ping = wire::Message::CreateEmpty(0);
    ping.MakePing();
    EXPECT_TRUE(client.SendMessage(ping, SendMode::Unreliable));
    EXPECT_TRUE(client.SendMessage(wire::Message::CreateEmpty(23), SendMode::Reliable));
    // Both reads have finished once the session is done, so the vectors hold their final contents.
    ASSERT_TRUE(WaitUntil([&] { return server.SessionDone(); }));
    std::lock_guard lock(mutex);
    std::vector<std::uint8_t> pingBytes;
    // A datagram carries the bare serialized message, whereas on the stream a length goes in
    // front, which ReadFrame takes off again.
    ping.SerializeTo(pingBytes);
    EXPECT_EQ(datagrams, std::vector<Bytes>{pingBytes});
    EXPECT_EQ(frames, std::vector<Bytes>{PlainMessage(23)});
}

TEST(MessageClient, NoClientIdInTimeDisconnectsAndStillCompletesWithoutAnError) {
    engine::CapturingLogSink log;
    std::atomic<bool> closedByClient{false};
    FakeStreamServer server([&](ServerPeer& peer, ServerDatagrams*) {
        // An ordinary message in place of the identification: it must not count as one, so the
        // client keeps waiting for its ID until the timeout.
        peer.Send(Concat({Greeting(), Frame(PlainMessage(23))}));
        closedByClient.store(peer.WaitForClientClose());
    });
    net::MessageClientOptions shortIdentificationWait;
    // Shortened from the default of ten seconds, which is longer than the five seconds
    // outcome.Wait() allows.
    shortIdentificationWait.identificationTimeout = 200ms;
    net::MessageClient client(shortIdentificationWait);
    RaisedEvents events(client);
    ConnectOutcome outcome;
    client.ConnectInBackground(TcpConnection(server.Port()), outcome.Callback());
    ASSERT_TRUE(outcome.Wait());
    // A missing ID is not passed to the callback as an error, so a caller has to check the
    // connection state as well to know whether it is connected.
    EXPECT_FALSE(outcome.Error().has_value());
    EXPECT_EQ(client.ConnectionState(), ConnectionState::Disconnected);
    EXPECT_TRUE(WaitUntil([&] { return closedByClient.load(); }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no client ID from the server within 200 ms"));
    // The attempt never connected, so no lost connection is reported.
    client.DispatchEvents();
    EXPECT_TRUE(events.disconnects.empty());
    EXPECT_FALSE(client.SendMessage(wire::Message::CreateEmpty(23), SendMode::Reliable));
}

// An identification command too short to hold an ID is ignored; the one after it connects.
TEST(MessageClient, AnIdentificationWithoutAnIdIsIgnoredAndTheNextOneConnects) {
    engine::CapturingLogSink log;
    FakeStreamServer server([&](ServerPeer& peer, ServerDatagrams*) {
        // The first frame has one byte, 0x12, after its three header bytes, while an ID takes two.
        // The client must skip it and take 0x0203 from the next frame.
        peer.Send(
            Concat({Greeting(), Frame({0x80, 0x00, 0x00, 0x12}), Frame(IdentificationMessage(0x0203))}));
        peer.WaitForClientClose();
    });
    net::MessageClient client;
    ConnectOutcome outcome;
    client.ConnectInBackground(TcpConnection(server.Port()), outcome.Callback());
    ASSERT_TRUE(outcome.Wait());
    EXPECT_FALSE(outcome.Error().has_value());
    EXPECT_EQ(client.ConnectionState(), ConnectionState::Connected);
    EXPECT_EQ(client.ClientID(), 0x0203);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "identification message without a client ID, ignored"));
    client.Disconnect();
}

TEST(MessageClient, AFailedConnectReportsItsError) {
    std::uint16_t port = 0;
    {
        // Starts a server just to learn a free port and destroys it at the end of the block.
        // Nothing listens there afterwards, so the connect is refused.
        FakeStreamServer closed([](ServerPeer&, ServerDatagrams*) {});
        port = closed.Port();
    }
    net::MessageClient client;
    ConnectOutcome outcome;
    client.ConnectInBackground(TcpConnection(port), outcome.Callback());
    ASSERT_TRUE(outcome.Wait());
    ASSERT_TRUE(outcome.Error().has_value());
    EXPECT_EQ(outcome.Error()->error, SocketError::ConnectionRefused);
    EXPECT_EQ(client.ConnectionState(), ConnectionState::Disconnected);
}

TEST(MessageClient, EventsReachTheMainThreadInArrivalOrderWithTwoNetworkThreads) {
    constexpr int kMessages = 300;
    FakeStreamServer server([&](ServerPeer& peer, ServerDatagrams*) {
        peer.Send(Concat({Greeting(), Frame(IdentificationMessage(1))}));
        Bytes burst;
        for (int i = 0; i < kMessages; ++i) {
            // The payload is the message's index, high byte first: 299 is sent as 0x01 0x2B. The
            // test reads it back to find a lost, doubled or reordered message.
            const Bytes frame =
                Frame(PlainMessage(5, {static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)}));
            burst.insert(burst.end(), frame.begin(), frame.end());
            // Uneven bursts, so messages straddle reads.
            if (i % 37 == 36) {
                peer.Send(burst);
                burst.clear();
            }
        }
        // 300 messages make eight bursts of 37, and this send carries the remaining four. The
        // close follows at once, so the client may see the end of the stream while messages are
        // still queued.
        peer.Send(burst);
        peer.Close();
    });
    // Two threads, so that handlers could overlap if the client did not keep them in order. The
    // client and the connection share this service.
    auto network = std::make_shared<net::NetworkService>(2);
    ASSERT_EQ(network->ThreadCount(), 2);
    net::MessageClient client(OnNetwork(network));
    RaisedEvents events(client);
    ConnectOutcome outcome;
    client.ConnectInBackground(TcpConnection(server.Port(), network), outcome.Callback());
    ASSERT_TRUE(outcome.Wait());
    // The disconnect should be the last event raised, so once it is here the full count of
    // messages can be checked without waiting again.
    ASSERT_TRUE(DispatchUntil(client, [&] { return !events.disconnects.empty(); }));

    ASSERT_EQ(events.messages.size(), static_cast<std::size_t>(kMessages));
    for (int i = 0; i < kMessages; ++i) {
        ASSERT_EQ(events.messages[static_cast<std::size_t>(i)].GetReader().ReadUShort(), i)
            << "message " << i;
    }
    EXPECT_EQ(events.order, std::string(kMessages, 'm') + "d");
    ASSERT_EQ(events.disconnects.size(), 1u);
    // The server closed in an orderly way: the event is not local, and its error is Success with
    // no exception text.
    EXPECT_FALSE(events.disconnects[0].local);
    EXPECT_EQ(events.disconnects[0].error, SocketError::Success);
    EXPECT_EQ(events.disconnects[0].exception, "");
    for (std::thread::id id : events.threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(client.ConnectionState(), ConnectionState::Disconnected);
}

TEST(MessageClient, RecordsTheRoundTripOfAKnownPingCodeOnly) {
    std::atomic<std::uint16_t> pingCode{0};
    FakeStreamServer server([&](ServerPeer& peer, ServerDatagrams*) {
        peer.Send(Concat({Greeting(), Frame(IdentificationMessage(1))}));
        const std::optional<Bytes> ping = peer.ReadFrame();
        // A ping takes five bytes here: one flag byte, two for the tag, and the code in the last
        // two, high byte first. Any other size ends the session, and the test then fails waiting
        // for its answer.
        if (!ping || ping->size() != 5) return;
        const auto code = static_cast<std::uint16_t>(((*ping)[3] << 8) | (*ping)[4]);
        pingCode.store(code);
        // One above the real code, so it cannot match the ping that was sent. The cast wraps
        // 0xFFFF round to 0.
        const auto unknown = static_cast<std::uint16_t>(code + 1);
        peer.Send(Frame(
            {0x60, 0x00, 0x00, static_cast<std::uint8_t>(unknown >> 8), static_cast<std::uint8_t>(unknown)}));
        // The known answer only once the client has looked at the unknown one.
        if (!peer.ReadFrame()) return;
        peer.Send(Frame({0x60, 0x00, 0x00, (*ping)[3], (*ping)[4]}));
    });
    net::MessageClient client;
    RaisedEvents events(client);
    ConnectOutcome outcome;
    client.ConnectInBackground(TcpConnection(server.Port()), outcome.Callback());
    ASSERT_TRUE(outcome.Wait());
    ASSERT_EQ(client.ConnectionState(), ConnectionState::Connected);

    wire::Message ping = wire::Message::CreateEmpty(0);
    ping.MakePing();
    // Sent as unreliable, yet the session reads it as a frame, because this connection has no UDP
    // side.
    ASSERT_TRUE(client.SendMessage(ping, SendMode::Unreliable));
    ASSERT_TRUE(DispatchUntil(client, [&] { return events.messages.size() == 1; }));
    EXPECT_TRUE(events.messages[0].IsPingAcknowledgement());
    // The answer with the unknown code is still raised as a message, but it must leave the round
    // trip time at its initial zero.
    EXPECT_EQ(client.LatestRoundTripTime(), 0.0);

    // This message is the signal the session waits for before it sends the matching answer.
    // Sending it after the check above keeps the two answers apart.
    ASSERT_TRUE(client.SendMessage(wire::Message::CreateEmpty(23), SendMode::Reliable));
    ASSERT_TRUE(DispatchUntil(client, [&] { return events.messages.size() == 2; }));
    // Acknowledgements are handed to the game as tag 0 like any other message.
    EXPECT_EQ(events.tags, (std::vector<std::uint16_t>{0, 0}));
    EXPECT_EQ(events.messages[1].PingCode(), ping.PingCode());
    EXPECT_GT(client.LatestRoundTripTime(), 0.0);
    EXPECT_LT(client.LatestRoundTripTime(), 5.0);
    // With a single measurement the average equals the latest value.
    EXPECT_EQ(client.AverageRoundTripTime(), client.LatestRoundTripTime());
}

TEST(MessageClient, DropsMessageBytesShorterThanTheirHeaderWithALogLine) {
    engine::CapturingLogSink log;
    FakeStreamServer server([&](ServerPeer& peer, ServerDatagrams*) {
        // Three frames are too short: one empty, one with two of the three plain header bytes, and
        // one of four bytes whose 0x40 flag asks for a longer header. The valid message with tag 9
        // comes last, so once it is raised the three log lines have been written.
        peer.Send(Concat({Greeting(), Frame(IdentificationMessage(1)), Frame({}), Frame({0x00, 0x00}),
                          Frame({0x40, 0x00, 0x00, 0x01}), Frame(PlainMessage(9, {0x2A}))}));
    });
    net::MessageClient client;
    RaisedEvents events(client);
    ConnectOutcome outcome;
    client.ConnectInBackground(TcpConnection(server.Port()), outcome.Callback());
    ASSERT_TRUE(outcome.Wait());
    ASSERT_TRUE(DispatchUntil(client, [&] { return !events.messages.empty(); }));
    EXPECT_EQ(events.tags, std::vector<std::uint16_t>{9});
    EXPECT_EQ(log.Count("too short for a message header"), 3u);
    // Bad message bytes cost just that message; the connection stays up, and the stream is still
    // read at the right frame boundary.
    EXPECT_EQ(client.ConnectionState(), ConnectionState::Connected);
}

TEST(MessageClient, LocalDisconnectRaisesOneLocalEvent) {
    std::atomic<bool> closedByClient{false};
    FakeStreamServer server([&](ServerPeer& peer, ServerDatagrams*) {
        peer.Send(Concat({Greeting(), Frame(IdentificationMessage(3))}));
        closedByClient.store(peer.WaitForClientClose());
    });
    net::MessageClient client;
    RaisedEvents events(client);
    ConnectOutcome outcome;
    client.ConnectInBackground(TcpConnection(server.Port()), outcome.Callback());
    ASSERT_TRUE(outcome.Wait());
    ASSERT_EQ(client.ConnectionState(), ConnectionState::Connected);

    EXPECT_TRUE(client.Disconnect());
    // The second call finds nothing left to disconnect and returns false, and it must not queue a
    // second event.
    EXPECT_FALSE(client.Disconnect());
    EXPECT_EQ(client.ConnectionState(), ConnectionState::Disconnected);
    EXPECT_TRUE(WaitUntil([&] { return closedByClient.load(); }));
    client.DispatchEvents();
    ASSERT_EQ(events.disconnects.size(), 1u);
    EXPECT_TRUE(events.disconnects[0].local);
    EXPECT_EQ(events.disconnects[0].error, SocketError::Success);
    // Sending after a disconnect is refused by the return value.
    EXPECT_FALSE(client.SendMessage(wire::Message::CreateEmpty(23), SendMode::Reliable));
}

TEST(MessageClient, ANewAttemptReplacesTheConnectionOfTheLastOne) {
    std::atomic<bool> firstClosed{false};
    FakeStreamServer first([&](ServerPeer& peer, ServerDatagrams*) {
        peer.Send(Concat({Greeting(), Frame(IdentificationMessage(1))}));
        firstClosed.store(peer.WaitForClientClose());
    });
    FakeStreamServer second([&](ServerPeer& peer, ServerDatagrams*) {
        // This session ends right after its send, but the server keeps the socket open, so the
        // client stays connected for the checks below.
        peer.Send(Concat({Greeting(), Frame(IdentificationMessage(2))}));
    });
    net::MessageClient client;
    RaisedEvents events(client);
    ConnectOutcome firstOutcome;
    ConnectOutcome secondOutcome;
    client.ConnectInBackground(TcpConnection(first.Port()), firstOutcome.Callback());
    // Started without waiting for the first attempt, which may be at any stage by now. Both
    // callbacks still have to run, and the second connection has to win.
    client.ConnectInBackground(TcpConnection(second.Port()), secondOutcome.Callback());
    ASSERT_TRUE(firstOutcome.Wait());
    ASSERT_TRUE(secondOutcome.Wait());
    EXPECT_EQ(client.ClientID(), 2);
    EXPECT_EQ(client.ConnectionState(), ConnectionState::Connected);
    EXPECT_TRUE(WaitUntil([&] { return firstClosed.load(); }));
    client.DispatchEvents();
    // Giving up a connection for a newer attempt is not a lost connection, so the game hears
    // nothing of it.
    EXPECT_TRUE(events.disconnects.empty());
}

// A maker runs on the attempt's thread; one that gives nothing (its failure reported already) ends
// the attempt without an error and leaves the connection that is up as it is.
TEST(MessageClient, AMakerThatGivesNothingLeavesTheConnectionUp) {
    FakeStreamServer server([&](ServerPeer& peer, ServerDatagrams*) {
        peer.Send(Concat({Greeting(), Frame(IdentificationMessage(4))}));
        peer.WaitForClientClose();
    });
    net::MessageClient client;
    ConnectOutcome made;
    // Atomic because the maker writes it on the attempt's thread while the test reads it on its
    // own.
    std::atomic<bool> madeOnAnotherThread{false};
    const std::thread::id caller = std::this_thread::get_id();
    client.ConnectInBackgroundWith(
        [&]() -> net::MessageClient::MadeConnection {
            madeOnAnotherThread = std::this_thread::get_id() != caller;
            // A maker returns a connection and an optional error. This test covers three results:
            // a connection without an error, neither of the two, and an error without a
            // connection.
            return {TcpConnection(server.Port()), std::nullopt};
        },
        made.Callback());
    ASSERT_TRUE(made.Wait());
    EXPECT_TRUE(madeOnAnotherThread.load());
    ASSERT_EQ(client.ConnectionState(), ConnectionState::Connected);

    ConnectOutcome nothing;
    // Neither a connection nor an error: the callback still runs, and the earlier connection keeps
    // its state and its ID 4.
    client.ConnectInBackgroundWith([]() -> net::MessageClient::MadeConnection { return {}; },
                                   nothing.Callback());
    ASSERT_TRUE(nothing.Wait());
    EXPECT_FALSE(nothing.Error().has_value());
    EXPECT_EQ(client.ConnectionState(), ConnectionState::Connected);
    EXPECT_EQ(client.ClientID(), 4);

    ConnectOutcome refused;
    client.ConnectInBackgroundWith(
        []() -> net::MessageClient::MadeConnection {
            // An error, unlike the empty result above, counts as a failed attempt: it reaches the
            // callback unchanged and the connection that was up is dropped.
            return {nullptr, net::ConnectionError{SocketError::HostNotFound, "Host not found: nowhere"}};
        },
        refused.Callback());
    ASSERT_TRUE(refused.Wait());
    ASSERT_TRUE(refused.Error().has_value());
    EXPECT_EQ(refused.Error()->error, SocketError::HostNotFound);
    EXPECT_EQ(client.ConnectionState(), ConnectionState::Disconnected)
        << "a failed attempt replaces the connection";
}

}  // namespace
