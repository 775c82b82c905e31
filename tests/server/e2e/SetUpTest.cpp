// Every listener kind: the set-up the game client expects, then a real exchange with the logic.
#include "core/protocol/TransportKind.h"
#include "tests/server/e2e/E2eFixture.h"

namespace server::e2e {
namespace {

class SetUpOnEveryKind : public E2eTest, public ::testing::WithParamInterface<TransportKind> {};

TEST_P(SetUpOnEveryKind, ConnectsAndSignsInAGuest) {
    ClientPtr client = Connect(GetParam());
    ASSERT_TRUE(client->IsConnected()) << client->Error();
    EXPECT_NE(client->Id(), 0);
    if (GetParam() != TransportKind::WebSocket) {
        EXPECT_EQ(client->Greeting()[0], 0x00) << "the greeting starts with 'accepted'";
    }

    wire::MessageWriter version;
    version.WriteInt(kMajor);
    version.WriteInt(kMinor);
    version.WriteInt(kBuild);
    Answer guest = Request(*client, Tag::MM_Login_Guest, version);
    EXPECT_EQ(guest.reader.ReadByte(), 2);
    const std::string name = guest.reader.ReadString();
    EXPECT_EQ(name.rfind("Guest_", 0), 0u) << name;
    EXPECT_TRUE(guest.AtEnd());

    // A signed-in guest counts among the players online.
    Answer online = RequestEmpty(*client, Tag::RM_OnlineData);
    EXPECT_EQ(online.reader.ReadUShort(), 1);
    EXPECT_EQ(online.reader.ReadUShort(), 0);
}

TEST_F(E2eTest, GameMessagesAlsoArriveAsDatagrams) {
    ClientPtr client = Connect(TransportKind::Bichannel);
    ASSERT_TRUE(client->IsConnected()) << client->Error();
    wire::MessageWriter version;
    version.WriteInt(kMajor);
    version.WriteInt(kMinor);
    version.WriteInt(kBuild);
    ASSERT_TRUE(client->SendDatagram(wire::Message::Create(TagValue(Tag::MM_Login_Guest), version)));
    EXPECT_EQ(Expect(*client, Tag::MM_Login_Guest).reader.ReadByte(), 2);
}

TEST_F(E2eTest, ClientsOfAllKindsAreServedSideBySide) {
    ClientPtr tcp = SignedInGuest(TransportKind::Tcp);
    ClientPtr bichannel = SignedInGuest(TransportKind::Bichannel);
    ClientPtr websocket = SignedInGuest(TransportKind::WebSocket);
    EXPECT_NE(tcp->Id(), bichannel->Id());
    EXPECT_NE(bichannel->Id(), websocket->Id());
    for (TestClient* client : {tcp.get(), bichannel.get(), websocket.get()}) {
        EXPECT_EQ(RequestEmpty(*client, Tag::RM_OnlineData).reader.ReadUShort(), 3);
    }
    // One goes away: the others see it gone (a bounded number of asks stays below the flood limit).
    websocket->Close();
    std::uint16_t online = 3;
    for (int ask = 0; ask < 100 && online != 2; ++ask) {
        online = RequestEmpty(*tcp, Tag::RM_OnlineData).reader.ReadUShort();
    }
    EXPECT_EQ(online, 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SetUpOnEveryKind,
                         ::testing::Values(TransportKind::Tcp, TransportKind::Bichannel,
                                           TransportKind::WebSocket),
                         [](const auto& param) { return std::string(TransportKindName(param.param)); });

}  // namespace
}  // namespace server::e2e
