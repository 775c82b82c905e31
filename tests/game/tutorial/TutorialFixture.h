#pragma once
// The tutorial scene on a headless engine, reached from the start scene (so the persistent managers
// exist) with the tutorial's texts loaded. Requests the lobby copy would send are recorded, and the
// log is kept, so a test can check that nothing went to the server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/i18n/LanguagesManager.h"
#include "game/lobby/MessageMngRooms.h"
#include "game/net/DRNetwokManager.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/ScenesManager.h"
#include "game/state/User.h"
#include "game/tutorial/CtrlTutorial.h"
#include "platform/headless/HeadlessHarness.h"
#include "platform/headless/HeadlessUiDriver.h"

class TutorialFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.05;
    static constexpr const char* kCanvas = "Tutorial/TutorialCanvas/";
    static constexpr const char* kTarget = "Tutorial/TutorialCanvas/TutorialRect_Holder/btnTutorialRect";
    static constexpr const char* kMenuContent =
        "Tutorial/TutorialCanvas/TM_Pnl/Box/Scroll View/Viewport/Content/";

    void SetUp() override { ResetProcessState(); }
    void TearDown() override {
        ui.reset();
        harness.reset();
        ResetProcessState();
    }

    static void ResetProcessState() {
        DRNetwokManager::Instance().ResetForTests();
        LanguagesManager::ResetInstanceForTests();
        LanguagesManager::SetServices(nullptr, nullptr);
        User::ResetToInitialValues();
        ScenesManager::next_Current_SceneTag =
            static_cast<std::uint8_t>(ScenesManager::SceneTags::LoginScene);
    }

    // Opens the tutorial as the loading scene would and runs it until its first step is on screen;
    // `language` 0 Arabic, 1 English.
    void OpenTutorial(std::uint8_t language = 1) {
        LanguagesManager::SetServices(&settings, &resources);
        engine::HeadlessHarnessOptions options;
        options.services = {&settings, nullptr, &resources, &random};
        options.logToConsole = false;
        harness = std::make_unique<engine::HeadlessHarness>(options);
        RegisterGameScenes(E());
        ui = std::make_unique<engine::HeadlessUiDriver>(H());
        LanguagesManager::Instance().ChangeLanguage(language, false);
        ASSERT_TRUE(H().LoadSceneNow("StartScene"));
        H().Step(1, kFrame);
        ScenesManager::next_Current_SceneTag = static_cast<std::uint8_t>(ScenesManager::SceneTags::Tutorial);
        LanguagesManager::Instance().ChangeSceneStringDic(ScenesManager::next_Current_SceneTag);
        ASSERT_TRUE(H().LoadSceneNow("Tutorial"));
        Find<MessageMngRooms>().sender = [this](wire::MessageWriter&, std::uint16_t tag, std::uint8_t) {
            sent.push_back(tag);
        };
        H().Step(4, kFrame);
    }

    // Nothing reached the network: no request of the lobby copy and no send of the network manager.
    void ExpectNothingSent() {
        EXPECT_TRUE(sent.empty()) << "first request tag " << (sent.empty() ? 0 : sent.front());
        EXPECT_FALSE(H().Log().Contains("Message sent"));
        EXPECT_FALSE(H().Log().Contains("no message client to send"));
    }

    CtrlTutorial& Tutorial() { return Find<CtrlTutorial>(); }
    const CtrlTutorial::Step& CurrentStep() {
        return CtrlTutorial::Script(Tutorial().curSubChapter)[Tutorial().curSubChapterStep - 1u];
    }

    // The target rectangle as the screen shows it, in pixels.
    engine::Rect TargetRect() {
        return Tutorial().btnTutorialRect->Object().GetComponent<engine::RectTransform>()->ScreenRect();
    }

    // A tap on a point of the screen away from the target and from the tutorial's bottom bar.
    void TapAwayFromTarget() {
        const engine::Rect target = TargetRect();
        const glm::vec2 screen = ui->ToPixels(engine::ScreenPoint::Fraction(1, 1));
        for (const glm::vec2 point :
             {glm::vec2(0.5f, 0.5f), glm::vec2(0.03f, 0.97f), glm::vec2(0.97f, 0.1f), glm::vec2(0.03f, 0.1f),
              glm::vec2(0.97f, 0.97f), glm::vec2(0.5f, 0.1f)}) {
            const glm::vec2 pixel = point * screen;
            const bool inside = pixel.x >= target.x && pixel.x <= target.x + target.width &&
                                pixel.y >= target.y && pixel.y <= target.y + target.height;
            if (inside) continue;
            ui->Tap(engine::ScreenPoint::Fraction(point.x, point.y));
            H().Step(1, kFrame);
            return;
        }
        ADD_FAILURE() << "no point away from the target";
    }

    void ClickTarget() {
        const auto result = ui->Click(kTarget);
        ASSERT_TRUE(result.ok) << result.error;
        H().Step(1, kFrame);
    }

    void Click(const std::string& path) {
        const auto result = ui->Click(path);
        ASSERT_TRUE(result.ok) << path << ": " << result.error;
        H().Step(1, kFrame);
    }

    // Lets a running simulator end.
    void WaitWhileSimulating() {
        ASSERT_TRUE(H().RunUntil([this] { return !Tutorial().isTimerOn; }, 400, kFrame));
    }

    // Through the menu: the chapter's button, then the sub-chapter's.
    void ChooseInMenu(std::string_view chapter, std::string_view subChapter) {
        WaitWhileSimulating();
        if (!Tutorial().MenuShown()) Click(std::string(kCanvas) + "TutorialBar/TM_MenuBtn");
        ASSERT_TRUE(Tutorial().MenuShown());
        Click(std::string(kMenuContent) + std::string(chapter));
        Click(std::string(kMenuContent) + "TM_SubChapterBtns_Holder/" + std::string(subChapter));
    }

    engine::HeadlessHarness& H() { return *harness; }
    engine::Engine& E() { return harness->GetEngine(); }
    engine::HeadlessUiDriver& Ui() { return *ui; }
    template <typename T>
    T& Find() {
        T* found = E().FindComponentOfType<T>(true);
        if (found == nullptr) throw std::runtime_error("component missing");
        return *found;
    }
    engine::SceneObject& Object(const std::string& path) {
        engine::SceneObject* object = Ui().Find(path);
        if (object == nullptr) throw std::runtime_error("no object " + path);
        return *object;
    }

    engine::SettingsStore settings;
    engine::Resources resources{{PARCELORA_ASSETS_DIR}};
    engine::Random random{20261225};
    std::unique_ptr<engine::HeadlessHarness> harness;
    std::unique_ptr<engine::HeadlessUiDriver> ui;
    std::vector<std::uint16_t> sent;
};
