// Counts the heap allocations made on the network threads while a steady stream of messages comes in.
#include <gtest/gtest.h>

#include <atomic>

#include "game/net/connection/MessageClient.h"
#include "game/net/connection/TCPOnlyClientConnection.h"
#include "tests/game/net/connection/FakeServers.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace testnet;

TEST(MessageClientReceivePath, ASteadyStreamOfMessagesDoesNotAllocatePerMessage) {
    constexpr int kMessages = 500;
    constexpr int kBursts = 3;
    // Threads whose allocations are not the subject: the test's own and the fake server's.
    test_support::StopCountingThisThreadInProcessCount();
    Bytes burst;
    for (int i = 0; i < kMessages; ++i) {
        const Bytes frame = Frame(
            PlainMessage(25, {0x00, 0x01, static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)}));
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    FakeStreamServer server([&](ServerPeer& peer, ServerDatagrams*) {
        test_support::StopCountingThisThreadInProcessCount();
        peer.Send(Concat({Greeting(), Frame(IdentificationMessage(1))}));
        for (int i = 0; i < kBursts; ++i) {
            if (!peer.ReadFrame()) return;
            peer.Send(burst);
        }
    });
    auto network = std::make_shared<net::NetworkService>(1);
    net::MessageClientOptions options;
    options.network = network;
    net::MessageClient client(options);
    int received = 0;
    client.MessageReceived.Subscribe([&](std::uint16_t, const wire::Message&, net::SendMode) { ++received; });
    std::atomic<bool> connected{false};
    client.ConnectInBackground(std::make_shared<net::TCPOnlyClientConnection>(
                                   "127.0.0.1", server.Port(), true, net::ConnectionOptions{}, network),
                               [&](const std::optional<net::ConnectionError>&) { connected.store(true); });
    ASSERT_TRUE(WaitUntil([&] { return connected.load(); }));
    ASSERT_EQ(client.ConnectionState(), net::ConnectionState::Connected);

    long allocationsInLastBurst = 0;
    for (int i = 0; i < kBursts; ++i) {
        ASSERT_TRUE(client.SendMessage(wire::Message::CreateEmpty(23), net::SendMode::Reliable));
        const auto before = static_cast<long>(test_support::ProcessAllocationCount());
        // The whole burst waits in the queue, so the queue's capacity is warm after the first bursts.
        ASSERT_TRUE(
            WaitUntil([&] { return client.PendingEventCount() == static_cast<std::size_t>(kMessages); }));
        allocationsInLastBurst = static_cast<long>(test_support::ProcessAllocationCount()) - before;
        client.DispatchEvents();
    }
    EXPECT_EQ(received, kBursts * kMessages);
    // A few for the request that started the burst; none per message.
    EXPECT_LT(allocationsInLastBurst, kMessages / 20);
}

}  // namespace
