#pragma once
// Matches played over loopback: a TestServer running the GameLogic on a temporary database and a
// manual clock, and players that are TestClients. Set-up steps that belong to other services
// (accounts, rooms) run as tasks on the logic thread, the only thread that may touch the logic.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/net/wire/Message.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"
#include "core/protocol/AccountMessages.h"
#include "core/protocol/Codec.h"
#include "core/protocol/LobbyMessages.h"
#include "core/protocol/MatchMessages.h"
#include "server/logic/GameLogic.h"
#include "server/logic/MatchService.h"
#include "server/logic/rooms/ServerRoom.h"
#include "server/net/ServerClock.h"
#include "server/net/testkit/TestClient.h"
#include "server/net/testkit/TestServer.h"

namespace server::match_play_test {

// The GameLogic, plus tasks the test hands to the logic thread; they run before the next event.
class TaskLogic final : public ServerLogic {
public:
    void SetLogic(GameLogic* logic) { logic_ = logic; }
    // Runs the task on the logic thread and waits for it.
    void Run(std::function<void(GameLogic&)> task);
    // Waits until the logic has heard of the client: a client learns its ID first, and a session
    // set up before the logic opens it would be replaced by the fresh one.
    void WaitUntilConnected(ClientId client);

    void OnConnected(const ConnectionInfo& connection) override;
    void OnMessage(ClientId client, const wire::Message& message) override;
    void OnDisconnected(ClientId client) override;
    void OnTick(TimePoint now) override;

private:
    void Drain();

    GameLogic* logic_ = nullptr;
    std::mutex mutex_;
    std::condition_variable connectedChanged_;
    std::set<ClientId> connected_;
    std::vector<std::packaged_task<void()>> tasks_;
};

// A received message with a reader over its own copy of the payload.
struct Received {
    std::uint16_t tag = 0xFFFF;
    std::vector<std::uint8_t> payload;
    wire::MessageReader Reader() const { return wire::MessageReader(payload); }
    // The payload of core/protocol it must be, read whole (throws when it is short).
    template <typename Payload>
    Payload As() const {
        EXPECT_EQ(tag, TagValue(Payload::kTag));
        wire::MessageReader reader = Reader();
        Payload read = protocol::Decode<Payload>(reader);
        EXPECT_EQ(reader.Remaining(), 0u) << "bytes after the payload";
        return read;
    }
};

// One player's connection.
class Player {
public:
    explicit Player(std::unique_ptr<testkit::TestClient> client) : client_(std::move(client)) {}
    ClientId Id() const { return client_->Id(); }
    testkit::TestClient& Client() { return *client_; }

    // A request of core/protocol under its tag.
    template <typename Request>
    void Send(const Request& request) {
        ASSERT_TRUE(client_->Send(protocol::MakeMessage(request)));
    }
    void SendLine(std::uint16_t line);
    // The next message; fails the test when none arrives or it has another tag.
    Received Expect(Tags::Message tag);
    // The next message, whatever its tag (tag 0xFFFF when none arrived).
    Received Next();

private:
    std::unique_ptr<testkit::TestClient> client_;
};

// A line announcement as read from the wire.
struct LineMessage {
    std::uint16_t who = 0;
    std::uint16_t next = 0;
    std::uint16_t line = 0;
    std::vector<std::uint16_t> lands;
};
LineMessage ReadLine(const Received& received);
std::uint8_t ReadStatus(const Received& received);

struct GameEndEntry {
    std::uint16_t id = 0;
    std::uint8_t experience = 0;
    std::uint8_t coins = 0;
};
std::vector<GameEndEntry> ReadGameEnd(const Received& received);

class MatchPlayTest : public ::testing::Test {
protected:
    static constexpr std::chrono::seconds kTurnTime{20};

    void SetUp() override;
    void TearDown() override;

    // Builds the logic over the given store wrapper (the default keeps the SQLite store as it is).
    void StartServer(std::function<std::unique_ptr<AccountStore>(std::unique_ptr<AccountStore>)> wrap = {});

    std::unique_ptr<Player> ConnectPlayer();
    // A connected player signed in as a registered account of that name, with no coins and no XP.
    std::unique_ptr<Player> RegisteredPlayer(const std::string& name);
    // A room on the board with the players seated in the order given (the robot where its level is
    // given), as the rooms hand it to the match.
    ServerRoom Room(const std::string& board, const std::vector<Player*>& players,
                    match::LandValueRange values = {1, 1});
    void AddRobot(ServerRoom& room, match::RobotLevel level, bool first);
    // Hands the room to the match service; false when it refused.
    bool StartMatch(const ServerRoom& room);
    // Starts a match between the players (seat order as given), makes them all ready and reads their
    // start messages.
    void BeginMatch(const std::vector<Player*>& players, const std::string& board = "SquareBoard_9",
                    match::LandValueRange values = {1, 1});
    void BeginRobotMatch(Player& player, const std::string& board, match::RobotLevel level, bool robotFirst,
                         match::LandValueRange values = {-1, 2});

    // The account behind a registered player, read on the logic thread.
    AccountRecord Account(const std::string& name);
    std::uint32_t SeasonXp(const std::string& name);
    std::size_t MatchCount();

    // Moves the manual clock and waits until the logic has ticked past the new time.
    void Advance(std::chrono::milliseconds by);

    static constexpr std::uint16_t kRobotId = kRobotPlayerNumber;
    static constexpr std::uint16_t kRoomNumber = 7;

    std::filesystem::path folder_;
    ManualServerClock clock_;
    LogicOptions options_;
    std::vector<std::string> logLines_;
    std::mutex logMutex_;
    TaskLogic taskLogic_;
    std::unique_ptr<testkit::TestServer> server_;
    std::unique_ptr<GameLogic> logic_;
    std::map<std::string, std::int64_t> accounts_;
};

}  // namespace server::match_play_test
