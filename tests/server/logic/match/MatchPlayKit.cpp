/*
 * Lets tests play matches over loopback TCP while preparing accounts, sessions and rooms directly
 * inside the running logic. Test code hands a closure to TaskLogic::Run and blocks; the server's
 * callbacks into TaskLogic empty that queue around the events they pass on to GameLogic. The
 * fixture builds server, store and logic in StartServer, which ConnectPlayer calls by itself if
 * the test has not done so. From there a test usually makes players, seats them with Room and
 * starts play with BeginMatch, after which each Player reads its own messages strictly in order of
 * arrival.
 */
#include "tests/server/logic/match/MatchPlayKit.h"

#include <algorithm>
#include <iostream>
#include <random>

#include "core/catalog/BoardLevelManager.h"

#include "server/logic/LogicContext.h"
#include "server/logic/SqliteAccountStore.h"

namespace server::match_play_test {

// Needs a started server, because only its callbacks drain the queue. Calling Run from inside a
// task would hang: the logic thread would wait for a drain that only it can do. An exception
// thrown by the task comes out of done.get() on the calling thread.
void TaskLogic::Run(std::function<void(GameLogic&)> task) {
    std::packaged_task<void()> packaged([this, task = std::move(task)] { task(*logic_); });
    std::future<void> done = packaged.get_future();
    {
        // The lock ends before the wait below; held any longer, it would keep Drain from ever
        // taking the task.
        std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(packaged));
    }
    // Ticks run every few milliseconds, so the task runs soon even when no message comes.
    done.get();
}

void TaskLogic::Drain() {
    std::vector<std::packaged_task<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping the queue out lets the tasks run without the mutex, in the order they were
        // queued. A task added meanwhile waits for the next drain.
        tasks.swap(tasks_);
    }
    for (auto& task : tasks) task();
}

// The predicate is tested before sleeping, so a connection that was announced earlier is not
// missed. There is no timeout: an ID that never connects, or has already left, blocks the test.
void TaskLogic::WaitUntilConnected(ClientId client) {
    std::unique_lock<std::mutex> lock(mutex_);
    connectedChanged_.wait(lock, [&] { return connected_.count(client) > 0; });
}

// Unlike the other callbacks this one drains last, so a task queued for the new client finds the
// session that the logic has just opened.
void TaskLogic::OnConnected(const ConnectionInfo& connection) {
    logic_->OnConnected(connection);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connected_.insert(connection.id);
    }
    connectedChanged_.notify_all();
    Drain();
}

void TaskLogic::OnMessage(ClientId client, const wire::Message& message) {
    Drain();
    logic_->OnMessage(client, message);
}

void TaskLogic::OnDisconnected(ClientId client) {
    Drain();
    logic_->OnDisconnected(client);
    std::lock_guard<std::mutex> lock(mutex_);
    connected_.erase(client);
}

void TaskLogic::OnTick(TimePoint now) {
    Drain();
    logic_->OnTick(now);
}

void Player::SendLine(std::uint16_t line) {
    Send(protocol::LineSelectedRequest{line});
}

Received Player::Next() {
    Received received;
    const std::optional<wire::Message> message = client_->Receive();
    if (message) {
        received.tag = message->Tag();
        received.payload.assign(message->Payload().begin(), message->Payload().end());
    }
    return received;
}

// A wrong tag fails the test but does not stop it, and the message is used up either way. Since
// nothing is skipped, an Expect that passes also proves that no other message came before it.
Received Player::Expect(Tags::Message tag) {
    Received received = Next();
    EXPECT_EQ(received.tag, TagValue(tag)) << "client " << Id() << " expected tag " << TagValue(tag);
    return received;
}

// For accepted lines only; a refused one fails the expectation here and is read with ReadStatus
// instead.
LineMessage ReadLine(const Received& received) {
    const auto read = received.As<protocol::LineSelectedReply>();
    EXPECT_EQ(read.status, protocol::MatchStatus::Accepted);
    return {read.whoSelectID, read.whosTurnID, read.selectedLine, read.selectedLands};
}

std::uint8_t ReadStatus(const Received& received) {
    switch (static_cast<Tags::Message>(received.tag)) {
        case Tags::Message::G_leaveRoom:
            return static_cast<std::uint8_t>(received.As<protocol::LeaveMatchReply>().status);
        case Tags::Message::G_lineSelected:
            return static_cast<std::uint8_t>(received.As<protocol::LineSelectedReply>().status);
        case Tags::Message::G_TimeEnd:
            return static_cast<std::uint8_t>(received.As<protocol::TimeEndReply>().status);
        default:
            ADD_FAILURE() << "tag " << received.tag << " has no status reply";
            // Not 0, so a caller that expects the refusal status 0 fails as well.
            return 255;
    }
}

std::vector<GameEndEntry> ReadGameEnd(const Received& received) {
    std::vector<GameEndEntry> entries;
    for (const protocol::GameEndRecord& record : received.As<protocol::GameEndNotice>().records) {
        entries.push_back({record.ID, record.experience, record.coins});
    }
    return entries;
}

// Only fills in the options. The server starts later, which leaves a test time to wrap the store,
// or to open the database without any server.
void MatchPlayTest::SetUp() {
    std::random_device entropy;
    folder_ = std::filesystem::temp_directory_path() /
              ("parcelora-match-" + std::to_string(entropy()) + "-" + std::to_string(entropy()));
    std::filesystem::create_directories(folder_);
    options_.databasePath = (folder_ / "accounts.db").string();
    options_.outboxFolder = (folder_ / "outbox").string();
    options_.verifierOpsLimit = 1;
    options_.verifierMemLimit = 8192;
    // 2026-03-10 12:00:00 UTC.
    options_.wallClockStart = std::chrono::system_clock::time_point(std::chrono::seconds(1773144000));
    // Called from the logic thread while the test may be reading logLines_, hence the mutex. The
    // view is copied into a string of its own.
    options_.log = [this](LogicLogLevel, std::string_view line) {
        std::lock_guard<std::mutex> lock(logMutex_);
        logLines_.emplace_back(line);
    };
}

// The order matters: the logic needs the server's sender, and taskLogic_ needs the logic before
// Start, since the first callback already uses the pointer. A test that wants a wrapped store must
// call this before its first ConnectPlayer.
void MatchPlayTest::StartServer(
    std::function<std::unique_ptr<AccountStore>(std::unique_ptr<AccountStore>)> wrap) {
    ServerHostOptions hostOptions;
    hostOptions.clock = &clock_;
    // Short ticks keep Run quick when no messages arrive, and the high request limits below leave
    // room for tests that send in bursts.
    hostOptions.tickInterval = std::chrono::milliseconds(2);
    hostOptions.requestsPerSecond = 1e6;
    hostOptions.requestBurst = 1e6;
    server_ = std::make_unique<testkit::TestServer>(hostOptions);
    std::string error;
    std::unique_ptr<AccountStore> store =
        SqliteAccountStore::Open(options_.databasePath, LogicLog(options_.log), error);
    ASSERT_NE(store, nullptr) << error;
    if (wrap) store = wrap(std::move(store));
    logic_ = std::make_unique<GameLogic>(options_, server_->Sender(), clock_, std::move(store));
    ASSERT_TRUE(logic_->Ready()) << logic_->StartupError();
    taskLogic_.SetLogic(logic_.get());
    server_->Start(taskLogic_);
}

// The server goes first because its callbacks reach logic_ through taskLogic_. The log is then
// read without logMutex_, which relies on those callbacks having ended. The logic, which owns the
// store, goes before the folder that holds the database.
void MatchPlayTest::TearDown() {
    server_.reset();
    if (HasFailure()) {
        for (const std::string& line : logLines_) std::cerr << "logic: " << line << "\n";
    }
    logic_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// Returns once the client is connected, which can be before the logic has heard of it.
std::unique_ptr<Player> MatchPlayTest::ConnectPlayer() {
    if (!server_) StartServer();
    auto client = testkit::TestClient::Connect(TransportKind::Tcp, server_->Port(TransportKind::Tcp));
    EXPECT_TRUE(client->IsConnected()) << client->Error();
    return std::make_unique<Player>(std::move(client));
}

std::unique_ptr<Player> MatchPlayTest::RegisteredPlayer(const std::string& name) {
    std::unique_ptr<Player> player = ConnectPlayer();
    const ClientId client = player->Id();
    taskLogic_.WaitUntilConnected(client);
    std::int64_t accountId = 0;
    // Skips the sign-in messages by writing the account and the session directly. Capturing locals
    // by reference works because Run returns only after the task is done. An account ID of 0
    // stands for a failed creation.
    taskLogic_.Run([&](GameLogic& logic) {
        AccountRecord account;
        account.name = name;
        account.email = name + "@example.com";
        account.salt.assign(16, 1);
        account.iterations = 1;
        account.verifier = "unused";
        accountId = logic.Context().Store()->CreateAccount(account).value_or(0);
        Session& session = logic.Context().Sessions().Get(client);
        session.signedIn = true;
        session.accountId = accountId;
        session.name = name;
    });
    EXPECT_NE(accountId, 0);
    accounts_[name] = accountId;
    return player;
}

ServerRoom MatchPlayTest::Room(const std::string& board, const std::vector<Player*>& players,
                               match::LandValueRange values) {
    ServerRoom room;
    room.number = kRoomNumber;
    room.criteria.values = values;
    room.criteria.turnSeconds = static_cast<std::uint8_t>(kTurnTime.count());
    // At least 2, so a room with one player still has a place for the robot that AddRobot may add.
    room.criteria.capacity = static_cast<std::uint8_t>(std::max<std::size_t>(2, players.size()));
    const BoardLevelManager boards;
    for (const auto& shape : boards.Members()) {
        const std::vector<std::uint16_t> sizes = boards.GetBoardSizes(shape.value);
        for (std::size_t index = 0; index < sizes.size(); ++index) {
            // "SquareBoard_9" matches the shape named SquareBoard with 9 among its sizes. The room
            // stores the position of 9 in that list, not the 9 itself. A name that matches nothing
            // leaves the default criteria.
            if (shape.name + "_" + std::to_string(sizes[index]) == board) {
                room.criteria.boardShape = shape.value;
                room.criteria.boardSize = static_cast<std::uint8_t>(index);
            }
        }
    }
    taskLogic_.Run([&](GameLogic& logic) {
        for (Player* player : players) {
            RoomSeat seat;
            seat.client = player->Id();
            seat.player = logic.Context().Player(player->Id()).value_or(PlayerSnapshot{});
            // A client without a player snapshot is seated as a guest with otherwise default data.
            if (!logic.Context().Player(player->Id())) seat.player.isGuest = true;
            room.seats.push_back(seat);
        }
    });
    room.leader = players.empty() ? 0 : players.front()->Id();
    room.state = RoomState::Playing;
    return room;
}

void MatchPlayTest::AddRobot(ServerRoom& room, match::RobotLevel level, bool first) {
    RoomSeat robot;
    robot.client = kRobotPlayerNumber;
    robot.player.name = std::string(match::RobotName(level));
    robot.robotLevel = level;
    room.seats.insert(first ? room.seats.begin() : room.seats.end(), robot);
    room.kind = RoomKind::Robot;
}

bool MatchPlayTest::StartMatch(const ServerRoom& room) {
    bool started = false;
    taskLogic_.Run([&](GameLogic& logic) { started = logic.Matches().StartMatch(room); });
    return started;
}

void MatchPlayTest::BeginMatch(const std::vector<Player*>& players, const std::string& board,
                               match::LandValueRange values) {
    ASSERT_TRUE(StartMatch(Room(board, players, values)));
    // Everyone reports ready before anyone reads, because the start comes only when all are ready;
    // waiting inside this loop would stall on the first player.
    for (Player* player : players) player->Send(protocol::ReadyRequest{});
    for (Player* player : players) player->Expect(Tags::Message::G_Start);
}

void MatchPlayTest::BeginRobotMatch(Player& player, const std::string& board, match::RobotLevel level,
                                    bool robotFirst, match::LandValueRange values) {
    ServerRoom room = Room(board, {&player}, values);
    AddRobot(room, level, robotFirst);
    ASSERT_TRUE(StartMatch(room));
    player.Send(protocol::ReadyRequest{});
    player.Expect(Tags::Message::G_Start);
}

AccountRecord MatchPlayTest::Account(const std::string& name) {
    AccountRecord record;
    taskLogic_.Run([&](GameLogic& logic) {
        // An unknown name gives a default record, so a zero read from it does not prove that the
        // account exists.
        record = logic.Context().Store()->FindAccountByName(name).value_or(AccountRecord{});
    });
    return record;
}

std::uint32_t MatchPlayTest::SeasonXp(const std::string& name) {
    std::uint32_t xp = 0;
    taskLogic_.Run([&](GameLogic& logic) {
        const int season = WallClock::Season(logic.Context().Wall().NowSeconds());
        // Looks at the first 100 places only; a name that is not among them gives 0, the same as
        // no experience.
        for (const RankingEntry& entry : logic.Context().Store()->TopBySeasonXp(season, 100)) {
            if (entry.name == name) xp = entry.xp;
        }
    });
    return xp;
}

std::size_t MatchPlayTest::MatchCount() {
    std::size_t count = 0;
    taskLogic_.Run([&](GameLogic& logic) { count = logic.Matches().MatchCount(); });
    return count;
}

void MatchPlayTest::Advance(std::chrono::milliseconds by) {
    clock_.Advance(by);
    // The explicit tick guarantees that the logic has handled the new time when Advance returns; a
    // background tick might still be working with the old one.
    taskLogic_.Run([this](GameLogic& logic) { logic.OnTick(clock_.Now()); });
}

}  // namespace server::match_play_test
