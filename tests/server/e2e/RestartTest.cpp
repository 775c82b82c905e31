// A restart of the server: the host stopped, the logic destroyed, a new one on the same files.
#include <string>
#include <vector>

#include "tests/server/e2e/E2eFixture.h"

namespace server::e2e {
namespace {

TEST_F(E2eTest, ARestartKeepsAccountsCoinsPurchasesAndAPendingResetCode) {
    ClientPtr ana = SignedInPlayer("Ana", TransportKind::WebSocket);
    wire::MessageWriter buy;
    buy.WriteByte(1);
    buy.WriteUShort(4);  // the ghost icon, 750 coins
    ASSERT_EQ(Request(*ana, Tag::RM_ShopPurchase, buy).reader.ReadByte(), 3);
    wire::MessageWriter profile;
    profile.WriteUShort(4);
    profile.WriteUShort(0);
    profile.WriteUShortArray(Values{5, 4, 3, 2});
    ASSERT_EQ(Request(*ana, Tag::RM_ProfileDataChanged, profile).reader.ReadByte(), 2);
    ASSERT_EQ(RequestEmpty(*ana, Tag::RM_AdsShown).reader.ReadByte(), 1);   // +10 coins, one ads point
    ASSERT_EQ(RequestEmpty(*ana, Tag::RM_GiftArray).reader.ReadByte(), 1);  // the first day's 10 coins

    ClientPtr bea = Connect(TransportKind::Tcp);
    ASSERT_EQ(Register(*bea, "bea@example.com", "Bea", "old"), 1);
    wire::MessageWriter reset;
    reset.WriteString("bea@example.com");
    reset.WriteString("Bea");
    ASSERT_EQ(Request(*bea, Tag::MM_ResetPass1, reset).reader.ReadByte(), 2);
    const std::vector<std::string> mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto code =
        static_cast<std::uint16_t>(std::stoi(mails[0].substr(mails[0].find("code is ") + 8, 5)));

    StopServer();
    EXPECT_TRUE(ana->WaitForClose()) << "a stopped server leaves no connection open";
    StartServer();

    ClientPtr again = Connect(TransportKind::Bichannel);
    Answer signedIn = SignIn(*again, "Ana", "pw-Ana");
    const SignedInAccount account = ReadAccount(signedIn);
    EXPECT_EQ(account.coins, 1000u - 750u + 10u + 10u);
    EXPECT_EQ(account.iconsOwned, Values{4});
    EXPECT_EQ(account.icon, 4);
    EXPECT_EQ(account.colorsChosen, (Values{5, 4, 3, 2}));
    EXPECT_EQ(account.adsPoints, 1);
    EXPECT_EQ(RequestEmpty(*again, Tag::RM_GiftNum).reader.ReadByte(), 0) << "collected gifts stay collected";
    // Still too early for the next video: its time was stored too.
    EXPECT_EQ(RequestEmpty(*again, Tag::RM_AdsShown).reader.ReadByte(), 0);

    // The name stays taken and the mailed code still works.
    ClientPtr other = Connect(TransportKind::WebSocket);
    wire::MessageWriter taken;
    taken.WriteString("new@example.com");
    taken.WriteString("ana");
    EXPECT_EQ(Request(*other, Tag::MM_Register1, taken).reader.ReadByte(), 1);
    wire::MessageWriter check;
    check.WriteString("Bea");
    check.WriteUShort(code);
    Answer checked = Request(*other, Tag::MM_ResetPass2, check);
    ASSERT_EQ(checked.reader.ReadByte(), 2);
    const std::vector<std::uint8_t> salt = checked.reader.ReadByteArray();
    const std::int32_t iterations = checked.reader.ReadInt();
    wire::MessageWriter set;
    set.WriteString("Bea");
    set.WriteString(ClientHash("new", salt, iterations));
    set.WriteUShort(code);
    EXPECT_EQ(Request(*other, Tag::MM_ResetPass3, set).reader.ReadByte(), 2);
    SignIn(*other, "Bea", "new");
}

}  // namespace
}  // namespace server::e2e
