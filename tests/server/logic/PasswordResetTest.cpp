/*
 * Runs the three-step password reset and the user name reminder through request messages and
 * checks the reply status, the mail and the store. RequestCode asks for a code, MailedCode reads
 * it out of the mail, CheckCode tries it and brings back the salt, and SetPassword sends a hash
 * made with that salt. The tests chain these helpers in that order on connection 1, for the
 * account registered in SetUp. Expiry is reached by advancing clock_, not by waiting.
 */
#include <fstream>
#include <string>
#include <vector>

#include "tests/server/logic/LogicTestKit.h"

namespace server::logic_test {
namespace {

class PasswordReset : public LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        Connect(1);
        Register(1, "one@example.com", "PlayerOne", "old");
    }
    std::uint8_t RequestCode(const std::string& email, const std::string& name) {
        Send(1, protocol::ResetPass1Request{email, name});
        return Byte(Take<protocol::ResetPass1Reply>(1).status);
    }
    // Requests a code and reads it from the mail.
    std::uint16_t MailedCode() {
        // Address and name differ in letter case from the registration, so each use also checks
        // that both are matched without regard to case. The mail must still go to the address as
        // it was registered.
        EXPECT_EQ(RequestCode("ONE@example.com", "playerone"), 2);
        const std::string mail = TakeMail();
        EXPECT_NE(mail.find("To: one@example.com\n"), std::string::npos) << mail;
        const std::size_t at = mail.find("code is ");
        // The phrase has 8 characters, so at + 8 is the first digit. Without the npos check, npos
        // + 8 would wrap round to 7 and cut five unrelated characters out of the mail.
        const std::string digits = at == std::string::npos ? std::string() : mail.substr(at + 8, 5);
        EXPECT_TRUE(MatchesDigitPattern(digits, "99999")) << mail;
        // std::stoi throws on an empty string; returning 0 lets the test end with the failed
        // expectation above instead.
        return digits.empty() ? 0 : static_cast<std::uint16_t>(std::stoi(digits));
    }
    protocol::ResetPass2Reply CheckCode(std::uint16_t code) {
        Send(1, protocol::ResetPass2Request{"PlayerOne", code});
        return Take<protocol::ResetPass2Reply>(1);
    }
    std::uint8_t SetPassword(const std::string& hash, std::uint16_t code) {
        Send(1, protocol::ResetPass3Request{"PlayerOne", hash, code});
        return Byte(Take<protocol::ResetPass3Reply>(1).status);
    }
    // Gives a wrong code that still has five digits: 23456 becomes 23455, but 10000 becomes 10001,
    // because 9999 would be one digit short.
    static std::uint16_t OtherCode(std::uint16_t code) {
        return static_cast<std::uint16_t>(code == 10000 ? 10001 : code - 1);
    }
};

TEST_F(PasswordReset, ACodeFromTheMailSetsANewPassword) {
    const std::uint16_t code = MailedCode();
    const auto checked = CheckCode(code);
    ASSERT_EQ(Byte(checked.status), 2);
    const std::vector<std::uint8_t> salt = checked.hash.salt;
    EXPECT_EQ(salt.size(), 16u);
    EXPECT_EQ(checked.hash.iteration, options_.saltIterations);

    // The hash depends on the salt from the second step, so CheckCode has to come before
    // SetPassword. It also shows that a successful check does not use the code up.
    EXPECT_EQ(SetPassword(ClientHash("new", salt), code), 2);
    // The code is used up, the old password no longer works, the new one does.
    EXPECT_EQ(Byte(CheckCode(code).status), 1);
    Login(1, "PlayerOne", "old", protocol::LoginDoneStatus::WrongPassword);
    Login(1, "PlayerOne", "new");
    // Neither the code nor the hash went into the log.
    for (const std::string& line : logLines_) {
        EXPECT_EQ(line.find(std::to_string(code)), std::string::npos) << line;
        EXPECT_EQ(line.find(ClientHash("new", salt)), std::string::npos) << line;
    }
}

TEST_F(PasswordReset, RequestFailures) {
    EXPECT_EQ(RequestCode("one@example.com", "Nobody"), 0);
    // The account exists but has another address, which gets its own status: 0 is an unknown name,
    // 1 a wrong address, 4 a name with a character that is not allowed.
    EXPECT_EQ(RequestCode("two@example.com", "PlayerOne"), 1);
    EXPECT_EQ(RequestCode("one@example.com", "Player#One"), 4);
    EXPECT_EQ(MailCount(), 0u);
}

TEST_F(PasswordReset, FiveWrongCodesDropTheCode) {
    const std::uint16_t code = MailedCode();
    // Uses up exactly the permitted number of wrong tries, so that the right code is then refused
    // in the second and the third step alike.
    for (int attempt = 0; attempt < options_.resetCodeMaxWrongTries; ++attempt) {
        EXPECT_EQ(Byte(CheckCode(OtherCode(code)).status), 1);
    }
    EXPECT_EQ(Byte(CheckCode(code).status), 1);
    EXPECT_EQ(SetPassword(std::string(32, 'A'), code), 1);
    Login(1, "PlayerOne", "old");
}

TEST_F(PasswordReset, WrongTriesCountInBothSteps) {
    const std::uint16_t code = MailedCode();
    // Stops one short of the limit: with a limit of five, four wrong tries. They are made in the
    // third step and the right code is then checked in the second, where one more wrong try would
    // have dropped it.
    for (int attempt = 0; attempt + 1 < options_.resetCodeMaxWrongTries; ++attempt) {
        EXPECT_EQ(SetPassword(std::string(32, 'A'), OtherCode(code)), 1);
    }
    // One try left: the right code still works.
    const auto checked = CheckCode(code);
    ASSERT_EQ(Byte(checked.status), 2);
    EXPECT_EQ(SetPassword(ClientHash("new", checked.hash.salt), code), 2);
}

TEST_F(PasswordReset, ExpiredCode) {
    const std::uint16_t code = MailedCode();
    // One second past the validity, so the result does not depend on whether the last valid second
    // itself counts.
    clock_.Advance(options_.resetCodeValidity + std::chrono::seconds(1));
    EXPECT_EQ(Byte(CheckCode(code).status), 1);
    // A new request gives a new, working code.
    EXPECT_EQ(Byte(CheckCode(MailedCode()).status), 2);
}

TEST_F(PasswordReset, ResetEndsALockout) {
    // Reaches the limit of wrong passwords first; the sign-in at the end can then succeed only if
    // the reset has lifted the lockout.
    for (int attempt = 0; attempt < options_.maxWrongPasswords; ++attempt) {
        Login(1, "PlayerOne", "wrong", protocol::LoginDoneStatus::WrongPassword);
    }
    const std::uint16_t code = MailedCode();
    const auto checked = CheckCode(code);
    ASSERT_EQ(Byte(checked.status), 2);
    ASSERT_EQ(SetPassword(ClientHash("new", checked.hash.salt), code), 2);
    Login(1, "PlayerOne", "new");
}

TEST_F(PasswordReset, AnUnwritableOutboxLeavesNoUsableCode) {
    // A file where the folder should be: nothing can be written there.
    std::filesystem::remove_all(options_.outboxFolder);
    { std::ofstream blocker(options_.outboxFolder); }
    EXPECT_EQ(RequestCode("one@example.com", "PlayerOne"), 5);
    // A code that could not be mailed must not stay in the store, where it would be valid though
    // its owner never received it.
    EXPECT_FALSE(Store().FindResetCode(Store().FindAccountByName("PlayerOne")->id).has_value());
    EXPECT_TRUE(LogContains("reset mail for PlayerOne not sent"));
}

TEST_F(PasswordReset, UserNameReminder) {
    Send(1, protocol::ForgetUserNameRequest{"One@Example.com"});
    EXPECT_EQ(Byte(Take<protocol::ForgetUserNameReply>(1).status), 1);
    const std::string mail = TakeMail();
    // rfind with start position 0 can match only at the very beginning, so this is a "starts with"
    // test.
    EXPECT_EQ(mail.rfind("To: one@example.com\nSubject: ", 0), 0u) << mail;
    EXPECT_NE(mail.find("user name of your account is PlayerOne."), std::string::npos) << mail;

    Send(1, protocol::ForgetUserNameRequest{"two@example.com"});
    EXPECT_EQ(Byte(Take<protocol::ForgetUserNameReply>(1).status), 0);
    Send(1, protocol::ForgetUserNameRequest{"o'ne@example.com"});
    EXPECT_EQ(Byte(Take<protocol::ForgetUserNameReply>(1).status), 4);
    // TakeMail has already taken the first reminder, so a count of 0 means that neither the
    // unknown nor the malformed address caused a mail.
    EXPECT_EQ(MailCount(), 0u);
}

}  // namespace
}  // namespace server::logic_test
