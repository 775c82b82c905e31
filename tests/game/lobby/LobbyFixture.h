/*
 * Drives the lobby for the tests and lets them look at what it did. A test stores settings and
 * User values first, then opens the lobby, which builds the engine through MakeEngine if there is
 * none yet, loads the start scene and then the lobby, and puts a recorder in place of the message
 * sender. After that the test presses buttons through Click or calls a controller directly, lets
 * frames pass, and reads the outcome from the recorded requests, the texts or the User values. The
 * accessors need a built engine, as they dereference the harness and the driver without a check.
 */
#pragma once
// The lobby scene on a headless engine, reached from the start scene (so the persistent managers
// exist) with the lobby's texts loaded. Requests are recorded instead of sent; process-wide state
// (the player, the language manager, the registry's lobby entries) is reset around every test.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "core/net/wire/Message.h"
#include "core/net/wire/MessageWriter.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/lobby/MRS_BoardShapeSizeCtrl.h"
#include "game/lobby/MRS_RoomCriteriaCtrl.h"
#include "game/lobby/MRS_RoomMainJoined.h"
#include "game/lobby/MRS_RoomSearchListJoin.h"
#include "game/lobby/MainRoomSceneMng.h"
#include "game/lobby/MessageMngRooms.h"
#include "game/match/CtrlPlayerGameEnd.h"
#include "game/match/FillBarCtrl.h"
#include "game/match/PlayerNameParCtrl.h"
#include "game/match/ProfileIconFrameLvCtrl.h"
#include "game/net/DRNetwokManager.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/ScenesManager.h"
#include "game/state/User.h"
#include "platform/headless/HeadlessHarness.h"
#include "platform/headless/HeadlessUiDriver.h"

// A request as the lobby would have sent it.
struct SentRequest {
    std::uint16_t tag = 0;
    wire::Message message;
};

class LobbyFixture : public ::testing::Test {
protected:
    // Simulated seconds per frame. StepSeconds(1.3, kFrame) is about 13 frames, so a timer can be
    // pinned down to roughly 0.1 s and no closer.
    static constexpr double kFrame = 0.1;
    static constexpr const char* kMain = "MainRoomScene/Canvas/pnlMain/";

    void SetUp() override { ResetProcessState(); }
    // The driver goes before the harness it was built on. Process state is reset last, when no
    // scene is left that could still write to it.
    void TearDown() override {
        ui.reset();
        harness.reset();
        ResetProcessState();
    }

    // These values are static and outlive a test, so leftovers would leak into the next one. The
    // language manager also has to give its services back, because it was handed pointers to
    // members of this fixture.
    static void ResetProcessState() {
        DRNetwokManager::Instance().ResetForTests();
        LanguagesManager::ResetInstanceForTests();
        LanguagesManager::SetServices(nullptr, nullptr);
        User::ResetToInitialValues();
        ScenesManager::next_Current_SceneTag =
            static_cast<std::uint8_t>(ScenesManager::SceneTags::LoginScene);
    }

    // Builds the engine; `language` 0 Arabic, 1 English.
    void MakeEngine(std::uint8_t language = 1) {
        LanguagesManager::SetServices(&settings, &resources);
        engine::HeadlessHarnessOptions options;
        // The engine and the language manager share the fixture's own objects, so a value a test
        // stores in settings is what the game reads, and reseeding random changes the game's
        // draws.
        options.services = {&settings, nullptr, &resources, &random};
        options.logToConsole = false;
        harness = std::make_unique<engine::HeadlessHarness>(options);
        RegisterGameScenes(E());
        ui = std::make_unique<engine::HeadlessUiDriver>(H());
        LanguagesManager::Instance().ChangeLanguage(language, false);
        // A failed ASSERT in a helper leaves the helper alone; the test body that called it still
        // goes on.
        ASSERT_TRUE(H().LoadSceneNow("StartScene"));
        H().Step(1, kFrame);
    }

    // Opens the lobby as the loading scene would, records requests, and runs its first frames.
    void OpenLobby(std::uint8_t language = 1) {
        // An engine that is already there is kept, and then the language passed here has no
        // effect.
        if (!harness) MakeEngine(language);
        ScenesManager::next_Current_SceneTag =
            static_cast<std::uint8_t>(ScenesManager::SceneTags::MainRoomScene);
        // The dictionary is chosen by the scene tag, so the tag is set first. Both come before the
        // load, so that the lobby starts with its texts in place.
        LanguagesManager::Instance().ChangeSceneStringDic(ScenesManager::next_Current_SceneTag);
        ASSERT_TRUE(H().LoadSceneNow("MainRoomScene"));
        // The sender can be replaced once the scene is loaded, as its component is looked up
        // there. It has to be in place before the frames below, in which the lobby already asks
        // for the online counters.
        Messages().sender = [this](wire::MessageWriter& writer, std::uint16_t tag, std::uint8_t) {
            sent.push_back({tag, wire::Message::Create(tag, writer)});
        };
        H().Step(3, kFrame);
    }

    // The lobby with the first-visit offer already made, as on every visit after the first.
    void OpenReturningLobby(std::uint8_t language = 1) {
        // Stored before the scene loads; without it the lobby would open with the offer popup on
        // top.
        settings.SetInt("Tutorial", 1);
        OpenLobby(language);
    }

    std::vector<std::uint16_t> SentTags() const {
        std::vector<std::uint16_t> tags;
        for (const SentRequest& request : sent) tags.push_back(request.tag);
        return tags;
    }
    std::size_t CountSent(std::uint16_t tag) const {
        std::size_t count = 0;
        for (const SentRequest& request : sent) count += request.tag == tag ? 1 : 0;
        return count;
    }
    // Searches from the newest request back and gives null when the tag was not sent. The pointer
    // leads into the vector, so a further request or a clear can invalidate it.
    const SentRequest* LastSent(std::uint16_t tag) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if (it->tag == tag) return &*it;
        }
        return nullptr;
    }

    // What the notification service shows.
    std::string ToastKey() { return Notifications().toastTxt->GetKeyName(); }
    // ToastKey reads the key whether or not the toast is up, so a test that cares about visibility
    // asks this as well.
    bool ToastShown() { return Notifications().toastPnl->ActiveSelf(); }
    bool PopupShown() { return Notifications().popupPnl->ActiveSelf(); }
    std::string PopupKey() { return Notifications().popup_txtMsg->GetKeyName(); }
    std::string PopupText() { return TextOf(*Notifications().popup_txtMsg); }
    std::string PopupLeftKey() { return Notifications().popup_txtBtn1->GetKeyName(); }
    std::string PopupLeftText() { return TextOf(*Notifications().popup_txtBtn1); }
    bool PopupRightShown() { return Notifications().popup_btn2->Object().ActiveSelf(); }
    void ClosePopup() { Notifications().Popup_Btnclicked(); }
    bool WaitingShown() { return Notifications().waitingPanel->ActiveSelf(); }
    int ErrorSounds() { return H().Platform().FakeAudio().PlayCount("Error"); }

    // The setter's object has to carry an engine::Text too, since the result is dereferenced
    // directly.
    static std::string TextOf(const TMPTextSetter& setter) {
        return setter.Object().GetComponent<engine::Text>()->text;
    }
    static std::string TextOf(engine::SceneObject& object) {
        return object.GetComponent<engine::Text>()->text;
    }

    // Presses an object of the scene through the input, as a finger would.
    void Click(const std::string& path) {
        const auto result = Ui().Click(path);
        ASSERT_TRUE(result.ok) << path << ": " << result.error;
        // One frame after the press lets what it started take effect before the test looks.
        H().Step(1, kFrame);
    }

    engine::HeadlessHarness& H() { return *harness; }
    engine::Engine& E() { return harness->GetEngine(); }
    engine::HeadlessUiDriver& Ui() { return *ui; }
    template <typename T>
    T& Find() {
        // Looked up afresh on each call, so no stale component is handed out after a scene change.
        // A missing one throws, which GoogleTest reports as a failed test.
        T* found = E().FindComponentOfType<T>(true);
        if (found == nullptr) throw std::runtime_error("component missing");
        return *found;
    }
    MainRoomSceneMng& Lobby() { return Find<MainRoomSceneMng>(); }
    MessageMngRooms& Messages() { return Find<MessageMngRooms>(); }
    MRS_RoomCriteriaCtrl& Criteria() { return Find<MRS_RoomCriteriaCtrl>(); }
    MRS_BoardShapeSizeCtrl& Chooser() { return Find<MRS_BoardShapeSizeCtrl>(); }
    MRS_RoomMainJoined& Joined() { return Find<MRS_RoomMainJoined>(); }
    MRS_RoomSearchListJoin& List() { return Find<MRS_RoomSearchListJoin>(); }
    NotificationMng& Notifications() { return Find<NotificationMng>(); }
    engine::SceneObject& Object(const std::string& path) {
        engine::SceneObject* object = Ui().Find(path);
        if (object == nullptr) throw std::runtime_error("no object " + path);
        return *object;
    }

    // Declared before the harness, which gets pointers to these objects: members are destroyed in
    // reverse order, so they outlive it.
    engine::SettingsStore settings;
    engine::Resources resources{{PARCELORA_ASSETS_DIR}};
    // The fixed seed gives the same draws in each run.
    engine::Random random{20261225};
    std::unique_ptr<engine::HeadlessHarness> harness;
    std::unique_ptr<engine::HeadlessUiDriver> ui;
    std::vector<SentRequest> sent;
};
