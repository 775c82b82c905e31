#pragma once
// A headless engine with every game scene registered and the start scene loaded, so the persistent
// managers (the network ones among them) exist; the network manager, the player state and the
// language manager are reset around every test.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/scenes/GameScenes.h"
#include "app/scenes/PlaceholderScene.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "engine/services/SettingsStore.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/net/DRNPing.h"
#include "game/net/DRNetwokManager.h"
#include "game/net/DRNetworkMono.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/ScenesManager.h"
#include "game/state/User.h"
#include "platform/headless/HeadlessHarness.h"

class NetFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.1;

    void SetUp() override {
        DRNetwokManager::Instance().ResetForTests();
        User::ResetToInitialValues();
        LanguagesManager::ResetInstanceForTests();
        LanguagesManager::SetServices(&settings, &resources);
        ScenesManager::next_Current_SceneTag =
            static_cast<std::uint8_t>(ScenesManager::SceneTags::LoginScene);
        engine::HeadlessHarnessOptions options;
        options.services = {&settings, nullptr, &resources, &random};
        options.logToConsole = false;
        harness = std::make_unique<engine::HeadlessHarness>(options);
        RegisterGameScenes(E());
        // The lobby's place without the lobby: these tests register the message managers themselves.
        E().RegisterScene("MainRoomScene", BuildPlaceholderScene);
        ASSERT_TRUE(H().LoadSceneNow("StartScene"));
        H().Step();
        ASSERT_NE(Registered<NotificationMng>(), nullptr);
        ASSERT_NE(Registered<DRNPing>(), nullptr);
        ASSERT_NE(Registered<DRNetworkMono>(), nullptr);
        ASSERT_NE(Net().DRClient, nullptr);
    }

    void TearDown() override {
        harness.reset();
        DRNetwokManager::Instance().ResetForTests();
        LanguagesManager::ResetInstanceForTests();
        LanguagesManager::SetServices(nullptr, nullptr);
        User::ResetToInitialValues();
    }

    // A scene where no message manager is registered and lost connections are reported.
    void GoToLobbyScene() { ASSERT_TRUE(H().LoadSceneNow("MainRoomScene")); }

    template <typename T>
    T& AddToScene(const std::string& name) {
        return E().ActiveScene().CreateObject(name).AddComponent<T>();
    }

    // Frames of kFrame until `seconds` have passed.
    void Seconds(double seconds) { H().StepSeconds(seconds, kFrame); }

    // For work on network threads: steps frames without moving the clock until the condition holds
    // or a generous real-time deadline passes.
    bool PollUntil(const std::function<bool()>& condition,
                   std::chrono::seconds deadline = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + deadline;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            H().Step(1, 0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // What a connect attempt reported, written on the attempt's thread.
    struct ConnectOutcome {
        std::atomic<int> calls{0};
        std::optional<net::ConnectionError> error;
    };
    std::shared_ptr<ConnectOutcome> StartConnect(bool isIpv4, std::uint8_t connectionType,
                                                 std::uint16_t port) {
        auto outcome = std::make_shared<ConnectOutcome>();
        Net().Connect(isIpv4, connectionType, port,
                      [outcome](const std::optional<net::ConnectionError>& error) {
                          outcome->error = error;
                          outcome->calls.fetch_add(1);
                      });
        return outcome;
    }
    // Connects and waits for the attempt's end; true when connected.
    bool ConnectAndWait(std::uint8_t connectionType, std::uint16_t port) {
        const auto outcome = StartConnect(true, connectionType, port);
        return PollUntil([&] { return outcome->calls.load() > 0; }) && !outcome->error && Net().IsConnected();
    }

    engine::HeadlessHarness& H() { return *harness; }
    engine::Engine& E() { return harness->GetEngine(); }
    DRNetwokManager& Net() { return DRNetwokManager::Instance(); }
    // The live registered service of that type, else nullptr.
    template <typename T>
    static T* Registered() {
        return engine::Registry::Instance().Find<T>().Get();
    }
    DRNPing& Ping() { return *Registered<DRNPing>(); }
    DRNetworkMono& Retry() { return *Registered<DRNetworkMono>(); }
    NotificationMng& Notifications() { return *Registered<NotificationMng>(); }
    std::string ActiveScene() { return E().ActiveScene().Name(); }
    bool Logged(std::string_view text) { return H().Log().Contains(text); }
    bool Logged(engine::LogLevel level, std::string_view text) { return H().Log().Contains(level, text); }

    bool WaitingPanelShown() { return Notifications().waitingPanel->ActiveSelf(); }
    bool WaitingAnimShown() { return Notifications().WaitingAnim->ActiveSelf(); }
    std::string WaitingText() {
        return Notifications().WaitingTxt->GetComponent<TMPTextSetter>()->GetKeyName();
    }
    bool PopupShown() { return Notifications().popupPnl->ActiveSelf(); }

    engine::SettingsStore settings;
    engine::Resources resources{{PARCELORA_ASSETS_DIR}};
    engine::Random random{7};
    std::unique_ptr<engine::HeadlessHarness> harness;
};
