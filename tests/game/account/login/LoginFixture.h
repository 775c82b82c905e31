#pragma once
// The game's scenes on a headless engine with a profile folder of its own (settings file and a
// file-backed secret store), started up to the login scene. Process-wide state (the network
// manager, the player, the language manager, the connection list) is reset around every test.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "core/net/wire/Message.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"
#include "core/protocol/AccountMessages.h"
#include "core/protocol/Codec.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/services/Profile.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "engine/ui/InputField.h"
#include "game/account/LoginConnectionSettings.h"
#include "game/account/LoginPageMng.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/net/DRNetwokManager.h"
#include "game/shell/CtrlSetting.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/ScenesManager.h"
#include "game/state/User.h"
#include "platform/headless/HeadlessHarness.h"
#include "platform/headless/HeadlessUiDriver.h"
#include "server/net/testkit/TestServer.h"
#include "tests/game/account/AccountTestSupport.h"

// A folder under the system's temporary folder, removed with the object.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::random_device entropy;
        path_ = std::filesystem::temp_directory_path() /
                ("parcelora-login-" + std::to_string(entropy()) + "-" + std::to_string(entropy()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A request as the server received it.
struct Request {
    std::uint16_t tag = 0;
    std::vector<std::uint8_t> payload;
    wire::MessageReader Reader() const { return wire::MessageReader(payload); }
};

// A loopback game server whose answers the test scripts: `answer` runs on the logic thread for
// every request and returns the replies to send back.
class ScriptedServer : public server::ServerLogic {
public:
    using Answer = std::function<std::vector<wire::Message>(const Request&)>;

    ScriptedServer() { server_.Start(*this); }
    ~ScriptedServer() override { server_.Host().Stop(); }

    std::uint16_t Port(server::TransportKind kind) const { return server_.Port(kind); }
    void SetAnswer(Answer answer) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }
    std::vector<Request> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    void OnConnected(const server::ConnectionInfo&) override {}
    void OnMessage(server::ClientId client, const wire::Message& message) override {
        std::vector<wire::Message> replies;
        {
            std::lock_guard lock(mutex_);
            Request request{message.Tag(), {message.Payload().begin(), message.Payload().end()}};
            requests_.push_back(request);
            if (answer_) replies = answer_(request);
        }
        for (const wire::Message& reply : replies) server_.Sender().Send(client, reply);
    }
    void OnDisconnected(server::ClientId) override {}

private:
    server::testkit::TestServer server_;
    std::mutex mutex_;
    Answer answer_;
    std::vector<Request> requests_;
};

inline wire::Message Reply(std::uint16_t tag, const wire::MessageWriter& writer) {
    return wire::Message::Create(tag, writer);
}
// A status-only account reply, as the codecs write it.
inline wire::Message StatusReply(std::uint16_t tag, std::uint8_t status) {
    return Reply(tag, AccountReply(static_cast<Tags::Message>(tag), status));
}

class LoginFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.1;
    static constexpr std::string_view kPage = "LoginScene/Canvas/";

    void SetUp() override { ResetProcessState(); }
    void TearDown() override {
        harness.reset();
        ResetProcessState();
    }

    static void ResetProcessState() {
        DRNetwokManager::Instance().ResetForTests();
        LanguagesManager::ResetInstanceForTests();
        LanguagesManager::SetServices(nullptr, nullptr);
        LoginConnectionSettings::ResetForTests();
        User::ResetToInitialValues();
        ScenesManager::next_Current_SceneTag =
            static_cast<std::uint8_t>(ScenesManager::SceneTags::LoginScene);
    }

    // The connection list: the given ports, short set-up timeouts, the loopback address for the host name.
    static void UsePorts(std::vector<LoginPort> ports) {
        LoginConnectionSettings::Current().ports = std::move(ports);
        DRNetwokManager::ServerSettings where = DRNetwokManager::Instance().Settings();
        where.lookUpIpv4 = [](std::string_view) -> std::optional<std::string> { return "127.0.0.1"; };
        where.connection.greetingTimeout = std::chrono::milliseconds(500);
        where.connection.datagramAcknowledgementTimeout = std::chrono::milliseconds(500);
        DRNetwokManager::Instance().SetSettings(std::move(where));
    }
    // A port nothing listens on: a socket the system bound (over both address families where it can)
    // holds it, unlistening, until the test's process ends, so that no other test running beside
    // this one can come to listen there. Connections to it are refused.
    static std::uint16_t DeadPort();

    // A new engine on the profile folder (a new program start on the same phone).
    void StartEngine(const std::filesystem::path& profileFolder) {
        harness.reset();
        profile.reset();
        LanguagesManager::ResetInstanceForTests();
        profile = std::make_unique<engine::Profile>(
            profileFolder, engine::SecretStoreOptions{.backend = engine::SecretBackend::File});
        LanguagesManager::SetServices(&profile->Settings(), &resources);
        engine::HeadlessHarnessOptions options;
        options.services = {&profile->Settings(), &profile->Secrets(), &resources, &random};
        options.logToConsole = false;
        harness = std::make_unique<engine::HeadlessHarness>(options);
        RegisterGameScenes(E());
        ui = std::make_unique<engine::HeadlessUiDriver>(H());
    }
    // From the start scene to the login scene, as the program starts.
    void StartGame(const std::filesystem::path& profileFolder) {
        StartEngine(profileFolder);
        ASSERT_TRUE(H().LoadSceneNow("StartScene"));
        ASSERT_TRUE(H().RunUntil([&] { return ActiveScene() == "LoginScene"; }, 100, kFrame));
        H().Step();
    }
    void StartGame() { StartGame(folder.Path() / "profile"); }

    // Steps frames without moving the clock until the condition holds, for work on network threads.
    bool PollUntil(const std::function<bool()>& condition,
                   std::chrono::seconds deadline = std::chrono::seconds(20)) {
        const auto until = std::chrono::steady_clock::now() + deadline;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            H().Step(1, 0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The background connection has ended (connected or given up).
    bool WaitForConnection() {
        return PollUntil([&] { return !Login().IsBackgroundConnectionRunning(); });
    }

    engine::HeadlessHarness& H() { return *harness; }
    engine::Engine& E() { return harness->GetEngine(); }
    engine::HeadlessUiDriver& Ui() { return *ui; }
    LoginPageMng& Login() {
        auto* login = E().FindComponentOfType<LoginPageMng>(true);
        if (login == nullptr) throw std::runtime_error("no LoginPageMng");
        return *login;
    }
    NotificationMng& Notifications() { return *E().FindComponentOfType<NotificationMng>(true); }
    DRNetwokManager& Net() { return DRNetwokManager::Instance(); }
    template <typename T>
    static T* Registered() {
        return engine::Registry::Instance().Find<T>().Get();
    }
    std::string ActiveScene() { return E().ActiveScene().Name(); }
    bool Logged(std::string_view text) { return H().Log().Contains(text); }

    bool ToastShown() { return Notifications().toastPnl->ActiveSelf(); }
    std::string ToastKey() { return Notifications().toastTxt->GetKeyName(); }
    bool PopupShown() { return Notifications().popupPnl->ActiveSelf(); }
    std::string PopupKey() { return Notifications().popup_txtMsg->GetKeyName(); }
    bool WaitingPanelShown() { return Notifications().waitingPanel->ActiveSelf(); }
    void ClosePopup() { Notifications().Popup_Btnclicked(); }
    // Presses the popup's left or right button.
    engine::UiResult PopupLeft() {
        return Ui().Click("Persistent/PersistentManagers/NotificationMng/PopupPnl/Box/Btn1");
    }
    engine::UiResult PopupRight() {
        return Ui().Click("Persistent/PersistentManagers/NotificationMng/PopupPnl/Box/Btn2");
    }

    engine::UiResult Click(std::string_view path) {
        return Ui().Click(std::string(kPage) + std::string(path));
    }
    engine::UiResult Type(std::string_view field, std::string_view text) {
        return Ui().Type(std::string(kPage) + "Fields/" + std::string(field), text);
    }
    bool Shown(std::string_view path) {
        engine::SceneObject* object = E().FindObject("Canvas/" + std::string(path));
        return object != nullptr && object->ActiveInHierarchy();
    }

    TemporaryFolder folder;
    engine::Resources resources{{PARCELORA_ASSETS_DIR}};
    engine::Random random{7};
    std::unique_ptr<engine::Profile> profile;
    std::unique_ptr<engine::HeadlessHarness> harness;
    std::unique_ptr<engine::HeadlessUiDriver> ui;
};

// The fields of a signed-in reply (tag 4, status 2).
inline wire::Message SignedInReply(std::string name, std::uint8_t loginCount,
                                   std::vector<std::uint8_t> gifts) {
    protocol::SignedInAccount account;
    account.name = std::move(name);
    account.lastLogin = "2026-03-01 12:34:56";
    account.lastAdsShown = "2026-02-28 08:00:00";
    account.totalXP = 100;
    account.coins = 1234;
    account.colorsListPay = {0};
    account.selectedColor = {2, 3, 4, 5};
    account.iconsValueListPayed = {0};
    account.framesValueListPayed = {0};
    account.loginCount = loginCount;
    if (loginCount != 0) account.gifts = std::move(gifts);
    return protocol::MakeMessage(protocol::Login2Reply{protocol::LoginDoneStatus::SignedIn, account});
}

// Hands a reply to the network manager as the message client does.
inline void Arrive(const wire::Message& message) {
    DRNetwokManager::Instance().MessageReceived(message.Tag(), message, net::SendMode::Reliable);
}

// A login scene connected to a scripted loopback server over TCP, the language chosen.
class ConnectedLogin : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        server = std::make_unique<ScriptedServer>();
        UsePorts({{server->Port(server::TransportKind::Tcp), protocol::TransportKind::Tcp}});
        StartGame();
        ASSERT_TRUE(WaitForConnection());
        ASSERT_TRUE(Net().IsConnected());
        ASSERT_TRUE(Click("languagePnl/Box/Btn_EN")) << Click("languagePnl/Box/Btn_EN").error;
        // The waiting indicator of the language change covers the screen until it is done.
        H().StepSeconds(CtrlSetting::kLanguageChangeSeconds + 0.1, kFrame);
        H().Platform().FakeAudio().ClearRecords();
        H().Log().Clear();
    }
    void TearDown() override {
        harness.reset();
        server.reset();
        LoginFixture::TearDown();
    }
    // The requests the server has received, by tag, once `count` of them arrived.
    std::vector<std::uint16_t> RequestTags(std::size_t count) {
        PollUntil([&] { return server->Requests().size() >= count; }, std::chrono::seconds(5));
        std::vector<std::uint16_t> tags;
        for (const Request& request : server->Requests()) tags.push_back(request.tag);
        return tags;
    }
    std::size_t Played(std::string_view clip) {
        return H().Platform().FakeAudio().PlayCount(std::string(clip));
    }

    std::unique_ptr<ScriptedServer> server;
};
