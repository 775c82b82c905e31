/*
 * Builds a GameLogic on a temporary database and plays the network's part towards it. SetUp fills
 * options_ and starts the logic, and TearDown destroys it and removes the folder. Send hands a
 * message to the logic and notes in taken_ where its replies begin in the recorded list; TakeReply
 * reads from that place, so a reply has to be sent before OnMessage returns. Register, Login and
 * SignedInPlayer are built from these two.
 */
#include "tests/server/logic/LogicTestKit.h"

#include <fstream>
#include <random>
#include <sstream>

namespace server::logic_test {

void LogicTest::SetUp() {
    std::random_device entropy;
    // Two random numbers in the name keep test processes that run at once out of each other's
    // files.
    folder_ = std::filesystem::temp_directory_path() /
              ("parcelora-logic-" + std::to_string(entropy()) + "-" + std::to_string(entropy()));
    std::filesystem::create_directories(folder_);
    options_.databasePath = (folder_ / "accounts.db").string();
    options_.outboxFolder = (folder_ / "outbox").string();
    // The cheapest verifier the library allows keeps the suite fast.
    options_.verifierOpsLimit = 1;
    options_.verifierMemLimit = 8192;
    options_.newAccountCoins = 1000;
    // 2026-03-10 12:00:00 UTC.
    options_.wallClockStart = std::chrono::system_clock::time_point(std::chrono::seconds(1773144000));
    // Has to be set before StartLogic, which hands the log to the store and the logic. The line is
    // copied into a string, since a view may not outlive the call.
    options_.log = [this](LogicLogLevel, std::string_view line) { logLines_.emplace_back(line); };
    StartLogic();
}

void LogicTest::TearDown() {
    // The logic goes first because it owns the store, and some platforms do not delete a file that
    // is still open.
    logic_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void LogicTest::StartLogic() {
    StartLogicWith([](std::unique_ptr<AccountStore> inner) { return inner; });
}

void LogicTest::StartLogicWith(
    const std::function<std::unique_ptr<AccountStore>(std::unique_ptr<AccountStore>)>& wrap) {
    // The old logic and its store must be gone before the same database is opened again and before
    // wrap builds a new store.
    logic_.reset();
    std::string error;
    std::unique_ptr<AccountStore> store =
        SqliteAccountStore::Open(options_.databasePath, LogicLog(options_.log), error);
    ASSERT_NE(store, nullptr) << error;
    // Noted before the move and before wrapping, so Store() reaches the real store even when the
    // logic sees a wrapper. The pointer is good only as long as logic_ lives.
    store_ = store.get();
    std::unique_ptr<AccountStore> wrapped = wrap(std::move(store));
    logic_ = std::make_unique<GameLogic>(options_, logic_sender_, clock_, std::move(wrapped));
    ASSERT_TRUE(logic_->Ready()) << logic_->StartupError();
}

void LogicTest::RestartLogic() {
    logic_.reset();
    // The logic opens its own store this time, so Store() must not be used until StartLogic or
    // StartLogicWith has run again. Clock, recorded messages and log lines carry over.
    store_ = nullptr;
    logic_ = std::make_unique<GameLogic>(options_, logic_sender_, clock_);
    ASSERT_TRUE(logic_->Ready()) << logic_->StartupError();
}

void LogicTest::Connect(ClientId client) {
    ConnectionInfo connection;
    connection.id = client;
    connection.remoteAddress = "127.0.0.1";
    logic_->OnConnected(connection);
}

void LogicTest::Send(ClientId client, Tags::Message tag, const wire::MessageWriter& writer) {
    // Replies to earlier messages that no test took are skipped here.
    taken_ = logic_sender_.sent.size();
    std::vector<std::uint8_t> bytes;
    // Goes through bytes and back, so the logic gets a message as parsed from the wire and not the
    // object built here.
    wire::Message::Create(TagValue(tag), writer).SerializeTo(bytes);
    const std::optional<wire::Message> received = wire::Message::Parse(bytes);
    ASSERT_TRUE(received.has_value());
    logic_->OnMessage(client, *received);
}

void LogicTest::SendEmpty(ClientId client, Tags::Message tag) {
    Send(client, tag, wire::MessageWriter());
}

Reply LogicTest::TakeReply(ClientId client, Tags::Message tag) {
    EXPECT_EQ(logic_sender_.sent.size(), taken_ + 1) << "expected exactly one reply";
    // EXPECT_EQ does not stop the function, so this keeps the index below in range. With taken_ at
    // 4 and 6 messages sent, the test fails, message 4 is returned and taken_ moves to 6.
    if (logic_sender_.sent.size() <= taken_) {
        ADD_FAILURE() << "no reply";
        return Reply({});
    }
    const RecordingSender::Sent& sent = logic_sender_.sent[taken_];
    taken_ = logic_sender_.sent.size();
    EXPECT_EQ(sent.client, client);
    EXPECT_EQ(sent.message.Tag(), TagValue(tag));
    return Reply(sent.message.Payload());
}

std::string LogicTest::ClientHash(const std::string& password, const std::vector<std::uint8_t>& salt) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hash;
    for (std::size_t index = 0; index < salt.size(); ++index) {
        // The password repeats along the salt, so it must not be empty. With "pw" and two salt
        // bytes of 0x10, the first gives 0x10 ^ 0x70 ^ 0 = 0x60 and the second 0x10 ^ 0x77 ^ 1 =
        // 0x66, hence "6066". A salt of 16 bytes gives 32 digits.
        const auto byte = static_cast<std::uint8_t>(
            salt[index] ^ static_cast<std::uint8_t>(password[index % password.size()]) ^ index);
        hash += kHex[byte >> 4];
        hash += kHex[byte & 0x0F];
    }
    return hash;
}

void LogicTest::Register(ClientId client, const std::string& email, const std::string& name,
                         const std::string& password) {
    Send(client, protocol::Register1Request{email, name});
    const auto first = Take<protocol::Register1Reply>(client);
    ASSERT_EQ(first.status, protocol::RegisterStatus::Accepted);
    EXPECT_EQ(first.hash.salt.size(), 16u);
    EXPECT_EQ(first.hash.iteration, options_.saltIterations);
    Send(client, protocol::Register2Request{name, ClientHash(password, first.hash.salt)});
    ASSERT_EQ(Take<protocol::Register2Reply>(client).status, protocol::RegisterDoneStatus::Registered);
}

protocol::Login2Reply LogicTest::Login(ClientId client, const std::string& name, const std::string& password,
                                       protocol::LoginDoneStatus expectedStatus) {
    Send(client, protocol::Login1Request{name, {2, 0, 3}});
    const auto first = Take<protocol::Login1Reply>(client);
    EXPECT_EQ(first.status, protocol::LoginStatus::Accepted);
    // ASSERT macros need a void function, so a refused first step returns an empty reply by hand.
    // Tests that expect a refusal there must send the step themselves.
    if (first.status != protocol::LoginStatus::Accepted) {
        return {};
    }
    EXPECT_EQ(first.hash.iteration, options_.saltIterations);
    Send(client, protocol::Login2Request{name, ClientHash(password, first.hash.salt)});
    auto second = Take<protocol::Login2Reply>(client);
    EXPECT_EQ(second.status, expectedStatus);
    return second;
}

ClientId LogicTest::SignedInPlayer(const std::string& name, ClientId client) {
    Connect(client);
    // For "Ann" the password is "secret-Ann", which a test can use to sign in again. The name also
    // forms the address, so it must pass the rules for both.
    Register(client, name + "@example.com", name, "secret-" + name);
    Login(client, name, "secret-" + name);
    return client;
}

std::size_t LogicTest::MailCount() const {
    std::size_t count = 0;
    std::error_code ignored;
    // With the error code, a folder that does not exist yet counts as empty instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(options_.outboxFolder, ignored)) {
        count += entry.path().extension() == ".mail" ? 1 : 0;
    }
    return count;
}

std::string LogicTest::TakeMail() {
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(options_.outboxFolder, ignored)) {
        // Takes in files of any extension, unlike MailCount, so a leftover that is not a mail
        // fails the test too.
        files.push_back(entry.path());
    }
    EXPECT_EQ(files.size(), 1u) << "expected exactly one file in the outbox";
    if (files.size() != 1) {
        return {};
    }
    EXPECT_EQ(files[0].extension(), ".mail");
    std::ifstream file(files[0], std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // Closed before removal, as some platforms refuse to delete an open file.
    file.close();
    std::filesystem::remove(files[0]);
    return text.str();
}

bool LogicTest::LogContains(const std::string& text) const {
    for (const std::string& line : logLines_) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool LogicTest::MatchesDigitPattern(const std::string& text, const std::string& pattern) {
    if (text.size() != pattern.size()) {
        return false;
    }
    for (std::size_t index = 0; index < text.size(); ++index) {
        const bool digitWanted = pattern[index] == '9';
        const bool isDigit = text[index] >= '0' && text[index] <= '9';
        // Equal lengths were checked above, so pattern[index] exists. Against "Guest_99999",
        // "Guest_0421x" fails at the x, and "guest_04211" at its first letter.
        if (digitWanted ? !isDigit : text[index] != pattern[index]) {
            return false;
        }
    }
    return true;
}

}  // namespace server::logic_test
