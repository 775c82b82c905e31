// A restart of the server: the host stopped, the logic destroyed, a new one on the same files.
#include <string>
#include <vector>

#include "tests/server/e2e/E2eFixture.h"

namespace server::e2e {
namespace {

TEST_F(E2eTest, ARestartKeepsAccountsCoinsPurchasesAndAPendingResetCode) {
    ClientPtr ana = SignedInPlayer("Ana", TransportKind::WebSocket);
    // The ghost icon, 750 coins.
    ASSERT_EQ(Byte(Ask<protocol::ShopPurchaseReply>(
                       *ana, protocol::ShopPurchaseRequest{Tags::ShopItemType::ProfileIcon, 4})
                       .result),
              3);
    ASSERT_EQ(Byte(Ask<protocol::ProfileDataChangedReply>(
                       *ana, protocol::ProfileDataChangedRequest{4, 0, {5, 4, 3, 2}})
                       .status),
              2);
    // +10 coins, one ads point; then the first day's 10 coins.
    ASSERT_EQ(Byte(Ask<protocol::AdsShownReply>(*ana, protocol::AdsShownRequest{}).result), 1);
    ASSERT_EQ(Byte(Ask<protocol::GiftArrayReply>(*ana, protocol::GiftArrayRequest{}).result), 1);

    ClientPtr bea = Connect(TransportKind::Tcp);
    ASSERT_EQ(Register(*bea, "bea@example.com", "Bea", "old"), 1);
    ASSERT_EQ(Byte(Ask<protocol::ResetPass1Reply>(*bea, protocol::ResetPass1Request{"bea@example.com", "Bea"})
                       .status),
              2);
    const std::vector<std::string> mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto code =
        static_cast<std::uint16_t>(std::stoi(mails[0].substr(mails[0].find("code is ") + 8, 5)));

    StopServer();
    EXPECT_TRUE(ana->WaitForClose()) << "a stopped server leaves no connection open";
    StartServer();

    ClientPtr again = Connect(TransportKind::Bichannel);
    const SignedInAccount account = ReadAccount(SignIn(*again, "Ana", "pw-Ana"));
    EXPECT_EQ(account.coins, 1000u - 750u + 10u + 10u);
    EXPECT_EQ(account.iconsOwned, Values{4});
    EXPECT_EQ(account.icon, 4);
    EXPECT_EQ(account.colorsChosen, (Values{5, 4, 3, 2}));
    EXPECT_EQ(account.adsPoints, 1);
    EXPECT_EQ(Ask<protocol::GiftNumReply>(*again, protocol::GiftNumRequest{}).GiftsNum, 0)
        << "collected gifts stay collected";
    // Still too early for the next video: its time was stored too.
    EXPECT_EQ(Byte(Ask<protocol::AdsShownReply>(*again, protocol::AdsShownRequest{}).result), 0);

    // The name stays taken and the mailed code still works.
    ClientPtr other = Connect(TransportKind::WebSocket);
    EXPECT_EQ(Byte(Ask<protocol::Register1Reply>(*other, protocol::Register1Request{"new@example.com", "ana"})
                       .status),
              1);
    const auto checked = Ask<protocol::ResetPass2Reply>(*other, protocol::ResetPass2Request{"Bea", code});
    ASSERT_EQ(Byte(checked.status), 2);
    const std::vector<std::uint8_t> salt = checked.hash.salt;
    const std::int32_t iterations = checked.hash.iteration;
    EXPECT_EQ(Byte(Ask<protocol::ResetPass3Reply>(
                       *other, protocol::ResetPass3Request{"Bea", ClientHash("new", salt, iterations), code})
                       .status),
              2);
    SignIn(*other, "Bea", "new");
}

}  // namespace
}  // namespace server::e2e
