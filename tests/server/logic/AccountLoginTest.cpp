#include <string>
#include <vector>

#include "tests/server/logic/LogicTestKit.h"

namespace server::logic_test {
namespace {

using Tag = Tags::Message;
using Values = std::vector<std::uint16_t>;

class SignIn : public LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        Connect(1);
        Register(1, "one@example.com", "PlayerOne", "right");
    }
    std::uint8_t FirstStepStatus(ClientId client, const std::string& name, int major, int minor, int build) {
        wire::MessageWriter writer;
        writer.WriteString(name);
        writer.WriteInt(major);
        writer.WriteInt(minor);
        writer.WriteInt(build);
        Send(client, Tag::MM_Login1, writer);
        return TakeReply(client, Tag::MM_Login1).reader.ReadByte();
    }
    std::uint8_t SecondStepStatus(ClientId client, const std::string& name, const std::string& hash) {
        wire::MessageWriter writer;
        writer.WriteString(name);
        writer.WriteString(hash);
        Send(client, Tag::MM_Login2, writer);
        return TakeReply(client, Tag::MM_Login2).reader.ReadByte();
    }
    // The login count and gift quantities of a successful second step.
    std::uint8_t LoginCount(Reply& reply) {
        for (int field = 0; field < 3; ++field) {
            reply.reader.ReadString();
        }
        reply.reader.ReadUInt();
        reply.reader.ReadUInt();
        reply.reader.ReadUShortArray();
        reply.reader.ReadUShortArray();
        reply.reader.ReadUShort();
        reply.reader.ReadUShort();
        reply.reader.ReadUShortArray();
        reply.reader.ReadUShortArray();
        reply.reader.ReadByte();
        const std::uint8_t count = reply.reader.ReadByte();
        if (count != 0) {
            EXPECT_EQ(reply.reader.ReadByteArray().size(), 8u);
        }
        EXPECT_EQ(reply.reader.Position(), reply.reader.Length());
        return count;
    }
};

TEST_F(SignIn, SignedInReplyCarriesTheAccount) {
    Reply reply = Login(1, "playerone", "right");
    EXPECT_EQ(reply.reader.ReadString(), "PlayerOne");
    const std::string lastLogin = reply.reader.ReadString();
    EXPECT_TRUE(MatchesDigitPattern(lastLogin, "9999-99-99 99:99:99")) << lastLogin;
    EXPECT_EQ(lastLogin, "2026-03-10 12:00:00");
    EXPECT_EQ(reply.reader.ReadString(), "2026-03-09 12:00:00");  // last video: a day before registering
    EXPECT_EQ(reply.reader.ReadUInt(), 0u);                       // XP
    EXPECT_EQ(reply.reader.ReadUInt(), options_.newAccountCoins);
    EXPECT_EQ(reply.reader.ReadUShortArray(), (Values{0}));  // no colour bought
    EXPECT_EQ(reply.reader.ReadUShortArray(), (Values{2, 3, 4, 5}));
    EXPECT_EQ(reply.reader.ReadUShort(), 0);
    EXPECT_EQ(reply.reader.ReadUShort(), 0);
    EXPECT_EQ(reply.reader.ReadUShortArray(), (Values{0}));
    EXPECT_EQ(reply.reader.ReadUShortArray(), (Values{0}));
    EXPECT_EQ(reply.reader.ReadByte(), 0);  // ads points
    EXPECT_EQ(reply.reader.ReadByte(), 1);  // first day of the sign-in cycle
    const std::vector<std::uint8_t> quantities = reply.reader.ReadByteArray();
    EXPECT_EQ(quantities,
              std::vector<std::uint8_t>(options_.dailyGiftCoins.begin(), options_.dailyGiftCoins.end()));
    EXPECT_EQ(reply.reader.Position(), reply.reader.Length());

    // The day's gift waits among the gifts.
    const auto gifts = Store().Gifts(Store().FindAccountByName("PlayerOne")->id);
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].from, "Login_1");
    EXPECT_EQ(gifts[0].quantity, options_.dailyGiftCoins[1]);

    // The next sign-in reports the previous one.
    clock_.Advance(std::chrono::hours(1));
    Reply again = Login(1, "PlayerOne", "right");
    again.reader.ReadString();
    EXPECT_EQ(again.reader.ReadString(), "2026-03-10 12:00:00");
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
        Reply reply = Login(1, "PlayerOne", "right");
        EXPECT_EQ(LoginCount(reply), step.count);
    }
    EXPECT_EQ(Store().GiftCount(Store().FindAccountByName("PlayerOne")->id), 11);
}

TEST_F(SignIn, FailuresAnswerWithTheirStatus) {
    Connect(2);
    EXPECT_EQ(FirstStepStatus(1, "Nobody", 2, 0, 3), 0);
    EXPECT_EQ(FirstStepStatus(1, "Play#erOne", 2, 0, 3), 4);
    // A second step without a first, or on another connection than the first.
    EXPECT_EQ(SecondStepStatus(2, "PlayerOne", std::string(32, 'A')), 0);
    EXPECT_EQ(FirstStepStatus(1, "PlayerOne", 2, 0, 3), 2);
    EXPECT_EQ(SecondStepStatus(2, "PlayerOne", std::string(32, 'A')), 0);
    // A first step expires.
    EXPECT_EQ(FirstStepStatus(1, "PlayerOne", 2, 0, 3), 2);
    clock_.Advance(options_.loginStepValidity + std::chrono::seconds(1));
    EXPECT_EQ(SecondStepStatus(1, "PlayerOne", std::string(32, 'A')), 0);
    Login(1, "PlayerOne", "wrong", 1);
}

TEST_F(SignIn, OutdatedClientsAreTold) {
    struct Case {
        int major, minor, build;
        std::uint8_t status;
    };
    const std::vector<Case> cases = {{2, 0, 2, 3}, {1, 9, 9, 3}, {-1, 0, 0, 3},
                                     {2, 0, 3, 2}, {2, 1, 0, 2}, {3, 0, 0, 2}};
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.major << "." << row.minor << "." << row.build);
        EXPECT_EQ(FirstStepStatus(1, "PlayerOne", row.major, row.minor, row.build), row.status);
        wire::MessageWriter guest;
        guest.WriteInt(row.major);
        guest.WriteInt(row.minor);
        guest.WriteInt(row.build);
        Send(1, Tag::MM_Login_Guest, guest);
        EXPECT_EQ(TakeReply(1, Tag::MM_Login_Guest).reader.ReadByte(), row.status);
    }
}

TEST_F(SignIn, WrongPasswordsLockTheAccountForAWhile) {
    for (int attempt = 1; attempt < options_.maxWrongPasswords; ++attempt) {
        Login(1, "PlayerOne", "wrong", 1);
    }
    // A right password resets the count.
    Login(1, "PlayerOne", "right");
    for (int attempt = 1; attempt <= options_.maxWrongPasswords; ++attempt) {
        Login(1, "PlayerOne", "wrong", 1);
    }
    // Locked now: even the right password is refused with "try later".
    EXPECT_EQ(FirstStepStatus(1, "PlayerOne", 2, 0, 3), 1);
    EXPECT_EQ(SecondStepStatus(1, "PlayerOne", std::string(32, 'A')), 0);

    // The lock survives a restart and ends with its time.
    RestartLogic();
    EXPECT_EQ(FirstStepStatus(1, "PlayerOne", 2, 0, 3), 1);
    clock_.Advance(options_.wrongPasswordLockout + std::chrono::seconds(1));
    Login(1, "PlayerOne", "right");
}

TEST_F(SignIn, LockedBetweenTheTwoStepsAnswersTryLater) {
    Connect(2);
    EXPECT_EQ(FirstStepStatus(2, "PlayerOne", 2, 0, 3), 2);
    for (int attempt = 1; attempt <= options_.maxWrongPasswords; ++attempt) {
        Login(1, "PlayerOne", "wrong", 1);
    }
    wire::MessageWriter writer;
    writer.WriteString("PlayerOne");
    writer.WriteString(std::string(32, 'A'));
    Send(2, Tag::MM_Login2, writer);
    EXPECT_EQ(TakeReply(2, Tag::MM_Login2).reader.ReadByte(), 3);
}

TEST_F(SignIn, ASecondConnectionReplacesTheFirst) {
    Login(1, "PlayerOne", "right");
    Connect(2);
    Login(2, "PlayerOne", "right");
    EXPECT_EQ(logic_sender_.disconnected, std::vector<ClientId>{1});
}

TEST_F(SignIn, GuestsGetDefaultsAndNothingIsStored) {
    Connect(3);
    wire::MessageWriter writer;
    writer.WriteInt(2);
    writer.WriteInt(0);
    writer.WriteInt(3);
    Send(3, Tag::MM_Login_Guest, writer);
    Reply reply = TakeReply(3, Tag::MM_Login_Guest);
    EXPECT_EQ(reply.reader.ReadByte(), 2);
    const std::string name = reply.reader.ReadString();
    EXPECT_TRUE(MatchesDigitPattern(name, "Guest_99999")) << name;
    EXPECT_EQ(reply.reader.Position(), reply.reader.Length());

    EXPECT_FALSE(Store().FindAccountByName(name).has_value());
    EXPECT_EQ(FirstStepStatus(3, name, 2, 0, 3), 0);

    // Guests have no gifts and cannot buy.
    SendEmpty(3, Tag::RM_GiftNum);
    EXPECT_EQ(TakeReply(3, Tag::RM_GiftNum).reader.ReadByte(), 0);
    SendEmpty(3, Tag::RM_GiftArray);
    EXPECT_EQ(TakeReply(3, Tag::RM_GiftArray).reader.ReadByte(), 0);
    wire::MessageWriter purchase;
    purchase.WriteByte(0);
    purchase.WriteUShort(6);
    Send(3, Tag::RM_ShopPurchase, purchase);
    EXPECT_EQ(TakeReply(3, Tag::RM_ShopPurchase).reader.ReadByte(), 4);
}

}  // namespace
}  // namespace server::logic_test
