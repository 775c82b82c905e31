#include <fstream>
#include <string>
#include <vector>

#include "tests/server/logic/LogicTestKit.h"

namespace server::logic_test {
namespace {

using Tag = Tags::Message;

class PasswordReset : public LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        Connect(1);
        Register(1, "one@example.com", "PlayerOne", "old");
    }
    std::uint8_t RequestCode(const std::string& email, const std::string& name) {
        wire::MessageWriter writer;
        writer.WriteString(email);
        writer.WriteString(name);
        Send(1, Tag::MM_ResetPass1, writer);
        return TakeReply(1, Tag::MM_ResetPass1).reader.ReadByte();
    }
    // Requests a code and reads it from the mail.
    std::uint16_t MailedCode() {
        EXPECT_EQ(RequestCode("ONE@example.com", "playerone"), 2);
        const std::string mail = TakeMail();
        EXPECT_NE(mail.find("To: one@example.com\n"), std::string::npos) << mail;
        const std::size_t at = mail.find("code is ");
        const std::string digits = at == std::string::npos ? std::string() : mail.substr(at + 8, 5);
        EXPECT_TRUE(MatchesDigitPattern(digits, "99999")) << mail;
        return digits.empty() ? 0 : static_cast<std::uint16_t>(std::stoi(digits));
    }
    Reply CheckCode(std::uint16_t code) {
        wire::MessageWriter writer;
        writer.WriteString("PlayerOne");
        writer.WriteUShort(code);
        Send(1, Tag::MM_ResetPass2, writer);
        return TakeReply(1, Tag::MM_ResetPass2);
    }
    std::uint8_t SetPassword(const std::string& hash, std::uint16_t code) {
        wire::MessageWriter writer;
        writer.WriteString("PlayerOne");
        writer.WriteString(hash);
        writer.WriteUShort(code);
        Send(1, Tag::MM_ResetPass3, writer);
        return TakeReply(1, Tag::MM_ResetPass3).reader.ReadByte();
    }
    static std::uint16_t OtherCode(std::uint16_t code) {
        return static_cast<std::uint16_t>(code == 10000 ? 10001 : code - 1);
    }
};

TEST_F(PasswordReset, ACodeFromTheMailSetsANewPassword) {
    const std::uint16_t code = MailedCode();
    Reply checked = CheckCode(code);
    ASSERT_EQ(checked.reader.ReadByte(), 2);
    const std::vector<std::uint8_t> salt = checked.reader.ReadByteArray();
    EXPECT_EQ(salt.size(), 16u);
    EXPECT_EQ(checked.reader.ReadInt(), options_.saltIterations);

    EXPECT_EQ(SetPassword(ClientHash("new", salt), code), 2);
    // The code is used up, the old password no longer works, the new one does.
    EXPECT_EQ(CheckCode(code).reader.ReadByte(), 1);
    Login(1, "PlayerOne", "old", 1);
    Login(1, "PlayerOne", "new");
    // Neither the code nor the hash went into the log.
    for (const std::string& line : logLines_) {
        EXPECT_EQ(line.find(std::to_string(code)), std::string::npos) << line;
        EXPECT_EQ(line.find(ClientHash("new", salt)), std::string::npos) << line;
    }
}

TEST_F(PasswordReset, RequestFailures) {
    EXPECT_EQ(RequestCode("one@example.com", "Nobody"), 0);
    EXPECT_EQ(RequestCode("two@example.com", "PlayerOne"), 1);
    EXPECT_EQ(RequestCode("one@example.com", "Player#One"), 4);
    EXPECT_EQ(MailCount(), 0u);
}

TEST_F(PasswordReset, FiveWrongCodesDropTheCode) {
    const std::uint16_t code = MailedCode();
    for (int attempt = 0; attempt < options_.resetCodeMaxWrongTries; ++attempt) {
        EXPECT_EQ(CheckCode(OtherCode(code)).reader.ReadByte(), 1);
    }
    EXPECT_EQ(CheckCode(code).reader.ReadByte(), 1);
    EXPECT_EQ(SetPassword(std::string(32, 'A'), code), 1);
    Login(1, "PlayerOne", "old");
}

TEST_F(PasswordReset, WrongTriesCountInBothSteps) {
    const std::uint16_t code = MailedCode();
    for (int attempt = 0; attempt + 1 < options_.resetCodeMaxWrongTries; ++attempt) {
        EXPECT_EQ(SetPassword(std::string(32, 'A'), OtherCode(code)), 1);
    }
    // One try left: the right code still works.
    Reply checked = CheckCode(code);
    ASSERT_EQ(checked.reader.ReadByte(), 2);
    EXPECT_EQ(SetPassword(ClientHash("new", checked.reader.ReadByteArray()), code), 2);
}

TEST_F(PasswordReset, ExpiredCode) {
    const std::uint16_t code = MailedCode();
    clock_.Advance(options_.resetCodeValidity + std::chrono::seconds(1));
    EXPECT_EQ(CheckCode(code).reader.ReadByte(), 1);
    // A new request gives a new, working code.
    EXPECT_EQ(CheckCode(MailedCode()).reader.ReadByte(), 2);
}

TEST_F(PasswordReset, ResetEndsALockout) {
    for (int attempt = 0; attempt < options_.maxWrongPasswords; ++attempt) {
        Login(1, "PlayerOne", "wrong", 1);
    }
    const std::uint16_t code = MailedCode();
    Reply checked = CheckCode(code);
    ASSERT_EQ(checked.reader.ReadByte(), 2);
    ASSERT_EQ(SetPassword(ClientHash("new", checked.reader.ReadByteArray()), code), 2);
    Login(1, "PlayerOne", "new");
}

TEST_F(PasswordReset, AnUnwritableOutboxLeavesNoUsableCode) {
    // A file where the folder should be: nothing can be written there.
    std::filesystem::remove_all(options_.outboxFolder);
    { std::ofstream blocker(options_.outboxFolder); }
    EXPECT_EQ(RequestCode("one@example.com", "PlayerOne"), 5);
    EXPECT_FALSE(Store().FindResetCode(Store().FindAccountByName("PlayerOne")->id).has_value());
    EXPECT_TRUE(LogContains("reset mail for PlayerOne not sent"));
}

TEST_F(PasswordReset, UserNameReminder) {
    wire::MessageWriter writer;
    writer.WriteString("One@Example.com");
    Send(1, Tag::MM_ForgetUserName, writer);
    EXPECT_EQ(TakeReply(1, Tag::MM_ForgetUserName).reader.ReadByte(), 1);
    const std::string mail = TakeMail();
    EXPECT_EQ(mail.rfind("To: one@example.com\nSubject: ", 0), 0u) << mail;
    EXPECT_NE(mail.find("user name of your account is PlayerOne."), std::string::npos) << mail;

    wire::MessageWriter unknown;
    unknown.WriteString("two@example.com");
    Send(1, Tag::MM_ForgetUserName, unknown);
    EXPECT_EQ(TakeReply(1, Tag::MM_ForgetUserName).reader.ReadByte(), 0);
    wire::MessageWriter forbidden;
    forbidden.WriteString("o'ne@example.com");
    Send(1, Tag::MM_ForgetUserName, forbidden);
    EXPECT_EQ(TakeReply(1, Tag::MM_ForgetUserName).reader.ReadByte(), 4);
    EXPECT_EQ(MailCount(), 0u);
}

}  // namespace
}  // namespace server::logic_test
