// Every listener kind: the set-up the game client expects, then a real exchange with the logic.
#include "core/protocol/TransportKind.h"
#include "tests/server/e2e/E2eFixture.h"

namespace server::e2e {
namespace {

// Runs the same guest sign-in over each transport kind, then checks that a game message may come
// as a datagram and that clients of different kinds share one server and one count of players. The
// online counter serves as the visible sign of who is signed in.
class SetUpOnEveryKind : public E2eTest, public ::testing::WithParamInterface<TransportKind> {};

TEST_P(SetUpOnEveryKind, ConnectsAndSignsInAGuest) {
    ClientPtr client = Connect(GetParam());
    ASSERT_TRUE(client->IsConnected()) << client->Error();
    EXPECT_NE(client->Id(), 0);
    if (GetParam() != TransportKind::WebSocket) {
        EXPECT_EQ(client->Greeting()[0], 0x00) << "the greeting starts with 'accepted'";
    }

    const auto guest =
        Ask<protocol::LoginGuestReply>(*client, protocol::LoginGuestRequest{{kMajor, kMinor, kBuild}});
    EXPECT_EQ(Byte(guest.status), 2);
    const std::string name = guest.name;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(name.rfind("Guest_", 0), 0u) << name;

    // A signed-in guest counts among the players online.
    const auto online = Ask<protocol::OnlineDataReply>(*client, protocol::OnlineDataRequest{});
    EXPECT_EQ(online.playersOnline, 1);
    EXPECT_EQ(online.roomsOnline, 0);
}

TEST_F(E2eTest, GameMessagesAlsoArriveAsDatagrams) {
    ClientPtr client = Connect(TransportKind::Bichannel);
    ASSERT_TRUE(client->IsConnected()) << client->Error();
    ASSERT_TRUE(
        client->SendDatagram(protocol::MakeMessage(protocol::LoginGuestRequest{{kMajor, kMinor, kBuild}})));
    // The request went out as a datagram, but the answer is read like any other message.
    EXPECT_EQ(Byte(Expect<protocol::LoginGuestReply>(*client).status), 2);
}

TEST_F(E2eTest, ClientsOfAllKindsAreServedSideBySide) {
    ClientPtr tcp = SignedInGuest(TransportKind::Tcp);
    ClientPtr bichannel = SignedInGuest(TransportKind::Bichannel);
    ClientPtr websocket = SignedInGuest(TransportKind::WebSocket);
    EXPECT_NE(tcp->Id(), bichannel->Id());
    EXPECT_NE(bichannel->Id(), websocket->Id());
    for (TestClient* client : {tcp.get(), bichannel.get(), websocket.get()}) {
        EXPECT_EQ(Ask<protocol::OnlineDataReply>(*client, protocol::OnlineDataRequest{}).playersOnline, 3);
    }
    // One goes away: the others see it gone (a bounded number of asks stays below the flood limit).
    websocket->Close();
    std::uint16_t online = 3;
    // The server may notice the close only after some answers have gone out, so the count is asked
    // again until it drops from 3 to 2; after 100 asks the check below fails instead of the test
    // hanging.
    for (int ask = 0; ask < 100 && online != 2; ++ask) {
        online = Ask<protocol::OnlineDataReply>(*tcp, protocol::OnlineDataRequest{}).playersOnline;
    }
    EXPECT_EQ(online, 2);
}

// The transport's name becomes the suffix of the test's name, so it must be unique and made of
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Kinds, SetUpOnEveryKind,
                         ::testing::Values(TransportKind::Tcp, TransportKind::Bichannel,
                                           TransportKind::WebSocket),
                         [](const auto& param) { return std::string(TransportKindName(param.param)); });

}  // namespace
}  // namespace server::e2e
