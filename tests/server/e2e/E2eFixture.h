#pragma once
// The real server on loopback for one test: a ServerHost on port 0 of each transport kind running a
// GameLogic over a database and outbox folder of the test's own, both on one manual clock. Clients
// speak the game client's bytes; answers are read with the client's own reader. The server's log
// (network and logic lines) is captured for the test to read.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/net/wire/Message.h"
#include "core/net/wire/MessageReader.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"
#include "core/protocol/AccountMessages.h"
#include "core/protocol/Codec.h"
#include "core/protocol/LobbyMessages.h"
#include "core/protocol/MatchMessages.h"
#include "core/protocol/PlayerServiceMessages.h"
#include "server/logic/GameLogic.h"
#include "server/logic/SqliteAccountStore.h"
#include "server/net/Log.h"
#include "server/net/ServerClock.h"
#include "server/net/testkit/TestClient.h"
#include "server/net/testkit/TestServer.h"

namespace server::e2e {

using Tag = Tags::Message;
using Values = std::vector<std::uint16_t>;
using testkit::TestClient;
using ClientPtr = std::unique_ptr<TestClient>;

// A status or result as the number it travels as.
template <typename Enum>
constexpr std::uint8_t Byte(Enum value) {
    return static_cast<std::uint8_t>(value);
}

// The server's universal time when a test starts: 2026-03-10 12:00:00.
inline constexpr std::int64_t kStartSeconds = 1773144000;
inline constexpr const char* kStartDate = "2026-03-10 12:00:00";

// The client version the game sends.
inline constexpr int kMajor = 2, kMinor = 0, kBuild = 3;

// A received message with a reader over its own copy of the payload, so it can be passed around.
struct Answer {
    explicit Answer(std::span<const std::uint8_t> payload)
        : bytes(std::make_shared<const std::vector<std::uint8_t>>(payload.begin(), payload.end())),
          reader(*bytes) {}
    bool AtEnd() const { return reader.Position() == reader.Length(); }

    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    wire::MessageReader reader;
};

// What a successful sign-in tells about the account, in wire order.
struct SignedInAccount {
    std::string name, lastLogin, lastAdsShown;
    std::uint32_t xp = 0, coins = 0;
    Values colorsOwned, colorsChosen;
    std::uint16_t icon = 0, frame = 0;
    Values iconsOwned, framesOwned;
    std::uint8_t adsPoints = 0, loginDay = 0;
};

class LogLines {
public:
    void Add(std::string_view line);
    bool Contains(std::string_view text) const;
    // Polls until a line holds `text` (lines from network threads come a little later).
    bool WaitFor(std::string_view text) const;
    std::string All() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

class E2eTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Host and logic on the files of this test; a restart keeps the files and the clock.
    void StartServer();
    void StopServer();
    std::uint16_t Port(TransportKind kind) const { return server_->Port(kind); }

    ClientPtr Connect(TransportKind kind = TransportKind::Tcp);
    // A request of core/protocol under its tag.
    template <typename Request>
    static void Send(TestClient& client, const Request& request) {
        Send(client, Request::kTag, protocol::Encode(request));
    }
    // The next message, read as the payload of core/protocol it must be (throws when it is short).
    template <typename Payload>
    static Payload Expect(TestClient& client) {
        Answer answer = Expect(client, Payload::kTag);
        Payload payload = protocol::Decode<Payload>(answer.reader);
        EXPECT_TRUE(answer.AtEnd()) << "bytes after the payload of tag " << TagValue(Payload::kTag);
        return payload;
    }
    // Sends the request and reads the reply its tag answers with.
    template <typename Reply, typename Request>
    static Reply Ask(TestClient& client, const Request& request) {
        Send(client, request);
        return Expect<Reply>(client);
    }
    // Bytes as they stand, for payloads no client would send.
    static void Send(TestClient& client, Tag tag, const wire::MessageWriter& writer);
    // The next message, which must carry `tag`.
    static Answer Expect(TestClient& client, Tag tag);
    // The server answers one client in order: when the online counters come back next, nothing
    // was sent for what went before.
    static bool NextIsOnlineCounters(TestClient& client);

    // The game client's password hash: PBKDF2-HMAC-SHA1, key as long as the salt, upper-case hex.
    static std::string ClientHash(const std::string& password, const std::vector<std::uint8_t>& salt,
                                  int iterations);

    // Both registration steps; returns the second step's status (the first must succeed).
    std::uint8_t Register(TestClient& client, const std::string& email, const std::string& name,
                          const std::string& password);
    // Both sign-in steps; returns the second step's reply.
    protocol::Login2Reply SignIn(TestClient& client, const std::string& name, const std::string& password,
                                 std::uint8_t expectedStatus = 2);
    static SignedInAccount ReadAccount(const protocol::Login2Reply& reply);
    // A registered player "<name>@example.com" with the password "pw-<name>", signed in.
    ClientPtr SignedInPlayer(const std::string& name, TransportKind kind = TransportKind::Tcp);
    ClientPtr SignedInGuest(TransportKind kind = TransportKind::Tcp);

    // The mail files in the outbox, oldest first, as text.
    std::vector<std::string> Mails() const;
    // The database as a fresh store sees it (use after StopServer).
    std::unique_ptr<SqliteAccountStore> OpenStore();

    std::filesystem::path folder_;
    LogicOptions options_;
    ServerHostOptions hostOptions_;
    ManualServerClock clock_;
    LogLines log_;
    std::unique_ptr<testkit::TestServer> server_;
    std::unique_ptr<GameLogic> logic_;

private:
    Log::Sink previousSink_;
};

}  // namespace server::e2e
