// Every account exchange through the whole server, with the statuses the game client acts on.
#include <string>
#include <vector>

#include "tests/server/e2e/E2eFixture.h"

namespace server::e2e {
namespace {

// Its helpers carry out only the first step of an exchange and return the status byte without
// judging it, so a test can compare refusals. The fixture's Register and SignIn expect that step
// to be accepted.
class Accounts : public E2eTest {
protected:
    // The version is a parameter here because the fixture's SignIn sends only kMajor, kMinor and
    // kBuild.
    std::uint8_t FirstSignInStatus(TestClient& client, const std::string& name, int major, int minor,
                                   int build) {
        return Byte(
            Ask<protocol::Login1Reply>(client, protocol::Login1Request{name, {major, minor, build}}).status);
    }
    std::uint8_t FirstRegistrationStatus(TestClient& client, const std::string& email,
                                         const std::string& name) {
        return Byte(Ask<protocol::Register1Reply>(client, protocol::Register1Request{email, name}).status);
    }
    // The five-digit code in the one reset mail to `email`.
    std::uint16_t MailedCode(const std::string& email) {
        // EXPECT_EQ records a failure but does not stop the function, so the early return keeps
        // mails[0] from being read when there is no mail. A second mail fails too, as the code
        // could then come from either.
        const std::vector<std::string> mails = Mails();
        EXPECT_EQ(mails.size(), 1u);
        if (mails.size() != 1) return 0;
        EXPECT_NE(mails[0].find("To: " + email + "\n"), std::string::npos) << mails[0];
        // The marker is eight characters long, hence at + 8 below: "code is 12345" yields 12345.
        const std::size_t at = mails[0].find("code is ");
        EXPECT_NE(at, std::string::npos) << mails[0];
        return at == std::string::npos ? 0
                                       : static_cast<std::uint16_t>(std::stoi(mails[0].substr(at + 8, 5)));
    }
};

// The hash these tests send is the game client's: PBKDF2-HMAC-SHA1 (the published test vector,
// cut to the salt's length), upper-case hexadecimal.
TEST_F(Accounts, TheTestsHashIsTheClients) {
    // The derived key is as long as the salt, so these four bytes give eight hexadecimal digits
    // and the sixteen bytes further down give 32.
    const std::vector<std::uint8_t> salt = {'s', 'a', 'l', 't'};
    EXPECT_EQ(ClientHash("password", salt, 1), "0C60C80F");
    EXPECT_EQ(ClientHash("password", salt, 4096), "4B007901");
    EXPECT_EQ(ClientHash("pw", std::vector<std::uint8_t>(16, 7), 1000).size(), 32u);
}

TEST_F(Accounts, RegisterThenSignInWithTheClientsHash) {
    ClientPtr client = Connect(TransportKind::WebSocket);
    // The address and name are in mixed case and the password is not plain ASCII, so this also
    // covers case handling and the hashing of multi-byte text.
    ASSERT_EQ(Register(*client, "Ana@Example.com", "Ana", "sésame"), 1);

    // Signing in as "ana" must find "Ana": the name is matched whatever its case but returned as
    // it was registered.
    const auto signedIn = SignIn(*client, "ana", "sésame");
    const SignedInAccount account = ReadAccount(signedIn);
    EXPECT_EQ(account.name, "Ana");
    // Signing in adds no coins by itself, although day one of the gifts has begun.
    EXPECT_EQ(account.coins, options_.newAccountCoins);
    EXPECT_EQ(account.xp, 0u);
    EXPECT_EQ(account.colorsChosen, (Values{2, 3, 4, 5}));
    EXPECT_EQ(account.loginDay, 1) << "the first sign-in is day one of the daily gifts";
    // Only the length of the time text is compared, 19 characters, not its value.
    EXPECT_EQ(account.lastLogin.size(), std::string("yyyy-MM-dd HH:mm:ss").size()) << account.lastLogin;
}

TEST_F(Accounts, RegistrationRefusals) {
    ClientPtr first = Connect();
    ASSERT_EQ(Register(*first, "ana@example.com", "Ana", "pw"), 1);
    // The refused attempts use another connection and transport than the first registration, so
    // names and addresses must be unique across the server, not per connection.
    ClientPtr other = Connect(TransportKind::Bichannel);
    struct Case {
        const char* email;
        const char* name;
        std::uint8_t status;
    };
    // Each row breaks one rule and is otherwise acceptable, so its status can have one cause only.
    // Status 2 is absent because it means the first step was accepted.
    const std::vector<Case> cases = {
        {"ANA@example.com", "Bea", 0},  // e-mail address in use, whatever its case
        {"bea@example.com", "ana", 1},  // user name in use, whatever its case
        {"bea@examplecom", "Bea", 3},  {"bea@example.com", "Bea ", 4},
        {"bea@example.com", "Be", 5},  {"bea@example.com", "Be#a", 6},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.email) + " " + row.name);
        EXPECT_EQ(FirstRegistrationStatus(*other, row.email, row.name), row.status);
    }
    // A second step nobody asked a salt for stores nothing.
    EXPECT_NE(
        Byte(Ask<protocol::Register2Reply>(*other, protocol::Register2Request{"Bea", std::string(32, 'A')})
                 .status),
        1);
    // Succeeds only if none of the refusals above reserved Bea's name or address, or spoiled the
    // connection.
    EXPECT_EQ(Register(*other, "bea@example.com", "Bea", "pw"), 1);
}

TEST_F(Accounts, WrongPasswordAndUnknownName) {
    ClientPtr client = Connect();
    ASSERT_EQ(Register(*client, "ana@example.com", "Ana", "right"), 1);
    // The last argument is the status expected of the second step. The first step is still
    // accepted, since it carries no password and only hands out the salt.
    SignIn(*client, "Ana", "wrong", 1);
    // An unknown name is turned away in the first step already, with 0, and never gets as far as a
    // password hash.
    EXPECT_EQ(FirstSignInStatus(*client, "Nobody", kMajor, kMinor, kBuild), 0);
    // The connection is still good for the right password.
    const auto signedIn = SignIn(*client, "Ana", "right");
    EXPECT_EQ(ReadAccount(signedIn).name, "Ana");
}

TEST_F(Accounts, OutdatedClientsAreToldOnBothSignIns) {
    ClientPtr client = Connect(TransportKind::Bichannel);
    ASSERT_EQ(Register(*client, "ana@example.com", "Ana", "pw"), 1);
    EXPECT_EQ(FirstSignInStatus(*client, "Ana", 2, 0, 2), 3);
    // Minor 9 and build 9 do not make up for the lower major number.
    EXPECT_EQ(FirstSignInStatus(*client, "Ana", 1, 9, 9), 3);
    // Guests sign in with a single request, so the version has to be checked there as well.
    EXPECT_EQ(Byte(Ask<protocol::LoginGuestReply>(*client, protocol::LoginGuestRequest{{2, 0, 2}}).status),
              3);
    // Build 0 is below the build 2 refused above, yet 2.1.0 is accepted: a higher minor number
    // decides before the build is looked at.
    EXPECT_EQ(FirstSignInStatus(*client, "Ana", 2, 1, 0), 2);
}

TEST_F(Accounts, PasswordResetByTheMailedCode) {
    ClientPtr client = Connect(TransportKind::WebSocket);
    ASSERT_EQ(Register(*client, "ana@example.com", "Ana", "old"), 1);

    // The address and the name must belong to the same account; a mismatch answers 1 and sends no
    // mail.
    EXPECT_EQ(
        Byte(Ask<protocol::ResetPass1Reply>(*client, protocol::ResetPass1Request{"bea@example.com", "Ana"})
                 .status),
        1);
    EXPECT_TRUE(Mails().empty());

    ASSERT_EQ(
        Byte(Ask<protocol::ResetPass1Reply>(*client, protocol::ResetPass1Request{"ana@example.com", "Ana"})
                 .status),
        2);
    const std::uint16_t code = MailedCode("ana@example.com");

    // Always differs from the real code and keeps five digits: 10000 becomes 10001, 23456 becomes
    // 23455.
    const auto wrongCode = static_cast<std::uint16_t>(code == 10000 ? 10001 : code - 1);
    EXPECT_EQ(
        Byte(Ask<protocol::ResetPass2Reply>(*client, protocol::ResetPass2Request{"Ana", wrongCode}).status),
        1);

    // The right code still works after one wrong attempt. Its answer brings the salt and iteration
    // count that the new password must be hashed with.
    const auto checked = Ask<protocol::ResetPass2Reply>(*client, protocol::ResetPass2Request{"Ana", code});
    ASSERT_EQ(Byte(checked.status), 2);
    const std::vector<std::uint8_t> salt = checked.hash.salt;
    const std::int32_t iterations = checked.hash.iteration;
    EXPECT_EQ(salt.size(), options_.saltBytes);

    // The last step sends the code again along with the new hash.
    EXPECT_EQ(Byte(Ask<protocol::ResetPass3Reply>(
                       *client, protocol::ResetPass3Request{"Ana", ClientHash("new", salt, iterations), code})
                       .status),
              2);

    // On a new connection, as the game does after a reset: the old password is gone.
    ClientPtr again = Connect(TransportKind::Tcp);
    SignIn(*again, "Ana", "old", 1);
    const auto signedIn = SignIn(*again, "Ana", "new");
    EXPECT_EQ(ReadAccount(signedIn).name, "Ana");
    // Checked last so that it covers the log lines of the whole exchange.
    EXPECT_FALSE(log_.Contains(std::to_string(code))) << "the code went into the log";
}

TEST_F(Accounts, UserNameReminderGoesToTheOutbox) {
    ClientPtr client = Connect();
    ASSERT_EQ(Register(*client, "ana@example.com", "Ana", "pw"), 1);
    EXPECT_EQ(Byte(Ask<protocol::ForgetUserNameReply>(*client,
                                                      protocol::ForgetUserNameRequest{"nobody@example.com"})
                       .status),
              0);
    // An unknown address is answered with 0 and must not leave a mail behind.
    EXPECT_TRUE(Mails().empty());

    EXPECT_EQ(
        Byte(Ask<protocol::ForgetUserNameReply>(*client, protocol::ForgetUserNameRequest{"ANA@example.com"})
                 .status),
        1);
    const std::vector<std::string> mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    // rfind from position 0 matches only at the very start of the mail. The recipient is the
    // address as registered, not the upper-case form in the request.
    EXPECT_EQ(mails[0].rfind("To: ana@example.com\n", 0), 0u) << mails[0];
    EXPECT_NE(mails[0].find("user name of your account is Ana."), std::string::npos) << mails[0];
}

}  // namespace
}  // namespace server::e2e
