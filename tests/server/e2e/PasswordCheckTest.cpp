// Password verifiers run beside the logic thread: while one is checked everybody else is answered,
// the checking connection's own answers keep their order, and a full queue answers "try later".
#include <string>
#include <vector>

#include "tests/server/e2e/E2eFixture.h"

namespace server::e2e {
namespace {

class PasswordChecks : public E2eTest {
protected:
    // A verifier slow enough (tens of milliseconds and more) that an answer given meanwhile is
    // clearly not waiting for it.
    void RestartWithSlowVerifiers(int threads, std::size_t queue) {
        StopServer();
        options_.verifierOpsLimit = 4;
        options_.verifierMemLimit = 32u * 1024u * 1024u;
        options_.verifierThreads = threads;
        options_.verifierQueue = queue;
        StartServer();
    }
    // The first sign-in step; the hash of the password for the second.
    std::string BeginSignIn(TestClient& client, const std::string& name, const std::string& password) {
        const auto first =
            Ask<protocol::Login1Reply>(client, protocol::Login1Request{name, {kMajor, kMinor, kBuild}});
        EXPECT_EQ(Byte(first.status), 2);
        return ClientHash(password, first.hash.salt, first.hash.iteration);
    }
    static void SendSecondStep(TestClient& client, const std::string& name, const std::string& hash) {
        Send(client, protocol::Login2Request{name, hash});
    }
};

TEST_F(PasswordChecks, OthersAreAnsweredWhileAPasswordIsChecked) {
    RestartWithSlowVerifiers(1, 8);
    ClientPtr player = Connect();
    ASSERT_EQ(Register(*player, "ana@example.com", "Ana", "pw"), 1);
    ClientPtr guest = SignedInGuest();

    const std::string hash = BeginSignIn(*player, "Ana", "pw");
    SendSecondStep(*player, "Ana", hash);
    Send(*player, protocol::OnlineDataRequest{});
    // The guest's counters come back while the check runs.
    EXPECT_TRUE(NextIsOnlineCounters(*guest));
    EXPECT_FALSE(player->Receive(TestClient::Acknowledgements::Skip, std::chrono::milliseconds(0)))
        << "the check was over before another client was answered";
    // The player's own answers in the order of its requests.
    EXPECT_EQ(Byte(Expect<protocol::Login2Reply>(*player).status), 2);
    Expect(*player, Tag::RM_OnlineData);
}

TEST_F(PasswordChecks, AFullQueueAnswersTryLater) {
    RestartWithSlowVerifiers(1, 1);
    std::vector<ClientPtr> players;
    std::vector<std::string> hashes;
    for (int index = 0; index < 4; ++index) {
        const std::string name = "Player" + std::to_string(index);
        players.push_back(Connect());
        ASSERT_EQ(Register(*players.back(), name + "@example.com", name, "pw"), 1);
        hashes.push_back(BeginSignIn(*players.back(), name, "pw"));
    }
    // One check runs, one waits, the others find the queue full.
    for (int index = 0; index < 4; ++index)
        SendSecondStep(*players[index], "Player" + std::to_string(index), hashes[index]);
    int signedIn = 0, tryLater = 0;
    for (ClientPtr& player : players) {
        const std::uint8_t status = Byte(Expect<protocol::Login2Reply>(*player).status);
        signedIn += status == 2;
        tryLater += status == 3;
    }
    EXPECT_GE(signedIn, 1);
    EXPECT_GE(tryLater, 1);
    EXPECT_EQ(signedIn + tryLater, 4);
}

TEST_F(PasswordChecks, ParallelGuessesFromOneAddressAreCheckedOneAtATime) {
    RestartWithSlowVerifiers(4, 16);
    {
        ClientPtr owner = Connect();
        ASSERT_EQ(Register(*owner, "ana@example.com", "Ana", "pw"), 1);
    }
    // More connections than free wrong passwords, all from one address, all guessing at once.
    std::vector<ClientPtr> guessers;
    for (int index = 0; index < 2 * options_.maxWrongPasswords; ++index) {
        guessers.push_back(Connect());
        BeginSignIn(*guessers.back(), "Ana", "pw");
    }
    for (ClientPtr& guesser : guessers) SendSecondStep(*guesser, "Ana", std::string(32, 'A'));
    int checked = 0, tryLater = 0;
    for (ClientPtr& guesser : guessers) {
        const std::uint8_t status = Expect(*guesser, Tag::MM_Login2).reader.ReadByte();
        checked += status == 1;
        tryLater += status == 3;
    }
    EXPECT_LT(checked, options_.maxWrongPasswords) << "guesses ran side by side past the throttle";
    EXPECT_EQ(checked + tryLater, 2 * options_.maxWrongPasswords);
}

TEST_F(PasswordChecks, AConnectionThatLeavesDuringItsCheckIsForgotten) {
    RestartWithSlowVerifiers(1, 8);
    ClientPtr player = Connect();
    ASSERT_EQ(Register(*player, "ana@example.com", "Ana", "pw"), 1);
    SendSecondStep(*player, "Ana", BeginSignIn(*player, "Ana", "pw"));
    player->Close();
    // The next connection may get the same client ID: it must not receive the old answer. It comes
    // from another address, since the old check of this account and address may still be running.
    TestClient::Options elsewhere;
    elsewhere.localAddress = "127.0.0.2";
    ClientPtr next = TestClient::Connect(TransportKind::Tcp, Port(TransportKind::Tcp), elsewhere);
    ASSERT_TRUE(next->IsConnected()) << next->Error();
    EXPECT_TRUE(NextIsOnlineCounters(*next));
    EXPECT_TRUE(NextIsOnlineCounters(*next));
    const auto signedIn = SignIn(*next, "Ana", "pw");
    EXPECT_EQ(ReadAccount(signedIn).name, "Ana");
}

}  // namespace
}  // namespace server::e2e
