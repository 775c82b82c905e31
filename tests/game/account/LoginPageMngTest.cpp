/*
 * Checks what the player sees and what the game keeps when login results arrive. The fixture
 * builds a login scene in a headless harness; tests then call LoginPageMng directly, or send
 * replies and requests through MessageMngMain and the network manager, and look at User, the
 * panels, the played sounds and the log. Timed behaviour is tested by stepping the harness just
 * short of a limit and then just past it. User, the next scene tag and the network manager outlive
 * a single test, so SetUp and TearDown put them back.
 */
#include "game/account/LoginPageMng.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/protocol/AccountMessages.h"
#include "core/protocol/Codec.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/account/MessageMngMain.h"
#include "game/net/DRNetwokManager.h"
#include "game/net/DRNetworkMono.h"
#include "game/shell/AudioMng.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/ScenesManager.h"
#include "game/state/User.h"
#include "platform/headless/HeadlessHarness.h"

namespace {

struct ToastCase {
    // An int, so that the trace prints a number where a std::uint8_t would print a character. It
    // is narrowed to a byte for the call, so a row must stay within 0 to 255.
    int code;
    std::string key;
    float seconds;
};

TEST(LoginPageMngFailures, EachCodeHasItsToast) {
    // Codes 14 and 255 have no key of their own and fall back to the toast of code 2, "Error" for
    // 3 seconds.
    const std::vector<ToastCase> cases = {
        {0, "Email_Used", 5},
        {1, "Name_Used", 5},
        {2, "Error", 3},
        {3, "Name_Not_Rigistered", 5},
        {4, "Login_Fail", 5},
        {5, "Wrong_Pass", 5},
        {6, "Email_Not_Match", 5},
        {7, "Code_Wrong", 5},
        {8, "Login_Fail_Later", 5},
        {9, "Email_Not_Found", 5},
        {10, "Enter_Email", 5},
        {11, "Space_Error", 5},
        {12, "Enter_Name", 5},
        {13, "SpChar_Error", 5},
        {14, "Error", 3},
        {255, "Error", 3},
    };
    for (const ToastCase& row : cases) {
        SCOPED_TRACE(row.code);
        const LoginPageMng::FailureToast toast =
            LoginPageMng::FailureToastFor(static_cast<std::uint8_t>(row.code));
        EXPECT_EQ(toast.key, row.key);
        EXPECT_EQ(toast.seconds, row.seconds);
    }
}

// A login scene with the services the result methods use: sounds, the toast and waiting panels,
// the scenes manager, and the two account components.
class LoginScene : public ::testing::Test {
protected:
    void SetUp() override {
        User::ResetToInitialValues();
        // Starts from the login scene's tag, so that a test can see the tag move on to another
        // scene.
        ScenesManager::next_Current_SceneTag =
            static_cast<std::uint8_t>(ScenesManager::SceneTags::LoginScene);
        engine::HeadlessHarnessOptions options;
        options.logToConsole = false;
        harness = std::make_unique<engine::HeadlessHarness>(options);
        // Build gives AudioMng records with the same two names, each pointing at the clip
        // registered here, so the two lists have to be changed together.
        for (const char* clip : {"Error", "Click"}) {
            harness->Platform().Audio().RegisterClip(
                clip, engine::AudioClip{1000, 1, std::vector<std::int16_t>(100)});
        }
        // An empty scene is enough: it only has to exist so that leaving the login scene has
        // somewhere to go.
        harness->RegisterScene("LoadingScene", [](engine::Scene&) {});
        harness->RegisterScene("LoginScene", [this](engine::Scene& scene) { Build(scene); });
        // Loading runs Build, which sets the pointers below. A fatal failure here keeps the test
        // body from running, so no body sees them null.
        ASSERT_TRUE(harness->LoadSceneNow("LoginScene"));
        harness->Step();
        // Drops whatever was recorded while the scene started, so that PlayCount counts only the
        // sounds of the test itself.
        harness->Platform().FakeAudio().ClearRecords();
    }
    void TearDown() override {
        // The harness goes first, so that no component of the scene is left when the shared state
        // returns to its initial values.
        harness.reset();
        DRNetwokManager::Instance().ResetForTests();
        User::ResetToInitialValues();
    }

    void Build(engine::Scene& scene) {
        engine::SceneObject& services = scene.CreateObject("Services");
        // Kept inactive while the components are filled in and switched on at the end, so that
        // they become active with their sounds and panels already set.
        services.SetActive(false);
        AudioMng& audio = services.AddComponent<AudioMng>();
        for (const char* sound : {"Error", "Click"}) {
            Audio& record = audio.audios.emplace_back();
            record.name = sound;
            record.clip = sound;
        }
        services.AddComponent<ScenesManager>();
        engine::SceneObject& notificationObject = services.CreateChild("Notifications");
        toastPanel = &notificationObject.CreateChild("Toast");
        waitingPanel = &notificationObject.CreateChild("Waiting");
        notifications = &notificationObject.AddComponent<NotificationMng>();
        notifications->toastPnl = toastPanel;
        notifications->waitingPanel = waitingPanel;
        services.SetActive(true);

        retryQueue = &services.CreateChild("RetryQueue").AddComponent<DRNetworkMono>();

        engine::SceneObject& page = scene.CreateObject("LoginPage");
        messages = &page.AddComponent<MessageMngMain>();
        login = &page.AddComponent<LoginPageMng>();
    }

    std::unique_ptr<engine::HeadlessHarness> harness;
    // Plain pointers into the scene, set by Build. They own nothing and must not be used after
    // TearDown has destroyed the harness.
    engine::SceneObject* toastPanel = nullptr;
    engine::SceneObject* waitingPanel = nullptr;
    NotificationMng* notifications = nullptr;
    DRNetworkMono* retryQueue = nullptr;
    MessageMngMain* messages = nullptr;
    LoginPageMng* login = nullptr;
};

TEST_F(LoginScene, TheComponentsRegisterThemselves) {
    const engine::Registry& registry = engine::Registry::Instance();
    // Comparing with the pointers from Build shows that the registry holds these very components
    // and not merely some instance of the type.
    EXPECT_EQ(registry.Find<LoginPageMng>().Get(), login);
    EXPECT_EQ(registry.Find<MessageMngMain>().Get(), messages);
    EXPECT_EQ(registry.Find<NotificationMng>().Get(), notifications);
    EXPECT_EQ(registry.Find<DRNetworkMono>().Get(), retryQueue);
}

TEST_F(LoginScene, AFailurePlaysErrorShowsItsToastAndForgetsTheCredentials) {
    // The credentials and the waiting panel are set first, so that the checks below can see the
    // failure clear them.
    User::name = "Ali";
    User::password = "0AF9";
    waitingPanel->SetActive(true);
    login->msg1Fail(5);

    EXPECT_EQ(harness->Platform().FakeAudio().PlayCount("Error"), 1u)
        << "one sound: the toast has none of its own";
    EXPECT_TRUE(User::name.empty());
    EXPECT_TRUE(User::password.empty());
    EXPECT_FALSE(waitingPanel->ActiveSelf());
    EXPECT_TRUE(toastPanel->ActiveSelf());
    // Code 5 has a 5-second toast: it is still there at 4.9 seconds and gone at 5.1.
    harness->StepSeconds(4.9);
    EXPECT_TRUE(toastPanel->ActiveSelf());
    harness->StepSeconds(0.2);
    EXPECT_FALSE(toastPanel->ActiveSelf()) << "a 5-second toast";

    login->msg1Fail(2);
    harness->StepSeconds(3.1);
    EXPECT_FALSE(toastPanel->ActiveSelf()) << "the general error shows for 3 seconds";
}

TEST_F(LoginScene, AGuestReplyGoesOnToTheLobby) {
    messages->rLoginMsg_Guest(
        protocol::MakeMessage(protocol::LoginGuestReply{protocol::GuestStatus::SignedIn, "Guest_77"}));

    EXPECT_TRUE(User::isGuest);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Info, "Login as guest sucssessfully"));
    EXPECT_EQ(harness->Platform().FakeAudio().PlayCount("Click"), 1u);
    // The tag names the final destination at once, while the scene that becomes active after the
    // two steps is LoadingScene: the lobby is reached by way of it.
    EXPECT_EQ(ScenesManager::next_Current_SceneTag,
              static_cast<std::uint8_t>(ScenesManager::SceneTags::MainRoomScene));
    harness->Step(2);
    EXPECT_EQ(harness->GetEngine().ActiveScene().Name(), "LoadingScene");
}

TEST_F(LoginScene, AnOutdatedClientQuitsAfterTenSecondsOfGameTime) {
    login->MsgOldVersion();
    EXPECT_TRUE(waitingPanel->ActiveSelf());
    EXPECT_TRUE(toastPanel->ActiveSelf());
    // The limit is bracketed as for the toasts: no request to quit at 9.9 seconds, one at 10.1.
    harness->StepSeconds(9.9);
    EXPECT_FALSE(harness->GetEngine().QuitRequested());
    harness->StepSeconds(0.2);
    EXPECT_TRUE(harness->GetEngine().QuitRequested());
}

TEST_F(LoginScene, AShortReplyGoesToTheNetworkManagersRetryQueue) {
    DRNetwokManager& network = DRNetwokManager::Instance();
    // MessageExcuter hands an account message to the manager set here, so this has to come before
    // the call.
    network.SetMessageMng(messages, nullptr, nullptr);
    // The status, the name and the first date of a whole signed-in reply, and no more.
    protocol::Login2Reply whole;
    whole.status = protocol::LoginDoneStatus::SignedIn;
    whole.account.name = "Nadia";
    whole.account.lastLogin = "2026-03-01 12:34:56";
    const wire::MessageWriter bytes = protocol::Encode(whole);
    wire::MessageWriter shortReply;
    // One status byte, then for each text a 4-byte length and two bytes per character: 14 for
    // "Nadia" and 42 for the 19-character date, 57 bytes in all.
    const std::size_t keep = 1 + (4 + 2 * 5) + (4 + 2 * 19);
    for (std::size_t at = 0; at < keep; ++at) shortReply.WriteByte(bytes.Bytes()[at]);
    const wire::Message message = wire::Message::Create(TagValue(Tags::Message::MM_Login2), shortReply);

    // False reports the failure to the caller; the message itself is kept for another try in the
    // queue of DRNetworkMono.
    EXPECT_FALSE(network.MessageExcuter(message, true));
    EXPECT_EQ(User::name, "Nadia") << "the fields before the gap are stored";
    EXPECT_TRUE(
        harness->Log().Contains(engine::LogLevel::Error, "Error occur while excuting msg with tag (4)"));
    ASSERT_EQ(retryQueue->msgHolderCount(), 1u);
    EXPECT_EQ(retryQueue->msgHolder.front().Tag(), 4);

    // Tried again about a second apart, it fails the same way each time and is dropped.
    harness->StepSeconds(7.0);
    EXPECT_EQ(retryQueue->msgHolderCount(), 0u);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Error, "msg (4) = couldn't be sent, deleted"));
}

TEST_F(LoginScene, RequestsGoThroughTheNetworkManager) {
    DRNetwokManager::Instance().SetMessageMng(messages, nullptr, nullptr);
    // No sender is set on the component, so the request takes its default way through the network
    // manager, whose log line is the evidence.
    messages->sLoginMsg1("Ali", 2, 0, 3);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Info, "Message sent, Tag = 3"));
}

TEST_F(LoginScene, TheResultsAreKeptForTheScene) {
    login->msgLogin1({1, 2, 3}, 500);
    EXPECT_EQ(login->salt, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(login->iteration, 500);
    login->msgLogin2({0, 1, 2, 3, 4, 5, 6, 7}, 2);
    EXPECT_EQ(login->loginCount, 2);
    EXPECT_EQ(login->loginGiftsQuan.size(), 8u);
    EXPECT_TRUE(harness->Log().Contains("Login successfully"));

    User::name = "Ali";
    User::password = "0AF9";
    // Besides the credentials, this clears the salt and iteration count that msgLogin1 stored
    // above, so nothing of the earlier exchange is left for the next login.
    login->msgResetPass3();
    EXPECT_TRUE(User::name.empty());
    EXPECT_TRUE(User::password.empty());
    EXPECT_TRUE(login->salt.empty());
    EXPECT_EQ(login->iteration, 0);
}

}  // namespace
