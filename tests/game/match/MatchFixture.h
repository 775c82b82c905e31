/*
 * Stages a connected match in steps that build on each other: Start connects and learns the local
 * ID, MakeRoom fills the shared User state with it, EnterBoard loads a board for that room and
 * StartMatch runs the countdown. Messages to the client are encoded, parsed again and handed over
 * directly, without the socket. The client's own requests do cross the socket and are read back
 * from the server's record. Game time moves only when frames are stepped, whereas network waits
 * use real time.
 */
#pragma once
// A headless engine with every game scene, connected over TCP to a loopback server that records
// what it receives, and a room the test fills before entering a board scene. Received messages are
// handed to the network manager as the message client does. Process-wide state is reset around
// every test.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "core/net/wire/Message.h"
#include "core/net/wire/MessageReader.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"
#include "core/protocol/Codec.h"
#include "core/protocol/MatchMessages.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "engine/services/SettingsStore.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/match/GameCntrl.h"
#include "game/net/DRNetwokManager.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/ScenesManager.h"
#include "game/state/User.h"
#include "platform/headless/HeadlessHarness.h"
#include "platform/headless/HeadlessUiDriver.h"
#include "server/net/testkit/TestServer.h"

// What the server received, in order.
class RecordingServer : public server::ServerLogic {
public:
    // Holds its own copy of the payload, so a record stays valid after the message it came from is
    // gone.
    struct Request {
        std::uint16_t tag = 0;
        std::vector<std::uint8_t> payload;
    };

    // The constructor body runs once all members exist, so a callback can already use the mutex
    // and the list.
    RecordingServer() { server_.Start(*this); }
    // Stopping comes first because requests_ and mutex_ are destroyed before server_, and a late
    // callback would otherwise use them after their end.
    ~RecordingServer() override { server_.Host().Stop(); }
    std::uint16_t Port() const { return server_.Port(server::TransportKind::Tcp); }
    // Returns a copy made under the lock, because messages may be recorded while the test is
    // reading.
    std::vector<Request> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    void OnConnected(const server::ConnectionInfo&) override {}
    void OnMessage(server::ClientId, const wire::Message& message) override {
        std::lock_guard lock(mutex_);
        requests_.push_back({message.Tag(), {message.Payload().begin(), message.Payload().end()}});
    }
    void OnDisconnected(server::ClientId) override {}

private:
    server::testkit::TestServer server_;
    std::mutex mutex_;
    std::vector<Request> requests_;
};

class MatchFixture : public ::testing::Test {
protected:
    // Seconds per frame: 20 frames make one stepped second.
    static constexpr double kFrame = 0.05;

    void SetUp() override { Start({720, 1280}); }
    void TearDown() override {
        // The harness uses the fixture's services through plain pointers, so it goes while they
        // still exist.
        harness.reset();
        server.reset();
        ResetProcessState();
    }
    // The singletons and static members outlive a test; without this a room, a connection or a
    // language would leak into the next one.
    static void ResetProcessState() {
        DRNetwokManager::Instance().ResetForTests();
        engine::Registry::Instance().ResetForTests();
        User::ResetToInitialValues();
        LanguagesManager::ResetInstanceForTests();
        // The manager holds pointers to settings and resources of this fixture, which would dangle
        // once the test object is gone.
        LanguagesManager::SetServices(nullptr, nullptr);
        ScenesManager::next_Current_SceneTag =
            static_cast<std::uint8_t>(ScenesManager::SceneTags::LoginScene);
    }

    // Can be called again within a test for a new engine and server; the settings and the random
    // sequence carry on. A failed ASSERT here leaves only this function: after SetUp the test body
    // is skipped, but a test that called Start itself runs on.
    void Start(glm::ivec2 screen) {
        harness.reset();
        server.reset();
        ResetProcessState();
        // Has to follow the reset, which clears these pointers.
        LanguagesManager::SetServices(&settings, &resources);
        engine::HeadlessHarnessOptions options;
        options.services = {&settings, nullptr, &resources, &random};
        options.logToConsole = false;
        options.screenSize = screen;
        harness = std::make_unique<engine::HeadlessHarness>(options);
        RegisterGameScenes(E());
        ASSERT_TRUE(H().LoadSceneNow("StartScene"));
        H().Step();
        server = std::make_unique<RecordingServer>();
        // A copy is changed and handed back before Connect, so that every host name resolves to
        // the local machine and no real lookup takes place.
        DRNetwokManager::ServerSettings where = Net().Settings();
        where.lookUpIpv4 = [](std::string_view) -> std::optional<std::string> { return "127.0.0.1"; };
        Net().SetSettings(where);
        bool done = false;
        Net().Connect(true, 1, server->Port(), [&done](const auto&) { done = true; });
        // Connecting finishes through a callback, so frames are stepped until it has run.
        ASSERT_TRUE(PollUntil([&] { return done; }));
        ASSERT_TRUE(Net().IsConnected());
        // The server assigns the ID, so it may differ after each Start; tests use me and Other
        // instead of fixed numbers.
        me = Net().DRClientID();
    }

    // A room with the local player first and then `others` (IDs me + 1, me + 2, ...).
    void MakeRoom(int others, std::uint8_t status = 0, std::uint8_t timer = 30, bool meLeader = true) {
        // Starting from an empty list lets a test build several rooms in a row.
        User::playersList.Clear();
        User::playersList.Add(Player(me, "Me", 2, 100, {}, {}));
        // Status 2 with a single opponent is the robot game, whose player is named "Expert_PC";
        // otherwise the names are P1, P2 and so on.
        for (int i = 1; i <= others; ++i) {
            User::playersList.Add(Player(Other(i),
                                         others == 1 && status == 2 ? "Expert_PC" : "P" + std::to_string(i),
                                         static_cast<std::uint16_t>(2 + i), 300, {}, {}));
        }
        const std::uint16_t leader = meLeader ? me : Other(1);
        // The player count includes the local one, so MakeRoom(3) makes a room of four.
        User::room =
            Room(7, 0, 0, static_cast<std::uint8_t>(others + 1), 4, status, leader, "leader", timer, -3, 3);
        // The local player has the first turn whoever leads the room.
        User::whosTurnID = me;
    }
    std::uint16_t Other(int i) const { return static_cast<std::uint16_t>(me + i); }

    void EnterBoard(const std::string& board) {
        // The tag and the dictionary are set before loading, so the scene's first frames already
        // find them. A board without a tag is loaded with both unchanged.
        if (const auto tag = ScenesManager::FindSceneTag(board)) {
            ScenesManager::next_Current_SceneTag = *tag;
            LanguagesManager::Instance().ChangeSceneStringDic(*tag);
        }
        ASSERT_TRUE(H().LoadSceneNow(board));
        H().Step(2, kFrame);
        ASSERT_NE(Game(), nullptr);
    }
    // G_Start with a value per land, then the four-second countdown.
    void StartMatch(const std::vector<std::int8_t>& values) {
        Deliver(protocol::StartNotice{protocol::StartForm::ValuePerLand, values});
        // 4.1 s are 82 frames, just past the countdown, so the first turn is already about 0.1 s
        // old when a test goes on.
        H().StepSeconds(4.1, kFrame);
    }
    void StartMatchAllWorth(std::int8_t value) {
        // This form carries one value that holds for all lands, whatever the size of the board.
        Deliver(protocol::StartNotice{protocol::StartForm::OneValue, {value}});
        H().StepSeconds(4.1, kFrame);
    }

    // Hands a server message to the network manager as the message client does.
    static void DeliverBytes(std::uint16_t tag, const std::vector<std::uint8_t>& payload) {
        // The header is a zero byte and then the tag, high byte first: tag 0x0102 gives 00 01 02
        // before the payload.
        std::vector<std::uint8_t> bytes{0x00, static_cast<std::uint8_t>(tag >> 8),
                                        static_cast<std::uint8_t>(tag & 0xFF)};
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        const wire::Message message = *wire::Message::Parse(bytes);
        DRNetwokManager::Instance().MessageReceived(message.Tag(), message, net::SendMode::Reliable);
    }
    template <typename Payload>
    static std::vector<std::uint8_t> BytesOf(const Payload& payload) {
        const wire::Message message = protocol::MakeMessage(payload);
        return {message.Payload().begin(), message.Payload().end()};
    }
    template <typename Payload>
    static void Deliver(const Payload& payload) {
        // Taking the tag from the payload's own type keeps the two from disagreeing.
        DeliverBytes(TagValue(Payload::kTag), BytesOf(payload));
    }
    // One player takes a line and captures the given lands; next is whose turn follows, which may
    // be the same player.
    static void LineArrives(std::uint16_t who, std::uint16_t next, std::uint16_t line,
                            const std::vector<std::uint16_t>& lands,
                            protocol::MatchStatus status = protocol::MatchStatus::Accepted) {
        Deliver(protocol::LineSelectedReply{status, who, next, line, lands});
    }
    static void TurnArrives(std::uint16_t whosTurnID) { Deliver(protocol::ChangeTurnNotice{whosTurnID}); }
    static void GameEndArrives(const std::vector<protocol::GameEndRecord>& records) {
        Deliver(protocol::GameEndNotice{records});
    }

    // Waits (in real time, frames not moving the clock) until `count` requests arrived.
    std::vector<RecordingServer::Request> Requests(std::size_t count) {
        // The result is ignored: after 5 s the caller gets whatever has come, possibly fewer than
        // count.
        PollUntil([&] { return server->Requests().size() >= count; }, std::chrono::seconds(5));
        return server->Requests();
    }
    // The tags received so far, after a short settle for ones still on the way.
    std::vector<std::uint16_t> RequestTags() {
        // A request that should not exist cannot be waited for, so a fixed pause stands in. No
        // frames are stepped, so work that still needs a frame is not done here.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
        while (std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::vector<std::uint16_t> tags;
        for (const auto& request : server->Requests()) tags.push_back(request.tag);
        return tags;
    }
    // Every call costs the 150 ms pause, which adds up in loops.
    std::size_t CountTag(Tags::Message tag) {
        std::size_t n = 0;
        for (const std::uint16_t t : RequestTags()) n += t == TagValue(tag) ? 1 : 0;
        return n;
    }

    bool PollUntil(const std::function<bool()>& condition,
                   std::chrono::seconds deadline = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + deadline;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            // A frame of zero length lets the network work be done while turn timers and
            // countdowns stand still.
            H().Step(1, 0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    engine::HeadlessHarness& H() { return *harness; }
    engine::Engine& E() { return harness->GetEngine(); }
    DRNetwokManager& Net() { return DRNetwokManager::Instance(); }
    // Looked up on each call because loading a board replaces the controller; a pointer kept
    // across EnterBoard would be stale.
    GameCntrl* Game() { return E().FindComponentOfType<GameCntrl>(true); }
    NotificationMng& Notifications() { return *E().FindComponentOfType<NotificationMng>(true); }
    bool Logged(std::string_view text) { return H().Log().Contains(text); }
    std::string ToastKey() { return Notifications().toastTxt->GetKeyName(); }
    bool ToastShown() { return Notifications().toastPnl->ActiveSelf(); }
    // Counts plays since Start, or since ClearRecords was last called.
    std::size_t Played(std::string_view clip) {
        return H().Platform().FakeAudio().PlayCount(std::string(clip));
    }

    // Declared before harness and so destroyed after it, as are resources and random, because the
    // engine points to all three.
    engine::SettingsStore settings;
    engine::Resources resources{{PARCELORA_ASSETS_DIR}};
    // The fixed seed makes random delays the same on every run.
    engine::Random random{7};
    std::unique_ptr<engine::HeadlessHarness> harness;
    std::unique_ptr<RecordingServer> server;
    std::uint16_t me = 0;
};
