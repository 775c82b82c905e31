/*
 * Runs a real server inside the test process and talks to it through network clients. SetUp
 * prepares a temporary folder, cheap hashing options and a log sink, then starts the host and the
 * game logic; TearDown undoes this in reverse. The sign-in helpers build on one another:
 * SignedInPlayer connects, registers and signs in, and both Register and SignIn hash the password
 * with the salt from the first answer. Log lines from host and logic meet in log_, which is locked
 * because server threads write while the test reads. The database and the mails are read straight
 * from the folder.
 */
#include "tests/server/e2e/E2eFixture.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace server::e2e {

void LogLines::Add(std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
}

bool LogLines::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Polls because a server thread may write the line only after the client has seen the effect.
// Contains takes the lock anew on each round, so writers get in between. Returns false after ten
// seconds and leaves it to the caller to report the failure.
bool LogLines::WaitFor(std::string_view text) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Contains(text)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

std::string LogLines::All() const {
    std::lock_guard lock(mutex_);
    std::string all;
    for (const std::string& line : lines_) all += line + "\n";
    return all;
}

void E2eTest::SetUp() {
    std::random_device entropy;
    // Two random numbers in the name keep test runs on the same machine out of each other's files.
    folder_ = std::filesystem::temp_directory_path() /
              ("parcelora-e2e-" + std::to_string(entropy()) + "-" + std::to_string(entropy()));
    std::filesystem::create_directories(folder_);
    options_.databasePath = (folder_ / "accounts.db").string();
    options_.outboxFolder = (folder_ / "outbox").string();
    // The cheapest verifier the library allows and a short derivation keep the suite fast.
    options_.verifierOpsLimit = 1;
    options_.verifierMemLimit = 8192;
    options_.saltIterations = 1000;
    options_.newAccountCoins = 1000;
    // A fixed start time makes dates and daily limits come out the same on every run.
    options_.wallClockStart = std::chrono::system_clock::time_point(std::chrono::seconds(kStartSeconds));
    options_.log = [this](LogicLogLevel, std::string_view line) { log_.Add(line); };
    // The logic is given the same clock in StartServer, so both sides agree on the time.
    hostOptions_.clock = &clock_;
    hostOptions_.tickInterval = std::chrono::milliseconds(5);
    // The sink is installed before the server starts so that startup lines are caught too. The
    // previous one is kept for TearDown to put back.
    previousSink_ = Log::SetSink([this](LogLevel, std::string_view line) { log_.Add(line); });
    StartServer();
}

void E2eTest::TearDown() {
    // Comes first because the running server logs through sinks that capture this fixture and
    // keeps its files in the folder removed below.
    StopServer();
    Log::SetSink(std::move(previousSink_));
    // With an error code, a folder that cannot be removed does not throw out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// The order is fixed: the logic needs the server's sender when it is built, and the server needs
// the finished logic to start. If the logic is not ready, the assertion returns before Start.
void E2eTest::StartServer() {
    server_ = std::make_unique<testkit::TestServer>(hostOptions_);
    logic_ = std::make_unique<GameLogic>(options_, server_->Sender(), clock_);
    ASSERT_TRUE(logic_->Ready()) << logic_->StartupError();
    server_->Start(*logic_);
}

// May be called again after the server has stopped, since resetting an empty pointer does nothing.
// Tests do so when they stop the server to look into the database and TearDown follows.
void E2eTest::StopServer() {
    // The host first: it joins its threads, after which nothing calls the logic.
    server_.reset();
    logic_.reset();
}

// A failed connection is recorded but the client is still returned, so the test goes on.
ClientPtr E2eTest::Connect(TransportKind kind) {
    ClientPtr client = TestClient::Connect(kind, Port(kind));
    EXPECT_TRUE(client->IsConnected()) << client->Error();
    return client;
}

// Takes a raw payload rather than a request type, which lets tests send requests that are cut
// short.
void E2eTest::Send(TestClient& client, Tag tag, const wire::MessageWriter& writer) {
    EXPECT_TRUE(client.Send(wire::Message::Create(TagValue(tag), writer))) << "sending tag " << TagValue(tag);
}

// Takes the next message whatever its tag and skips nothing, so an unexpected message in between
// fails the test. Without a message the answer is empty; with a wrong tag the payload is returned
// all the same.
Answer E2eTest::Expect(TestClient& client, Tag tag) {
    const std::optional<wire::Message> message = client.Receive();
    if (!message) {
        ADD_FAILURE() << "no answer with tag " << TagValue(tag);
        return Answer({});
    }
    EXPECT_EQ(message->Tag(), TagValue(tag));
    return Answer(message->Payload());
}

// Shows that earlier requests went unanswered: had one been answered, that answer would arrive
// ahead of the counters and the tag would not match.
bool E2eTest::NextIsOnlineCounters(TestClient& client) {
    if (!client.Send(protocol::MakeMessage(protocol::OnlineDataRequest{}))) return false;
    const std::optional<wire::Message> next = client.Receive();
    return next && next->Tag() == TagValue(Tag::RM_OnlineData);
}

std::string E2eTest::ClientHash(const std::string& password, const std::vector<std::uint8_t>& salt,
                                int iterations) {
    std::vector<std::uint8_t> key(salt.size());
    // An empty salt would mean an empty key, so it is reported as a failure before the library is
    // called.
    if (salt.empty() || PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                          static_cast<int>(salt.size()), iterations, EVP_sha1(),
                                          static_cast<int>(key.size()), key.data()) != 1) {
        ADD_FAILURE() << "PBKDF2 failed";
        return {};
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hash;
    for (const std::uint8_t byte : key) {
        // High half first, so the byte 0x4B becomes "4B" and 0x0C keeps its leading zero.
        hash += kHex[byte >> 4];
        hash += kHex[byte & 0x0F];
    }
    return hash;
}

std::uint8_t E2eTest::Register(TestClient& client, const std::string& email, const std::string& name,
                               const std::string& password) {
    const auto first = Ask<protocol::Register1Reply>(client, protocol::Register1Request{email, name});
    EXPECT_EQ(Byte(first.status), 2) << "registration of " << name;
    // 255 stands for a refused first step, so a caller that compares the result with 1 fails as
    // well.
    if (first.status != protocol::RegisterStatus::Accepted) return 255;
    const auto second = Ask<protocol::Register2Reply>(
        client,
        protocol::Register2Request{name, ClientHash(password, first.hash.salt, first.hash.iteration)});
    return Byte(second.status);
}

// expectedStatus applies to the second step only; the first must be accepted even when a wrong
// password is being tested. If it is not, an empty reply is returned.
protocol::Login2Reply E2eTest::SignIn(TestClient& client, const std::string& name,
                                      const std::string& password, std::uint8_t expectedStatus) {
    const auto first =
        Ask<protocol::Login1Reply>(client, protocol::Login1Request{name, {kMajor, kMinor, kBuild}});
    EXPECT_EQ(Byte(first.status), 2) << "first sign-in step of " << name;
    if (first.status != protocol::LoginStatus::Accepted) return {};
    const auto second = Ask<protocol::Login2Reply>(
        client, protocol::Login2Request{name, ClientHash(password, first.hash.salt, first.hash.iteration)});
    EXPECT_EQ(Byte(second.status), expectedStatus) << "sign-in of " << name;
    return second;
}

SignedInAccount E2eTest::ReadAccount(const protocol::Login2Reply& reply) {
    const protocol::SignedInAccount& read = reply.account;
    SignedInAccount account;
    account.name = read.name;
    account.lastLogin = read.lastLogin;
    account.lastAdsShown = read.lastAdsShown;
    account.xp = read.totalXP;
    account.coins = read.coins;
    account.colorsOwned = read.colorsListPay;
    account.colorsChosen = read.selectedColor;
    account.icon = read.iconTagValueSelected;
    account.frame = read.frameTagValueSelected;
    account.iconsOwned = read.iconsValueListPayed;
    account.framesOwned = read.framesValueListPayed;
    account.adsPoints = read.adsPoints;
    account.loginDay = read.loginCount;
    // The gift list is checked only when the reply carries a login day.
    if (account.loginDay != 0) {
        EXPECT_GE(read.gifts.size(), 8u);
    }
    return account;
}

// The password follows from the name, "pw-Ana" for "Ana", so a test can sign the same player in
// again on another connection.
ClientPtr E2eTest::SignedInPlayer(const std::string& name, TransportKind kind) {
    ClientPtr client = Connect(kind);
    EXPECT_EQ(Register(*client, name + "@example.com", name, "pw-" + name), 1);
    SignIn(*client, name, "pw-" + name);
    return client;
}

ClientPtr E2eTest::SignedInGuest(TransportKind kind) {
    ClientPtr client = Connect(kind);
    EXPECT_EQ(
        Byte(Ask<protocol::LoginGuestReply>(*client, protocol::LoginGuestRequest{{kMajor, kMinor, kBuild}})
                 .status),
        2);
    return client;
}

std::vector<std::string> E2eTest::Mails() const {
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    // With an error code, a folder that does not exist gives an empty range instead of an
    // exception, so no mail and no outbox both yield an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(options_.outboxFolder, ignored)) {
        if (entry.path().extension() == ".mail") files.push_back(entry.path());
    }
    // Oldest first by time of writing; the order of files with equal times is not defined.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return std::filesystem::last_write_time(a) < std::filesystem::last_write_time(b);
    });
    std::vector<std::string> texts;
    for (const auto& file : files) {
        // Binary mode keeps line ends as written, which the tests' searches for "\n" rely on.
        std::ifstream stream(file, std::ios::binary);
        std::stringstream text;
        text << stream.rdbuf();
        texts.push_back(text.str());
    }
    return texts;
}

// Opens the database file through a store of its own, apart from the logic's. Returns null after
// recording the failure, so callers have to check before using it.
std::unique_ptr<SqliteAccountStore> E2eTest::OpenStore() {
    std::string error;
    auto store = SqliteAccountStore::Open(options_.databasePath, LogicLog(options_.log), error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

}  // namespace server::e2e
