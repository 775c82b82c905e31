// Whole matches against the reference server's logic and its robot, at each level, on SquareBoard_9:
// the client signs in as a guest and asks for the robot through the shared codecs (the lobby's part,
// done here by the test), then the board scene plays on its own: every line the local player draws
// is picked by two taps where the line shows on the screen, the robot's moves are replayed, and the
// match ends in the lobby with the server's results in User. The server runs on a clock the test
// moves with the client's.
#include <filesystem>
#include <random>
#include <set>

#include "core/protocol/AccountMessages.h"
#include "core/protocol/LobbyMessages.h"
#include "engine/Input.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "game/lobby/MainRoomSceneMng.h"
#include "game/lobby/MessageMngRooms.h"
#include "game/match/CtrlPlayerGameEnd.h"
#include "game/net/connection/MessageClient.h"
#include "server/logic/GameLogic.h"
#include "server/logic/LogicOptions.h"
#include "server/net/ServerClock.h"
#include "tests/game/match/MatchFixture.h"

namespace {

class RobotMatch : public MatchFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("parcelora-robot-match-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        MatchFixture::SetUp();
        options.databasePath = (folder / "accounts.db").string();
        options.outboxFolder = (folder / "outbox").string();
        options.log = [](server::LogicLogLevel, std::string_view) {};
        server::ServerHostOptions host;
        host.clock = &clock;
        referenceServer = std::make_unique<server::testkit::TestServer>(host);
        logic = std::make_unique<server::GameLogic>(options, referenceServer->Sender(), clock);
        ASSERT_TRUE(logic->Ready()) << logic->StartupError();
        referenceServer->Start(*logic);
        Net().Disconnect();
        bool done = false;
        Net().Connect(true, 1, referenceServer->Port(server::TransportKind::Tcp),
                      [&done](const auto&) { done = true; });
        ASSERT_TRUE(PollUntil([&] { return done; }));
        ASSERT_TRUE(Net().IsConnected());
        me = Net().DRClientID();
        subscription = Net().DRClient->MessageReceived.Subscribe(
            [this](std::uint16_t tag, const wire::Message& message, net::SendMode) {
                received.push_back({tag, message});
            });
    }
    void TearDown() override {
        if (Net().DRClient != nullptr) Net().DRClient->MessageReceived.Unsubscribe(subscription);
        harness.reset();
        referenceServer->Host().Stop();
        logic.reset();
        referenceServer.reset();
        MatchFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    template <typename Reply>
    std::optional<Reply> Await(std::chrono::seconds deadline = std::chrono::seconds(10)) {
        std::optional<Reply> reply;
        PollUntil(
            [&] {
                for (const auto& [tag, message] : received) {
                    if (tag == TagValue(Reply::kTag)) reply = protocol::Decode<Reply>(message);
                }
                return reply.has_value();
            },
            deadline);
        return reply;
    }
    template <typename Request>
    void Send(const Request& request) {
        wire::MessageWriter writer = protocol::Encode(request);
        Net().SendMessage(writer, TagValue(Request::kTag), 1);
    }

    // Plays the local player's turns until the server ends the match: each time the turn is ours,
    // two taps where the first free line shows. The number of lines drawn.
    std::size_t PlayToTheEnd(const std::string& board) {
        std::size_t drawn = 0;
        for (int frame = 0; frame < 20000; ++frame) {
            Frame();
            for (const auto& [tag, message] : received) {
                if (tag == TagValue(Tags::Message::G_gameEnd)) return drawn;
            }
            GameCntrl* game = Game();
            if (game == nullptr || E().ActiveScene().Name() != board) continue;
            if (!game->IsMyTurn() || game->isWaitingForServerMsg || !game->board->ActiveSelf()) continue;
            for (engine::SceneObject* line : game->linesList) {
                if (line->tag != "Lines") continue;
                const glm::vec3 centre = line->GetComponent<engine::BoxCollider>()->WorldBox().center;
                const glm::vec2 at(game->mainCamera->WorldToScreenPoint(centre));
                Tap(at);
                Tap(at);
                ++drawn;
                break;
            }
        }
        return drawn;
    }
    bool FramesUntilScene(const std::string& name, int frames = 600) {
        for (int i = 0; i < frames && E().ActiveScene().Name() != name; ++i) Frame(0.1);
        return E().ActiveScene().Name() == name;
    }

    // Both clocks one frame on; real time passes a little too, for the network threads.
    void Frame(double seconds = 0.05) {
        clock.Advance(std::chrono::duration<double>(seconds));
        H().Step(1, seconds);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    void Tap(glm::vec2 at) {
        H().Input().InjectTouchBegin(1, at);
        Frame();
        H().Input().InjectTouchEnd(1, at);
        Frame();
    }

    std::filesystem::path folder;
    server::LogicOptions options;
    server::ManualServerClock clock;
    std::unique_ptr<server::testkit::TestServer> referenceServer;
    std::unique_ptr<server::GameLogic> logic;
    engine::SubscriptionId subscription = 0;
    std::vector<std::pair<std::uint16_t, wire::Message>> received;
};

TEST_P(RobotMatch, AWholeMatchOnTheSmallSquareEndsInTheLobbyWithTheResults) {
    Send(protocol::LoginGuestRequest{{2, 0, 3}});
    const auto guest = Await<protocol::LoginGuestReply>();
    ASSERT_TRUE(guest && guest->status == protocol::GuestStatus::SignedIn);

    const auto level = static_cast<std::uint8_t>(GetParam());
    Send(protocol::NewGamePcRequest{4, 0, level, 30, -3, 3});
    const auto robot = Await<protocol::NewGamePcReply>();
    ASSERT_TRUE(robot && robot->result == protocol::CreateResult::Created);
    User::room = Room(robot->roomID, robot->boardShape, robot->boardSize, 2, 2, 2, me, guest->name,
                      robot->timer, robot->minScore, robot->maxScore);
    User::playersList.Clear();
    User::playersList.Add(Player(me, guest->name, robot->color, 0, {}, {}));
    User::playersList.Add(Player(robot->robotID, robot->robotName, robot->robotColor, 0, {}, {}));
    User::whosTurnID = robot->whosTurnID;
    EnterBoard("SquareBoard_9");

    const std::size_t drawn = PlayToTheEnd("SquareBoard_9");
    bool ended = false;
    for (const auto& [tag, message] : received) ended |= tag == TagValue(Tags::Message::G_gameEnd);
    ASSERT_TRUE(ended) << "drew " << drawn;
    const auto results = Await<protocol::GameEndNotice>();
    ASSERT_TRUE(results);
    EXPECT_GT(drawn, 0u);
    // The robot's last moves are replayed, then 1.5 s later the lobby loads.
    for (int i = 0; i < 400 && E().ActiveScene().Name() == "SquareBoard_9"; ++i) Frame();
    EXPECT_NE(E().ActiveScene().Name(), "SquareBoard_9");
    EXPECT_EQ(ScenesManager::next_Current_SceneTag,
              static_cast<std::uint8_t>(ScenesManager::SceneTags::MainRoomScene));
    ASSERT_EQ(results->records.size(), 2u);
    for (const protocol::GameEndRecord& record : results->records) {
        SCOPED_TRACE(record.ID);
        const Player* player = User::playersList.Find(record.ID);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->gameEndScore, record.experience);
        EXPECT_EQ(player->gameEndCoins, record.coins);
    }
    // Every line was drawn, by one or the other.
    EXPECT_TRUE(Logged("deleting all botSelectionLines, end of process.") || drawn == 24u);
}

// The same through the lobby: the lobby asks for the robot and loads the board, the match comes back
// to the lobby's game-end panel with the server's results, and its rematch button starts the next.
TEST_P(RobotMatch, FromTheLobbyToTheGameEndPanelAndARematch) {
    Send(protocol::LoginGuestRequest{{2, 0, 3}});
    const auto guest = Await<protocol::LoginGuestReply>();
    ASSERT_TRUE(guest && guest->status == protocol::GuestStatus::SignedIn);
    User::name = guest->name;
    User::isGuest = true;
    settings.SetInt(std::string(MainRoomSceneMng::kTutorialKey), 1);
    E().FindComponentOfType<ScenesManager>(true)->ChangeScene(ScenesManager::SceneTags::MainRoomScene);
    ASSERT_TRUE(FramesUntilScene("MainRoomScene"));
    Frame();

    auto rooms = engine::Registry::Instance().Find<MessageMngRooms>();
    ASSERT_TRUE(rooms);
    rooms->s_NewGameReq_PC(4, 0, static_cast<std::uint8_t>(GetParam()), 30, -3, 3);
    ASSERT_TRUE(FramesUntilScene("SquareBoard_9"));
    EXPECT_GT(PlayToTheEnd("SquareBoard_9"), 0u);
    const auto results = Await<protocol::GameEndNotice>();
    ASSERT_TRUE(results);
    ASSERT_TRUE(FramesUntilScene("MainRoomScene"));
    Frame();

    auto* lobby = E().FindComponentOfType<MainRoomSceneMng>(true);
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(lobby->pnlGameEnd->ActiveInHierarchy());
    ASSERT_EQ(lobby->gameEndUIHolder->ChildCount(), 2u);
    // Each row shows the experience and coins the server gave that player.
    std::multiset<std::string> shown;
    std::multiset<std::string> sent;
    for (std::size_t i = 0; i < 2; ++i) {
        const auto* row = lobby->gameEndUIHolder->Child(i).GetComponent<CtrlPlayerGameEnd>();
        ASSERT_NE(row, nullptr);
        shown.insert(row->txtXPGain->keyNameCompineExtraText.value_or("") + " " +
                     row->txtCoinsGain->keyNameCompineExtraText.value_or(""));
        sent.insert("+" + std::to_string(results->records[i].experience) + " +" +
                    std::to_string(results->records[i].coins));
    }
    EXPECT_EQ(shown, sent);

    received.clear();
    engine::HeadlessUiDriver ui(H());
    const engine::UiResult rematch = ui.Click("MainRoomScene/Canvas/pnlGameEnd/btnRematch");
    ASSERT_TRUE(rematch) << rematch.error;
    ASSERT_TRUE(FramesUntilScene("SquareBoard_9"));
    EXPECT_GT(PlayToTheEnd("SquareBoard_9"), 0u);
    EXPECT_TRUE(Await<protocol::GameEndNotice>().has_value());
}

INSTANTIATE_TEST_SUITE_P(Levels, RobotMatch, ::testing::Values(0, 1, 2),
                         [](const auto& param) { return "Level" + std::to_string(param.param); });

}  // namespace
