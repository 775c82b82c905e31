/*
 * Feeds server replies as wire messages to MessageMngMain and checks what they store in User and
 * which action of the login page follows. A RecordingLoginPageMng is registered as the page and
 * notes its calls as text, such as "fail 3", so that tests can compare strings. Helpers from the
 * test support build whole replies, and some tests cut them short to see the read fail with
 * EndOfDataError. User and the registry are shared by the whole process, so the fixture cleans
 * both up around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/net/wire/EndOfDataError.h"
#include "engine/Registry.h"
#include "engine/base/Log.h"
#include "game/account/MessageMngMain.h"
#include "game/state/User.h"
#include "tests/game/account/AccountTestSupport.h"

namespace {

namespace chr = std::chrono;

// The parts are taken as UTC. The day is not checked against the month: 31 February 2026 would
// come out as 3 March.
ServerTimePoint Utc(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return chr::sys_days(chr::year(y) / chr::month(mo) / chr::day(d)) + chr::hours(h) + chr::minutes(mi) +
           chr::seconds(s);
}

class AccountReplies : public ::testing::Test {
protected:
    void SetUp() override {
        User::ResetToInitialValues();
        // Registered as LoginPageMng, the type it is looked up by, and not under its own derived
        // type.
        engine::Registry::Instance().Register<LoginPageMng>(login);
    }
    void TearDown() override {
        // The registry refers to the login member, which is destroyed with the fixture, so the
        // entry must be gone before then.
        engine::Registry::Instance().ResetForTests();
        User::ResetToInitialValues();
    }

    // An exception thrown while the reply is read passes through to the caller, which the tests of
    // failing replies rely on.
    void Receive(Tags::Message tag, const wire::MessageWriter& payload) {
        Deliver(manager, wire::Message::Create(TagValue(tag), payload));
    }

    // Declared first, so it is created before the other two members and destroyed after them, and
    // captures what they log throughout.
    engine::CapturingLogSink log;
    RecordingLoginPageMng login;
    MessageMngMain manager;
};

wire::MessageWriter ReplyWithStatus(Tags::Message tag, std::uint8_t status) {
    return AccountReply(tag, status);
}

struct StatusCase {
    Tags::Message tag;
    std::uint8_t status;
    std::string action;  // empty: no action
};

TEST_F(AccountReplies, EveryStatusOfEveryTagGoesToItsAction) {
    using T = Tags::Message;
    // The recorder writes the gifts as one hexadecimal byte each: 00 0A 14 1E 28 32 3C 64 is 0,
    // 10, 20, 30, 40, 50, 60 and 100. The 3 after them is the login count.
    const std::string login2 = "msgLogin2 000A141E28323C64 3";
    // A status has no meaning across tags: 3 is "fail 10" for MM_Register1, an old version for
    // MM_Login1 and nothing at all for MM_ResetPass1. The rows with 255 show what becomes of an
    // unknown status: the login tags turn it into "fail 8", MM_Register2 passes it on as it is,
    // and the other tags ignore it. In "A102FF 10000" the salt bytes come first, then the
    // iteration count.
    const std::vector<StatusCase> cases = {
        {T::MM_Register1, 0, "fail 0"},
        {T::MM_Register1, 1, "fail 1"},
        {T::MM_Register1, 2, "msgReg1 A102FF 10000"},
        {T::MM_Register1, 3, "fail 10"},
        {T::MM_Register1, 4, "fail 11"},
        {T::MM_Register1, 5, "fail 12"},
        {T::MM_Register1, 6, "fail 13"},
        {T::MM_Register1, 7, ""},
        {T::MM_Register1, 9, ""},
        {T::MM_Register1, 255, ""},

        {T::MM_Register2, 0, "msgReg2 0"},
        {T::MM_Register2, 1, "msgReg2 1"},
        {T::MM_Register2, 2, "msgReg2 2"},
        {T::MM_Register2, 3, "msgReg2 3"},
        {T::MM_Register2, 255, "msgReg2 255"},

        {T::MM_Login1, 0, "fail 3"},
        {T::MM_Login1, 1, "fail 8"},
        {T::MM_Login1, 2, "msgLogin1 A102FF 10000"},
        {T::MM_Login1, 3, "MsgOldVersion"},
        {T::MM_Login1, 4, "fail 13"},
        {T::MM_Login1, 5, "fail 8"},
        {T::MM_Login1, 255, "fail 8"},

        {T::MM_Login2, 0, "fail 4"},
        {T::MM_Login2, 1, "fail 5"},
        {T::MM_Login2, 2, login2},
        {T::MM_Login2, 3, "fail 8"},
        {T::MM_Login2, 4, "fail 13"},
        {T::MM_Login2, 5, "fail 8"},
        {T::MM_Login2, 255, "fail 8"},

        {T::MM_Login_Guest, 0, "fail 4"},
        {T::MM_Login_Guest, 1, "fail 4"},
        {T::MM_Login_Guest, 2, "msgLogin_Guest"},
        {T::MM_Login_Guest, 3, "MsgOldVersion"},
        {T::MM_Login_Guest, 4, "fail 8"},
        {T::MM_Login_Guest, 255, "fail 8"},

        {T::MM_ResetPass1, 0, "fail 3"},
        {T::MM_ResetPass1, 1, "fail 6"},
        {T::MM_ResetPass1, 2, "msgResetPass1"},
        {T::MM_ResetPass1, 3, ""},
        {T::MM_ResetPass1, 4, "fail 13"},
        {T::MM_ResetPass1, 5, ""},
        {T::MM_ResetPass1, 255, ""},

        {T::MM_ResetPass2, 0, "fail 3"},
        {T::MM_ResetPass2, 1, "fail 7"},
        {T::MM_ResetPass2, 2, "msgResetPass2 A102FF 10000"},
        {T::MM_ResetPass2, 3, ""},
        {T::MM_ResetPass2, 4, "fail 13"},
        {T::MM_ResetPass2, 5, ""},
        {T::MM_ResetPass2, 255, ""},

        {T::MM_ResetPass3, 0, "fail 3"},
        {T::MM_ResetPass3, 1, "fail 7"},
        {T::MM_ResetPass3, 2, "msgResetPass3"},
        {T::MM_ResetPass3, 3, ""},
        {T::MM_ResetPass3, 4, "fail 13"},
        {T::MM_ResetPass3, 5, ""},
        {T::MM_ResetPass3, 255, ""},

        {T::MM_ForgetUserName, 0, "fail 9"},
        {T::MM_ForgetUserName, 1, "msgForgetUserName"},
        {T::MM_ForgetUserName, 2, ""},
        {T::MM_ForgetUserName, 3, ""},
        {T::MM_ForgetUserName, 4, "fail 13"},
        {T::MM_ForgetUserName, 5, ""},
        {T::MM_ForgetUserName, 255, ""},
    };
    for (const StatusCase& row : cases) {
        SCOPED_TRACE("tag " + std::to_string(TagValue(row.tag)) + " status " + std::to_string(row.status));
        // One recorder serves all rows, so the calls of the row before have to go. User is not
        // reset between rows, which is harmless as only the calls are compared.
        login.calls.clear();
        Receive(row.tag, ReplyWithStatus(row.tag, row.status));
        // The whole list is compared, so a row with an action demands exactly one call and a row
        // without one demands none.
        const std::vector<std::string> expected =
            row.action.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.action};
        EXPECT_EQ(login.calls, expected);
    }
}

TEST_F(AccountReplies, SignedInStoresEveryFieldAndHandsOnTheDailyGifts) {
    // Set the other way first, so that signing in is seen to clear it.
    User::isGuest = true;
    Receive(Tags::Message::MM_Login2, SignedInReply({}));

    EXPECT_FALSE(User::isGuest);
    EXPECT_EQ(User::name, "Nadia");
    EXPECT_EQ(User::lastLogin, Utc(2026, 3, 1, 12, 34, 56));
    EXPECT_EQ(User::lastAdsShown, Utc(2026, 2, 28, 8, 0, 0));
    EXPECT_EQ(User::xp_lv.currentTotalXP, 100u);
    EXPECT_EQ(User::xp_lv.level, 3);
    EXPECT_EQ(User::coins, 1234u);
    // 300 does not fit into one byte, so this also shows that the entries are read as 16-bit
    // numbers.
    EXPECT_EQ(User::colorsListPay, (std::vector<std::uint16_t>{0, 7, 300}));
    EXPECT_EQ(User::selectedColor, (std::vector<std::uint16_t>{7, 3, 4, 5}));
    EXPECT_EQ(User::iconTagValueSelected, 4);
    EXPECT_EQ(User::frameTagValueSelected, 2);
    EXPECT_EQ(User::iconsValueListPayed, (std::vector<std::uint16_t>{0, 4}));
    EXPECT_EQ(User::framesValueListPayed, (std::vector<std::uint16_t>{0, 1, 2}));
    EXPECT_EQ(User::adsPoints, 6);
    EXPECT_EQ(login.calls, (std::vector<std::string>{"msgLogin2 000A141E28323C64 3"}));
}

TEST_F(AccountReplies, LoginCountZeroCarriesNoGiftArray) {
    SignedInFields fields;
    fields.loginCount = 0;
    Receive(Tags::Message::MM_Login2, SignedInReply(fields));
    // The two spaces enclose an empty gift list; the 0 is the login count.
    EXPECT_EQ(login.calls, (std::vector<std::string>{"msgLogin2  0"}));
    // Checked as well to show that leaving out the array does not upset the reading of this field.
    EXPECT_EQ(User::adsPoints, 6);
}

TEST_F(AccountReplies, AGiftArrayShorterThanTheWeekIsFilledWithZeros) {
    SignedInFields fields;
    // Three entries are sent where eight are expected, so five zero bytes follow 00 05 06 in the
    // recorded call.
    fields.gifts = {0, 5, 6};
    Receive(Tags::Message::MM_Login2, SignedInReply(fields));
    EXPECT_EQ(login.calls, (std::vector<std::string>{"msgLogin2 0005060000000000 3"}));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "MessageMngMain: the daily gifts cover 3 of 8 entries"));
}

TEST_F(AccountReplies, ADateThatDoesNotParseKeepsTheFieldAndTheRestIsRead) {
    // Remembered beforehand because the field must keep its old value, not take some default date.
    const ServerTimePoint before = User::lastLogin;
    SignedInFields fields;
    fields.lastLogin = "01/03/2026 12:34";
    Receive(Tags::Message::MM_Login2, SignedInReply(fields));
    EXPECT_EQ(User::lastLogin, before);
    // The second date is right, so the bad text was read to its end and the reader stood at the
    // next field.
    EXPECT_EQ(User::lastAdsShown, Utc(2026, 2, 28, 8, 0, 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "MessageMngMain: server date (01/03/2026 12:34) not understood"));
    // A bad date is only a warning: the sign-in still reaches the page.
    EXPECT_EQ(login.calls.size(), 1u);
}

TEST_F(AccountReplies, AShortSignedInReplyKeepsTheFieldsBeforeTheGapAndFails) {
    const wire::MessageWriter full = SignedInReply({});
    const std::vector<std::uint8_t> bytes(full.Bytes().begin(), full.Bytes().end());

    // Cut after the coins: name, dates, XP and coins are stored, the owned colours are not.
    const SignedInFields fields;
    const auto text = [](const std::string& utf8) { return 4 + 2 * utf8.size(); };  // ASCII here
    // The status byte, three texts, then 4 bytes each for the XP and the coins. "Nadia", for
    // example, takes 4 + 2 * 5 = 14 bytes. This sum follows the order of the fields in the reply
    // and must change with it.
    const std::size_t afterCoins =
        1 + text(fields.name) + text(fields.lastLogin) + text(fields.lastAdsShown) + 4 + 4;

    wire::MessageWriter cut;
    // Three bytes more than a whole number of fields, so the data ends inside a number and not
    // between two fields.
    for (std::size_t i = 0; i < afterCoins + 3; ++i) cut.WriteByte(bytes[i]);  // part of the colour count
    EXPECT_THROW(Deliver(manager, wire::Message::Create(TagValue(Tags::Message::MM_Login2), cut)),
                 wire::EndOfDataError);
    EXPECT_EQ(User::name, "Nadia");
    EXPECT_EQ(User::lastLogin, Utc(2026, 3, 1, 12, 34, 56));
    EXPECT_EQ(User::xp_lv.currentTotalXP, 100u);
    EXPECT_EQ(User::coins, 1234u);
    // From here on the fields still have their initial values: what was read before the gap is not
    // rolled back, and what comes after it is not touched.
    EXPECT_EQ(User::colorsListPay, (std::vector<std::uint16_t>{0}));
    EXPECT_EQ(User::selectedColor, (std::vector<std::uint16_t>{2, 3, 4, 5}));
    EXPECT_TRUE(login.calls.empty());

    // Every shorter form of the reply fails the same way and never signs in.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        // Each cut stores the fields it still contains, so User goes back to its initial values
        // before the next length is tried.
        User::ResetToInitialValues();
        wire::MessageWriter shorter;
        for (std::size_t i = 0; i < length; ++i) shorter.WriteByte(bytes[i]);
        EXPECT_THROW(Deliver(manager, wire::Message::Create(TagValue(Tags::Message::MM_Login2), shorter)),
                     wire::EndOfDataError);
        EXPECT_TRUE(login.calls.empty());
    }
}

TEST_F(AccountReplies, ShortRepliesOfTheOtherTagsFailWithoutAnAction) {
    using T = Tags::Message;
    // MM_Login2 is missing because the test above already cuts it at every length.
    for (T tag : {T::MM_Register1, T::MM_Register2, T::MM_Login1, T::MM_Login_Guest, T::MM_ResetPass1,
                  T::MM_ResetPass2, T::MM_ResetPass3, T::MM_ForgetUserName}) {
        SCOPED_TRACE(TagValue(tag));
        // Status 2 brings further data for several of these tags, such as the salt for MM_Login1,
        // which gives more places to cut. A reply of a single status byte is tried only at length
        // 0.
        const wire::MessageWriter full = ReplyWithStatus(tag, 2);
        for (std::size_t length = 0; length < full.Size(); ++length) {
            wire::MessageWriter shorter;
            for (std::size_t i = 0; i < length; ++i) shorter.WriteByte(full.Bytes()[i]);
            EXPECT_THROW(Deliver(manager, wire::Message::Create(TagValue(tag), shorter)),
                         wire::EndOfDataError);
        }
    }
    EXPECT_TRUE(login.calls.empty());
    // The guest reply must not mark the player as a guest until it has been read completely.
    EXPECT_FALSE(User::isGuest);
}

TEST_F(AccountReplies, AGuestStartsWithTheDefaultsAndKeepsIconsAndFrames) {
    // All of these differ from the initial values, so the checks can tell a field that was reset
    // from one that was kept.
    User::coins = 900;
    User::adsPoints = 4;
    User::xp_lv.UpdateCurrentLevelXP(700);
    User::colorsListPay = {0, 8};
    User::selectedColor = {8, 9, 10, 11};
    User::iconTagValueSelected = 3;
    User::frameTagValueSelected = 1;
    User::iconsValueListPayed = {0, 3};
    User::framesValueListPayed = {0, 1};

    // The login time of a guest comes from the local clock and not from the reply, so it can only
    // be bracketed by readings taken before and after.
    const auto before = chr::system_clock::now();
    Receive(Tags::Message::MM_Login_Guest, ReplyWithStatus(Tags::Message::MM_Login_Guest, 2));
    const auto after = chr::system_clock::now();

    EXPECT_TRUE(User::isGuest);
    EXPECT_EQ(User::name, "Guest_1234");
    EXPECT_GE(User::lastLogin, before);
    EXPECT_LE(User::lastLogin, after);
    // An exact difference, so both times must come from a single reading of the clock.
    EXPECT_EQ(User::lastLogin - User::lastAdsShown, chr::hours(24));
    EXPECT_EQ(User::xp_lv.currentTotalXP, 0u);
    EXPECT_EQ(User::xp_lv.level, 1);
    EXPECT_EQ(User::coins, 0u);
    EXPECT_EQ(User::colorsListPay, (std::vector<std::uint16_t>{0}));
    EXPECT_EQ(User::selectedColor, (std::vector<std::uint16_t>{2, 3, 4, 5}));
    EXPECT_EQ(User::adsPoints, 0);
    // The selected and owned icons and frames keep the values set above, unlike the colours, coins
    // and XP.
    EXPECT_EQ(User::iconTagValueSelected, 3);
    EXPECT_EQ(User::frameTagValueSelected, 1);
    EXPECT_EQ(User::iconsValueListPayed, (std::vector<std::uint16_t>{0, 3}));
    EXPECT_EQ(User::framesValueListPayed, (std::vector<std::uint16_t>{0, 1}));
    EXPECT_EQ(login.calls, (std::vector<std::string>{"msgLogin_Guest"}));
}

TEST_F(AccountReplies, WithoutALoginPageMngTheReplyFailsAndChangesNothing) {
    // Takes away the page that SetUp registered, so the look-up in MessageMngMain finds none.
    engine::Registry::Instance().Unregister<LoginPageMng>(login);
    User::isGuest = true;
    // The page has to be looked up before the first field is stored. Were it the other way round,
    // isGuest would be false and the name "Nadia" by the time of the exception.
    EXPECT_THROW(Receive(Tags::Message::MM_Login2, SignedInReply({})), std::logic_error);
    EXPECT_TRUE(User::isGuest);
    EXPECT_TRUE(User::name.empty());
    // isGuest is already true here, so only the empty name can show that nothing was stored.
    EXPECT_THROW(Receive(Tags::Message::MM_Login_Guest, ReplyWithStatus(Tags::Message::MM_Login_Guest, 2)),
                 std::logic_error);
    EXPECT_TRUE(User::name.empty());
}

}  // namespace
