/*
 * Checks the two-step sign-in, the guest sign-in and the daily login count by sending requests to
 * a running GameLogic and comparing the status byte or the account data in its replies. The
 * fixture registers PlayerOne on connection 1 before each test. The status helpers look at a
 * single step, while the kit's Login runs the whole exchange with a hash made from the real salt.
 * Time stands still unless a test advances clock_, so dates, expiries and lockouts can be checked
 * to the second.
 */
#include <string>
#include <vector>

#include "core/protocol/PlayerServiceMessages.h"
#include "tests/server/logic/LogicTestKit.h"

namespace server::logic_test {
namespace {

using Values = std::vector<std::uint16_t>;

class SignIn : public LogicTest {
protected:
    // The base SetUp builds the logic that Connect and Register talk to, so it has to run first.
    void SetUp() override {
        LogicTest::SetUp();
        Connect(1);
        Register(1, "one@example.com", "PlayerOne", "right");
    }
    std::uint8_t FirstStepStatus(ClientId client, const std::string& name, int major, int minor, int build) {
        Send(client, protocol::Login1Request{name, {major, minor, build}});
        return Byte(Take<protocol::Login1Reply>(client).status);
    }
    // Sends the hash as given and asks for no salt, so a test can try a second step with no first
    // step behind it.
    std::uint8_t SecondStepStatus(ClientId client, const std::string& name, const std::string& hash) {
        Send(client, protocol::Login2Request{name, hash});
        return Byte(Take<protocol::Login2Reply>(client).status);
    }
    // The login count and gift quantities of a successful second step.
    std::uint8_t LoginCount(const protocol::Login2Reply& reply) {
        const std::uint8_t count = reply.account.loginCount;
        // A count of 0 answers a further sign-in on a day already counted, so the gift list is
        // checked only for other counts. It has 8 entries for a cycle of 7 days: the day number is
        // the index, and day 1 reads entry 1.
        if (count != 0) {
            EXPECT_EQ(reply.account.gifts.size(), 8u);
        }
        return count;
    }
};

TEST_F(SignIn, SignedInReplyCarriesTheAccount) {
    // Signs in with another case than the registered name; the reply must still carry the stored
    // spelling.
    const protocol::SignedInAccount account = Login(1, "playerone", "right").account;
    EXPECT_EQ(account.name, "PlayerOne");
    const std::string lastLogin = account.lastLogin;
    EXPECT_TRUE(MatchesDigitPattern(lastLogin, "9999-99-99 99:99:99")) << lastLogin;
    EXPECT_EQ(lastLogin, "2026-03-10 12:00:00");
    EXPECT_EQ(account.lastAdsShown, "2026-03-09 12:00:00");  // last video: a day before registering
    EXPECT_EQ(account.totalXP, 0u);
    EXPECT_EQ(account.coins, options_.newAccountCoins);
    EXPECT_EQ(account.colorsListPay, (Values{0}));  // no colour bought
    EXPECT_EQ(account.selectedColor, (Values{2, 3, 4, 5}));
    EXPECT_EQ(account.iconTagValueSelected, 0);
    EXPECT_EQ(account.frameTagValueSelected, 0);
    EXPECT_EQ(account.iconsValueListPayed, (Values{0}));
    EXPECT_EQ(account.framesValueListPayed, (Values{0}));
    EXPECT_EQ(account.adsPoints, 0);
    EXPECT_EQ(account.loginCount, 1);  // first day of the sign-in cycle
    EXPECT_EQ(account.gifts,
              std::vector<std::uint8_t>(options_.dailyGiftCoins.begin(), options_.dailyGiftCoins.end()));

    // The day's gift waits among the gifts.
    const auto gifts = Store().Gifts(Store().FindAccountByName("PlayerOne")->id);
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].from, "Login_1");
    EXPECT_EQ(gifts[0].quantity, options_.dailyGiftCoins[1]);

    // The next sign-in reports the previous one.
    clock_.Advance(std::chrono::hours(1));
    // It is 13:00 by now, yet the reply must show 12:00: the old time has to be read before the
    // new one replaces it.
    EXPECT_EQ(Login(1, "PlayerOne", "right").account.lastLogin, "2026-03-10 12:00:00");
}

TEST_F(SignIn, DailyCycleAdvancesDayByDayAndRestarts) {
    struct Step {
        std::chrono::hours wait;
        std::uint8_t count;
    };
    // From 12:00 on the first day: same day again, next days, a missed day, then seven in a row.
    const std::vector<Step> steps = {
        {std::chrono::hours(0), 1},  {std::chrono::hours(5), 0},  {std::chrono::hours(19), 2},
        {std::chrono::hours(24), 3}, {std::chrono::hours(48), 1}, {std::chrono::hours(24), 2},
        {std::chrono::hours(24), 3}, {std::chrono::hours(24), 4}, {std::chrono::hours(24), 5},
        {std::chrono::hours(24), 6}, {std::chrono::hours(24), 7}, {std::chrono::hours(24), 1},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        clock_.Advance(step.wait);
        EXPECT_EQ(LoginCount(Login(1, "PlayerOne", "right")), step.count);
    }
    // Twelve sign-ins, less the one at 17:00 on the first day that counted 0, leave 11 gifts.
    EXPECT_EQ(Store().GiftCount(Store().FindAccountByName("PlayerOne")->id), 11);
}

TEST_F(SignIn, FailuresAnswerWithTheirStatus) {
    Connect(2);
    EXPECT_EQ(FirstStepStatus(1, "Nobody", 2, 0, 3), 0);
    EXPECT_EQ(FirstStepStatus(1, "Play#erOne", 2, 0, 3), 4);
    // A second step without a first, or on another connection than the first.
    EXPECT_EQ(SecondStepStatus(2, "PlayerOne", std::string(32, 'A')), 0);
    EXPECT_EQ(FirstStepStatus(1, "PlayerOne", 2, 0, 3), 2);
    // Connection 1 now has a first step pending, but it does not serve connection 2.
    EXPECT_EQ(SecondStepStatus(2, "PlayerOne", std::string(32, 'A')), 0);
    // A first step expires.
    EXPECT_EQ(FirstStepStatus(1, "PlayerOne", 2, 0, 3), 2);
    clock_.Advance(options_.loginStepValidity + std::chrono::seconds(1));
    EXPECT_EQ(SecondStepStatus(1, "PlayerOne", std::string(32, 'A')), 0);
    Login(1, "PlayerOne", "wrong", protocol::LoginDoneStatus::WrongPassword);
}

TEST_F(SignIn, OutdatedClientsAreTold) {
    struct Case {
        int major, minor, build;
        std::uint8_t status;
    };
    // The lowest accepted version is 2.0.3, compared part by part from the left: 1.9.9 fails on
    // its major number despite the higher rest, while 2.1.0 passes although its build is below 3.
    const std::vector<Case> cases = {{2, 0, 2, 3}, {1, 9, 9, 3}, {-1, 0, 0, 3},
                                     {2, 0, 3, 2}, {2, 1, 0, 2}, {3, 0, 0, 2}};
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.major << "." << row.minor << "." << row.build);
        EXPECT_EQ(FirstStepStatus(1, "PlayerOne", row.major, row.minor, row.build), row.status);
        Send(1, protocol::LoginGuestRequest{{row.major, row.minor, row.build}});
        EXPECT_EQ(Byte(Take<protocol::LoginGuestReply>(1).status), row.status);
    }
}

TEST_F(SignIn, WrongPasswordsLockTheAccountForAWhile) {
    for (int attempt = 1; attempt < options_.maxWrongPasswords; ++attempt) {
        Login(1, "PlayerOne", "wrong", protocol::LoginDoneStatus::WrongPassword);
    }
    // A right password resets the count.
    Login(1, "PlayerOne", "right");
    // Had the count not been reset, the first failure here would already lock the account, and the
    // next Login would fail at its first step. The failure that reaches the limit is itself still
    // answered with WrongPassword.
    for (int attempt = 1; attempt <= options_.maxWrongPasswords; ++attempt) {
        Login(1, "PlayerOne", "wrong", protocol::LoginDoneStatus::WrongPassword);
    }
    // Locked now: even the right password is refused with "try later".
    EXPECT_EQ(FirstStepStatus(1, "PlayerOne", 2, 0, 3), 1);
    // The refused first step left nothing pending, so the second step is answered as if there had
    // been none.
    EXPECT_EQ(SecondStepStatus(1, "PlayerOne", std::string(32, 'A')), 0);

    // The lock survives a restart and ends with its time.
    RestartLogic();
    EXPECT_EQ(FirstStepStatus(1, "PlayerOne", 2, 0, 3), 1);
    // The clock belongs to the fixture and not to the logic, so the time runs on across the
    // restart.
    clock_.Advance(options_.wrongPasswordLockout + std::chrono::seconds(1));
    Login(1, "PlayerOne", "right");
}

TEST_F(SignIn, LockedBetweenTheTwoStepsAnswersTryLater) {
    Connect(2);
    // This first step must come before the failures; once the account is locked it would be
    // answered with 1.
    EXPECT_EQ(FirstStepStatus(2, "PlayerOne", 2, 0, 3), 2);
    for (int attempt = 1; attempt <= options_.maxWrongPasswords; ++attempt) {
        Login(1, "PlayerOne", "wrong", protocol::LoginDoneStatus::WrongPassword);
    }
    EXPECT_EQ(SecondStepStatus(2, "PlayerOne", std::string(32, 'A')), 3);
}

TEST_F(SignIn, ASecondConnectionReplacesTheFirst) {
    Login(1, "PlayerOne", "right");
    Connect(2);
    Login(2, "PlayerOne", "right");
    // Compares the whole list, so connection 1 must be dropped exactly once and connection 2 not
    // at all.
    EXPECT_EQ(logic_sender_.disconnected, std::vector<ClientId>{1});
}

TEST_F(SignIn, GuestsGetDefaultsAndNothingIsStored) {
    Connect(3);
    Send(3, protocol::LoginGuestRequest{{2, 0, 3}});
    const auto reply = Take<protocol::LoginGuestReply>(3);
    EXPECT_EQ(Byte(reply.status), 2);
    const std::string name = reply.name;
    EXPECT_TRUE(MatchesDigitPattern(name, "Guest_99999")) << name;

    EXPECT_FALSE(Store().FindAccountByName(name).has_value());
    // The guest name is unknown to the account sign-in, just like a name nobody registered.
    EXPECT_EQ(FirstStepStatus(3, name, 2, 0, 3), 0);

    // Guests have no gifts and cannot buy.
    Send(3, protocol::GiftNumRequest{});
    EXPECT_EQ(Take<protocol::GiftNumReply>(3).GiftsNum, 0);
    Send(3, protocol::GiftArrayRequest{});
    EXPECT_EQ(Byte(Take<protocol::GiftArrayReply>(3).result), 0);
    Send(3, protocol::ShopPurchaseRequest{Tags::ShopItemType::LLMaterial, 6});
    EXPECT_EQ(Byte(Take<protocol::ShopPurchaseReply>(3).result), 4);
}

}  // namespace
}  // namespace server::logic_test
