#include <string>
#include <vector>

#include "tests/server/logic/LogicTestKit.h"

namespace server::logic_test {
namespace {

class Registration : public LogicTest {
protected:
    // The status of a first registration step.
    std::uint8_t FirstStep(ClientId client, const std::string& email, const std::string& name) {
        Send(client, protocol::Register1Request{email, name});
        return Byte(Take<protocol::Register1Reply>(client).status);
    }
    std::uint8_t SecondStep(ClientId client, const std::string& name, const std::string& hash) {
        Send(client, protocol::Register2Request{name, hash});
        return Byte(Take<protocol::Register2Reply>(client).status);
    }
    // Starts a registration and returns the salt it got.
    std::vector<std::uint8_t> Begin(ClientId client, const std::string& email, const std::string& name) {
        Send(client, protocol::Register1Request{email, name});
        const auto reply = Take<protocol::Register1Reply>(client);
        EXPECT_EQ(Byte(reply.status), 2);
        return reply.hash.salt;
    }
    std::uint8_t LoginFirstStepStatus(ClientId client, const std::string& name) {
        Send(client, protocol::Login1Request{name, {2, 0, 3}});
        return Byte(Take<protocol::Login1Reply>(client).status);
    }
};

TEST_F(Registration, FirstStepChecksEveryRule) {
    Connect(1);
    Register(1, "taken@example.com", "Taken", "password");
    struct Case {
        std::string email;
        std::string name;
        std::uint8_t status;
    };
    const std::vector<Case> cases = {
        {"a@b.com", "Player", 2},                        // the shortest address that passes
        {"a@bcom", "Player", 3},                         // no dot
        {"ab.c@om", "Player", 2},                        // dot before the at sign is fine
        {"@bc.com", "Player", 3},                        // at sign first
        {"a@b.co", "Player", 3},                         // 6 characters
        {std::string(30, 'a') + "@b.com", "Player", 3},  // 36 characters
        {"a#b@c.com", "Player", 6},                      // forbidden character in the address
        {"a@b.com", "Pl", 5},                            // name too short
        {"a@b.com", std::string(21, 'n'), 5},            // name too long
        {"a@b.com", "Pla#yer", 6},
        {"a@b.com", "Play\xD8\x9F", 6},  // the Arabic question mark
        {"a@b.com", "Pla\nyer", 6},      // control characters never reach a mail file
        {"a@b.com", "Player ", 4},       // trailing space
        {" a@b.com", "Player", 4},
        {"TAKEN@example.com", "Other", 0},                           // addresses compare without case
        {"new@example.com", "tAKEN", 1},                             // names too
        {"new@example.com", "Guest_12345", 1},                       // guest names are the server's
        {"new@example.com", "\xD9\x84\xD8\xA7\xD8\xB9\xD8\xA8", 2},  // an Arabic name
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.email + " / " + row.name);
        EXPECT_EQ(FirstStep(2, row.email, row.name), row.status);
    }
}

TEST_F(Registration, SecondStepOnlyOnTheSameConnectionInTime) {
    Connect(1);
    Connect(2);
    const std::vector<std::uint8_t> salt = Begin(1, "one@example.com", "PlayerOne");
    // Another connection cannot finish it.
    EXPECT_EQ(SecondStep(2, "PlayerOne", ClientHash("pw", salt)), 0);
    EXPECT_EQ(LoginFirstStepStatus(2, "PlayerOne"), 0);

    // While one connection registers a name, another cannot take it.
    EXPECT_EQ(FirstStep(2, "two@example.com", "playerone"), 1);
    EXPECT_EQ(FirstStep(2, "one@example.com", "PlayerTwo"), 0);
    EXPECT_EQ(SecondStep(1, "PlayerOne", ClientHash("pw", salt)), 1);
    EXPECT_EQ(LoginFirstStepStatus(1, "PlayerOne"), 2);
}

TEST_F(Registration, ExpiredOrMismatchedSecondStepStoresNothing) {
    Connect(1);
    std::vector<std::uint8_t> salt = Begin(1, "one@example.com", "PlayerOne");
    clock_.Advance(options_.registrationValidity + std::chrono::seconds(1));
    EXPECT_EQ(SecondStep(1, "PlayerOne", ClientHash("pw", salt)), 0);

    salt = Begin(1, "one@example.com", "PlayerOne");
    EXPECT_EQ(SecondStep(1, "PlayerTwo", ClientHash("pw", salt)), 0);  // another name than the first step's

    salt = Begin(1, "one@example.com", "PlayerOne");
    EXPECT_EQ(SecondStep(1, "PlayerOne", "not a hash"), 0);

    salt = Begin(1, "one@example.com", "PlayerOne");
    EXPECT_EQ(SecondStep(1, "Player#One", ClientHash("pw", salt)), 2);

    EXPECT_EQ(LoginFirstStepStatus(1, "PlayerOne"), 0);

    // Within the window it works.
    salt = Begin(1, "one@example.com", "PlayerOne");
    clock_.Advance(options_.registrationValidity - std::chrono::seconds(1));
    EXPECT_EQ(SecondStep(1, "PlayerOne", ClientHash("pw", salt)), 1);
}

TEST_F(Registration, TheServerKeepsOnlyASlowHashOfTheClientHash) {
    Connect(1);
    const std::vector<std::uint8_t> salt = Begin(1, "one@example.com", "PlayerOne");
    const std::string hash = ClientHash("pw", salt);
    ASSERT_EQ(SecondStep(1, "PlayerOne", hash), 1);
    const auto account = Store().FindAccountByName("playerone");
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->salt, salt);
    EXPECT_EQ(account->iterations, options_.saltIterations);
    EXPECT_EQ(account->verifier.rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(account->verifier.find(hash), std::string::npos);
    EXPECT_EQ(account->coins, options_.newAccountCoins);
}

}  // namespace
}  // namespace server::logic_test
