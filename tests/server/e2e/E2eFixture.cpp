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
    options_.wallClockStart = std::chrono::system_clock::time_point(std::chrono::seconds(kStartSeconds));
    options_.log = [this](LogicLogLevel, std::string_view line) { log_.Add(line); };
    hostOptions_.clock = &clock_;
    hostOptions_.tickInterval = std::chrono::milliseconds(5);
    previousSink_ = Log::SetSink([this](LogLevel, std::string_view line) { log_.Add(line); });
    StartServer();
}

void E2eTest::TearDown() {
    StopServer();
    Log::SetSink(std::move(previousSink_));
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void E2eTest::StartServer() {
    server_ = std::make_unique<testkit::TestServer>(hostOptions_);
    logic_ = std::make_unique<GameLogic>(options_, server_->Sender(), clock_);
    ASSERT_TRUE(logic_->Ready()) << logic_->StartupError();
    server_->Start(*logic_);
}

void E2eTest::StopServer() {
    // The host first: it joins its threads, after which nothing calls the logic.
    server_.reset();
    logic_.reset();
}

ClientPtr E2eTest::Connect(TransportKind kind) {
    ClientPtr client = TestClient::Connect(kind, Port(kind));
    EXPECT_TRUE(client->IsConnected()) << client->Error();
    return client;
}

void E2eTest::Send(TestClient& client, Tag tag, const wire::MessageWriter& writer) {
    EXPECT_TRUE(client.Send(wire::Message::Create(TagValue(tag), writer))) << "sending tag " << TagValue(tag);
}

Answer E2eTest::Expect(TestClient& client, Tag tag) {
    const std::optional<wire::Message> message = client.Receive();
    if (!message) {
        ADD_FAILURE() << "no answer with tag " << TagValue(tag);
        return Answer({});
    }
    EXPECT_EQ(message->Tag(), TagValue(tag));
    return Answer(message->Payload());
}

Answer E2eTest::Request(TestClient& client, Tag tag, const wire::MessageWriter& writer) {
    Send(client, tag, writer);
    return Expect(client, tag);
}

bool E2eTest::NextIsOnlineCounters(TestClient& client) {
    if (!client.Send(wire::Message::CreateEmpty(TagValue(Tag::RM_OnlineData)))) return false;
    const std::optional<wire::Message> next = client.Receive();
    return next && next->Tag() == TagValue(Tag::RM_OnlineData);
}

std::string E2eTest::ClientHash(const std::string& password, const std::vector<std::uint8_t>& salt,
                                int iterations) {
    std::vector<std::uint8_t> key(salt.size());
    if (salt.empty() || PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                          static_cast<int>(salt.size()), iterations, EVP_sha1(),
                                          static_cast<int>(key.size()), key.data()) != 1) {
        ADD_FAILURE() << "PBKDF2 failed";
        return {};
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hash;
    for (const std::uint8_t byte : key) {
        hash += kHex[byte >> 4];
        hash += kHex[byte & 0x0F];
    }
    return hash;
}

std::uint8_t E2eTest::Register(TestClient& client, const std::string& email, const std::string& name,
                               const std::string& password) {
    wire::MessageWriter step1;
    step1.WriteString(email);
    step1.WriteString(name);
    Answer first = Request(client, Tag::MM_Register1, step1);
    const std::uint8_t status = first.reader.ReadByte();
    EXPECT_EQ(status, 2) << "registration of " << name;
    if (status != 2) return 255;
    const std::vector<std::uint8_t> salt = first.reader.ReadByteArray();
    const std::int32_t iterations = first.reader.ReadInt();

    wire::MessageWriter step2;
    step2.WriteString(name);
    step2.WriteString(ClientHash(password, salt, iterations));
    return Request(client, Tag::MM_Register2, step2).reader.ReadByte();
}

Answer E2eTest::SignIn(TestClient& client, const std::string& name, const std::string& password,
                       std::uint8_t expectedStatus) {
    wire::MessageWriter step1;
    step1.WriteString(name);
    step1.WriteInt(kMajor);
    step1.WriteInt(kMinor);
    step1.WriteInt(kBuild);
    Answer first = Request(client, Tag::MM_Login1, step1);
    const std::uint8_t firstStatus = first.reader.ReadByte();
    EXPECT_EQ(firstStatus, 2) << "first sign-in step of " << name;
    if (firstStatus != 2) return first;
    const std::vector<std::uint8_t> salt = first.reader.ReadByteArray();
    const std::int32_t iterations = first.reader.ReadInt();

    wire::MessageWriter step2;
    step2.WriteString(name);
    step2.WriteString(ClientHash(password, salt, iterations));
    Answer second = Request(client, Tag::MM_Login2, step2);
    EXPECT_EQ(second.reader.ReadByte(), expectedStatus) << "sign-in of " << name;
    return second;
}

SignedInAccount E2eTest::ReadAccount(Answer& answer) {
    SignedInAccount account;
    wire::MessageReader& reader = answer.reader;
    account.name = reader.ReadString();
    account.lastLogin = reader.ReadString();
    account.lastAdsShown = reader.ReadString();
    account.xp = reader.ReadUInt();
    account.coins = reader.ReadUInt();
    account.colorsOwned = reader.ReadUShortArray();
    account.colorsChosen = reader.ReadUShortArray();
    account.icon = reader.ReadUShort();
    account.frame = reader.ReadUShort();
    account.iconsOwned = reader.ReadUShortArray();
    account.framesOwned = reader.ReadUShortArray();
    account.adsPoints = reader.ReadByte();
    account.loginDay = reader.ReadByte();
    if (account.loginDay != 0) {
        EXPECT_GE(reader.ReadByteArray().size(), 8u);
    }
    EXPECT_TRUE(answer.AtEnd());
    return account;
}

ClientPtr E2eTest::SignedInPlayer(const std::string& name, TransportKind kind) {
    ClientPtr client = Connect(kind);
    EXPECT_EQ(Register(*client, name + "@example.com", name, "pw-" + name), 1);
    SignIn(*client, name, "pw-" + name);
    return client;
}

ClientPtr E2eTest::SignedInGuest(TransportKind kind) {
    ClientPtr client = Connect(kind);
    wire::MessageWriter version;
    version.WriteInt(kMajor);
    version.WriteInt(kMinor);
    version.WriteInt(kBuild);
    EXPECT_EQ(Request(*client, Tag::MM_Login_Guest, version).reader.ReadByte(), 2);
    return client;
}

std::vector<std::string> E2eTest::Mails() const {
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(options_.outboxFolder, ignored)) {
        if (entry.path().extension() == ".mail") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return std::filesystem::last_write_time(a) < std::filesystem::last_write_time(b);
    });
    std::vector<std::string> texts;
    for (const auto& file : files) {
        std::ifstream stream(file, std::ios::binary);
        std::stringstream text;
        text << stream.rdbuf();
        texts.push_back(text.str());
    }
    return texts;
}

std::unique_ptr<SqliteAccountStore> E2eTest::OpenStore() {
    std::string error;
    auto store = SqliteAccountStore::Open(options_.databasePath, LogicLog(options_.log), error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

}  // namespace server::e2e
