// What a hostile client tries against the accounts, over real sockets: guessing reset codes across
// reconnections, flooding the outbox, locking a stranger's account, names that look like others.
#include <set>
#include <string>
#include <vector>

#include "tests/server/e2e/E2eFixture.h"

namespace server::e2e {
namespace {

constexpr const char* kStranger = "127.0.0.2";

class AccountAbuse : public E2eTest {
protected:
    ClientPtr ConnectFrom(const std::string& localAddress, TransportKind kind = TransportKind::Tcp) {
        TestClient::Options options;
        options.localAddress = localAddress;
        ClientPtr client = TestClient::Connect(kind, Port(kind), options);
        EXPECT_TRUE(client->IsConnected()) << client->Error();
        return client;
    }
    std::uint8_t AskResetCode(TestClient& client, const std::string& email, const std::string& name) {
        return Byte(Ask<protocol::ResetPass1Reply>(client, protocol::ResetPass1Request{email, name}).status);
    }
    std::uint8_t AskReminder(TestClient& client, const std::string& email) {
        return Byte(
            Ask<protocol::ForgetUserNameReply>(client, protocol::ForgetUserNameRequest{email}).status);
    }
    std::uint8_t TryCode(TestClient& client, const std::string& name, std::uint16_t code) {
        return Byte(Ask<protocol::ResetPass2Reply>(client, protocol::ResetPass2Request{name, code}).status);
    }
    // A request in bytes no codec writes (lone surrogates); the status of its reply.
    template <typename Reply>
    static std::uint8_t RawStatus(TestClient& client, const wire::MessageWriter& request) {
        Send(client, Reply::kTag, request);
        return Byte(Expect<Reply>(client).status);
    }
    // Every reset code mailed so far, oldest first.
    std::vector<std::uint16_t> MailedCodes() const {
        std::vector<std::uint16_t> codes;
        for (const std::string& mail : Mails()) {
            const std::size_t at = mail.find("code is ");
            if (at != std::string::npos)
                codes.push_back(static_cast<std::uint16_t>(std::stoi(mail.substr(at + 8, 5))));
        }
        return codes;
    }
    std::uint8_t FirstSignInStatus(TestClient& client, const std::string& name) {
        return Byte(
            Ask<protocol::Login1Reply>(client, protocol::Login1Request{name, {kMajor, kMinor, kBuild}})
                .status);
    }
};

// A string field written unit by unit, so that it can hold what no UTF-8 text can: lone surrogates.
void WriteUtf16(wire::MessageWriter& writer, const std::u16string& units) {
    writer.WriteInt(static_cast<std::int32_t>(units.size() * 2));
    for (const char16_t unit : units) {
        writer.WriteByte(static_cast<std::uint8_t>(unit & 0xFF));
        writer.WriteByte(static_cast<std::uint8_t>(unit >> 8));
    }
}

TEST_F(AccountAbuse, GuessingResetCodesAcrossReconnectionsFindsNothingWithinTheBudget) {
    {
        ClientPtr owner = Connect();
        ASSERT_EQ(Register(*owner, "ana@example.com", "Ana", "pw-ana"), 1);
    }
    // The attacker knows the name and the address; each round is a fresh connection, a fresh code
    // and as many guesses as the code takes. Guesses avoid the real code, so a hit is the server's
    // fault, not luck.
    int wrongAnswered = 0;
    std::set<std::uint8_t> requestStatuses;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        ClientPtr attacker = Connect();
        requestStatuses.insert(AskResetCode(*attacker, "ana@example.com", "Ana"));
        const std::vector<std::uint16_t> codes = MailedCodes();
        const std::uint16_t real = codes.empty() ? 0 : codes.back();
        for (int guess = 0; guess < options_.resetCodeMaxWrongTries; ++guess) {
            const auto code =
                static_cast<std::uint16_t>(real == 20000 + guess ? 30000 + guess : 20000 + guess);
            const std::uint8_t status = TryCode(*attacker, "Ana", code);
            ASSERT_NE(status, 2) << "a wrong code was taken";
            if (status == 1) ++wrongAnswered;
        }
    }
    EXPECT_EQ(MailedCodes().size(), static_cast<std::size_t>(options_.mailsPerAccount));
    EXPECT_TRUE(requestStatuses.contains(5)) << "reset requests were never refused";

    // An hour on, a new code may be mailed, but it brings no new guesses: even the right one is refused.
    clock_.Advance(options_.mailWindow + std::chrono::seconds(1));
    ClientPtr attacker = Connect();
    ASSERT_EQ(AskResetCode(*attacker, "ana@example.com", "Ana"), 2);
    EXPECT_EQ(TryCode(*attacker, "Ana", MailedCodes().back()), 5);

    // The owner's password still works.
    ClientPtr owner = Connect();
    SignIn(*owner, "Ana", "pw-ana");
    EXPECT_GT(wrongAnswered, 0);
}

TEST_F(AccountAbuse, ABurstOfResetRequestsAndRemindersMailsOnlyAFew) {
    ClientPtr client = Connect();
    ASSERT_EQ(Register(*client, "ana@example.com", "Ana", "pw"), 1);
    int codesSent = 0, remindersSent = 0, refused = 0;
    for (int burst = 0; burst < 50; ++burst) {
        const std::uint8_t code = AskResetCode(*client, "ana@example.com", "Ana");
        const std::uint8_t reminder = AskReminder(*client, "ana@example.com");
        codesSent += code == 2;
        remindersSent += reminder == 1;
        refused += (code == 5) + (reminder == 5);
    }
    EXPECT_EQ(codesSent, options_.mailsPerAccount);
    EXPECT_EQ(remindersSent, options_.mailsPerAccount);
    EXPECT_EQ(refused, 100 - 2 * options_.mailsPerAccount);
    EXPECT_EQ(Mails().size(), static_cast<std::size_t>(2 * options_.mailsPerAccount));

    // Another address changes nothing for this account.
    ClientPtr other = ConnectFrom(kStranger);
    EXPECT_EQ(AskResetCode(*other, "ana@example.com", "Ana"), 5);
    EXPECT_EQ(AskReminder(*other, "ana@example.com"), 5);
    EXPECT_EQ(Mails().size(), static_cast<std::size_t>(2 * options_.mailsPerAccount));
}

TEST_F(AccountAbuse, OneAddressMailsOnlyAFewWhateverTheAccounts) {
    ClientPtr client = ConnectFrom(kStranger);
    const int accounts = options_.mailsPerAddress + 3;
    int sent = 0;
    for (int index = 0; index < accounts; ++index) {
        const std::string name = "Player" + std::to_string(index);
        ASSERT_EQ(Register(*client, name + "@example.com", name, "pw"), 1);
        sent += AskReminder(*client, name + "@example.com") == 1;
    }
    EXPECT_EQ(sent, options_.mailsPerAddress);
    // From the owner's own address the reminder still goes out.
    ClientPtr owner = Connect();
    EXPECT_EQ(AskReminder(*owner, "player0@example.com"), 1);
}

TEST_F(AccountAbuse, BadAndLookAlikeNamesAreRefusedWithTheirStatus) {
    ClientPtr client = Connect();
    ASSERT_EQ(Register(*client, "ana@example.com", "PlayerOne", "pw"), 1);
    struct Row {
        const char* what;
        std::u16string email;
        std::u16string name;
        std::uint8_t status;  // of the first registration step
    };
    const std::vector<Row> rows = {
        {"lone high surrogate", u"bea@example.com", u"Bea\xD800x", 6},
        {"lone low surrogate", u"bea@example.com", u"Bea\xDC00x", 6},
        {"surrogates swapped", u"bea@example.com", u"Bea\xDC00\xD800", 6},
        {"lone surrogate in the e-mail", u"b\xD800@example.com", u"Beatrice", 6},
        {"zero-width space", u"bea@example.com", u"Player\x200BOne", 6},
        {"zero-width joiner", u"bea@example.com", u"Bea\x200Dtrice", 6},
        {"right-to-left override", u"bea@example.com",
         u"\x202E"
         u"enOreyalP",
         6},
        {"left-to-right mark", u"bea@example.com", u"Bea\x200Etrice", 6},
        {"byte-order mark", u"bea@example.com",
         u"\xFEFF"
         u"Beatrice",
         6},
        {"variation selector", u"bea@example.com", u"Bea\xFE0Ftrice", 6},
        {"soft hyphen", u"bea@example.com", u"Bea\x00ADtrice", 6},
        {"a robot's name", u"bea@example.com", u"Beginner_PC", 1},
        {"a robot's name in other letter case", u"bea@example.com", u"expert_pc", 1},
        {"a robot's name in full-width letters", u"bea@example.com", u"\xFF25xpert_PC", 1},
        {"the guest prefix", u"bea@example.com", u"Guest_12345", 1},
        {"the guest prefix in other case", u"bea@example.com", u"gUEST_Bea", 1},
        {"a taken name in capitals", u"bea@example.com", u"PLAYERONE", 1},
        {"a taken name in full-width letters", u"bea@example.com", u"\xFF30layer\xFF2Fne", 1},
        {"a taken name with a script l", u"bea@example.com",
         u"P\x2113"
         u"ayerOne",
         1},
        {"a taken e-mail address in full-width letters", u"\xFF41na@example.com", u"Beatrice", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        wire::MessageWriter writer;
        WriteUtf16(writer, row.email);
        WriteUtf16(writer, row.name);
        EXPECT_EQ(RawStatus<protocol::Register1Reply>(*client, writer), row.status);
    }
    // The look-alike of the taken name signs in to its account; a lone surrogate signs in to none.
    wire::MessageWriter lookAlike;
    WriteUtf16(lookAlike, u"\xFF30layer\xFF2Fne");
    lookAlike.WriteInt(kMajor);
    lookAlike.WriteInt(kMinor);
    lookAlike.WriteInt(kBuild);
    EXPECT_EQ(RawStatus<protocol::Login1Reply>(*client, lookAlike), 2);
    wire::MessageWriter malformed;
    WriteUtf16(malformed, u"PlayerOne\xD800");
    malformed.WriteInt(kMajor);
    malformed.WriteInt(kMinor);
    malformed.WriteInt(kBuild);
    EXPECT_EQ(RawStatus<protocol::Login1Reply>(*client, malformed), 4);
}

TEST_F(AccountAbuse, AStrangersWrongPasswordsDoNotLockTheOwnerOut) {
    {
        ClientPtr owner = Connect();
        ASSERT_EQ(Register(*owner, "ana@example.com", "Ana", "pw-ana"), 1);
    }
    ClientPtr stranger = ConnectFrom(kStranger);
    int refusedLater = 0;
    for (int attempt = 0; attempt < 3 * options_.maxWrongPasswords; ++attempt) {
        SCOPED_TRACE(attempt);
        if (FirstSignInStatus(*stranger, "Ana") != 2) {
            ++refusedLater;
            continue;
        }
        EXPECT_EQ(
            Byte(Ask<protocol::Login2Reply>(*stranger, protocol::Login2Request{"Ana", std::string(32, 'A')})
                     .status),
            1);
    }
    EXPECT_EQ(refusedLater, 2 * options_.maxWrongPasswords) << "the stranger was not slowed down";

    // The owner, from another address, signs in at once.
    ClientPtr owner = Connect();
    const auto signedIn = SignIn(*owner, "Ana", "pw-ana");
    EXPECT_EQ(ReadAccount(signedIn).name, "Ana");
    // The stranger still waits; later, the wait is over.
    EXPECT_EQ(FirstSignInStatus(*stranger, "Ana"), 1);
    clock_.Advance(options_.signInDelay + std::chrono::seconds(1));
    EXPECT_EQ(FirstSignInStatus(*stranger, "Ana"), 2);
}

TEST_F(AccountAbuse, TheWaitOfOneAddressGrowsWithEachWrongPassword) {
    {
        ClientPtr owner = Connect();
        ASSERT_EQ(Register(*owner, "ana@example.com", "Ana", "pw-ana"), 1);
    }
    ClientPtr stranger = ConnectFrom(kStranger);
    auto wrongPassword = [&] {
        ASSERT_EQ(FirstSignInStatus(*stranger, "Ana"), 2);
        EXPECT_EQ(
            Byte(Ask<protocol::Login2Reply>(*stranger, protocol::Login2Request{"Ana", std::string(32, 'A')})
                     .status),
            1);
    };
    for (int attempt = 0; attempt < options_.maxWrongPasswords; ++attempt) wrongPassword();
    // Each further wrong password doubles the wait: signInDelay, then twice, then four times.
    for (int doubling = 0; doubling < 3; ++doubling) {
        SCOPED_TRACE(doubling);
        const auto wait = options_.signInDelay * (1 << doubling);
        clock_.Advance(wait - std::chrono::seconds(1));
        EXPECT_EQ(FirstSignInStatus(*stranger, "Ana"), 1);
        clock_.Advance(std::chrono::seconds(2));
        wrongPassword();
    }
}

}  // namespace
}  // namespace server::e2e
