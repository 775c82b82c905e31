/*
 * Follows the game from scene to scene and checks what stays alive on the way. A change through
 * ScenesManager records the target's tag, goes to the loading scene, shows a panel there for a
 * fixed time and then loads the target, while the start scene goes to the login scene directly.
 * The tests ask for a scene and step frames until the active one changes. The managers are created
 * in the start scene and persist, so loading it again must not leave a second set. Tests that need
 * a special scene register it under an existing name before it is loaded.
 */
#include <algorithm>

#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/net/DRClientComponent.h"
#include "game/net/DRNPing.h"
#include "game/net/DRNetworkMono.h"
#include "game/shell/AdsCtrl.h"
#include "game/shell/AudioMng.h"
#include "game/shell/CtrlLoadingScMng.h"
#include "game/shell/KeepAcrossScenes.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/StaticManagersControllers.h"
#include "platform/headless/HeadlessUiDriver.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using Tags = ScenesManager::SceneTags;

class SceneFlow : public ShellFixture {};

TEST_F(SceneFlow, StartSceneHandsOverToTheLoginSceneAfterTwoSeconds) {
    Start();
    // Stops just short of the two seconds. The 0.2 seconds and two frames below carry the time
    // past them and leave room for the load itself.
    H().StepSeconds(1.9);
    EXPECT_EQ(ActiveScene(), "StartScene");
    H().StepSeconds(0.2);
    H().Step(2);
    EXPECT_EQ(ActiveScene(), "LoginScene") << "loaded directly, not through the loading scene";
}

TEST_F(SceneFlow, PersistentManagersWakeOnceAndSurviveSceneChanges) {
    Start();
    engine::SceneObject* managers = E().FindObject("PersistentManagers");
    ASSERT_NE(managers, nullptr);
    EXPECT_TRUE(managers->IsPersistent());
    // The managers' children have to be switched on by now, as a hidden child would mean a manager
    // that did not wake.
    for (engine::SceneObject* child : managers->Children().Snapshot()) {
        EXPECT_TRUE(child->ActiveSelf()) << child->name;
    }
    EXPECT_EQ(StaticManagersControllers::imStaticManagersControllersObject,
              managers->GetComponent<StaticManagersControllers>());
    ASSERT_TRUE(H().LoadSceneNow("MainRoomScene"));
    // The casts to the common base let four different component types share one list.
    for (auto* found : {static_cast<engine::Component*>(E().FindComponentOfType<ScenesManager>()),
                        static_cast<engine::Component*>(E().FindComponentOfType<NotificationMng>()),
                        static_cast<engine::Component*>(E().FindComponentOfType<AudioMng>()),
                        static_cast<engine::Component*>(E().FindComponentOfType<AdsCtrl>())}) {
        EXPECT_NE(found, nullptr) << "every manager is found from another scene";
    }
}

TEST_F(SceneFlow, LoadingTheStartSceneAgainLeavesOneSetOfManagers) {
    Start();
    // Remembers the first set of managers and the registered client, so that the checks after the
    // reload can tell the originals from copies that took their place.
    auto* first = StaticManagersControllers::imStaticManagersControllersObject;
    auto* client = Find<DRClientComponent>().Client();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(DRNetwokManager::Instance().DRClient, client);
    const size_t players = H().Platform().FakeAudio().PlayerCount();
    ASSERT_TRUE(H().LoadSceneNow("MainRoomScene"));
    // The start scene brings its own set of managers again. The new set has to give way to the
    // persistent one, not replace it.
    ASSERT_TRUE(H().LoadSceneNow("StartScene"));
    // One frame passes before the counting, by the end of which the surplus set must be gone.
    H().Step();
    EXPECT_EQ(StaticManagersControllers::imStaticManagersControllersObject, first);
    EXPECT_EQ(E().FindComponentsOfType<StaticManagersControllers>(true).size(), 1u);
    EXPECT_EQ(E().FindComponentsOfType<ScenesManager>(true).size(), 1u);
    EXPECT_EQ(E().FindComponentsOfType<NotificationMng>(true).size(), 1u);
    EXPECT_EQ(E().FindComponentsOfType<AudioMng>(true).size(), 1u);
    EXPECT_EQ(E().FindComponentsOfType<DRClientComponent>(true).size(), 1u);
    EXPECT_EQ(E().FindComponentsOfType<DRNPing>(true).size(), 1u);
    EXPECT_EQ(E().FindComponentsOfType<DRNetworkMono>(true).size(), 1u);
    EXPECT_EQ(DRNetwokManager::Instance().DRClient, client) << "one registration with the network manager";
    // The registry must still lead to the surviving manager and not to the discarded copy.
    EXPECT_EQ(engine::Registry::Instance().Find<NotificationMng>().Get(), &Find<NotificationMng>());
    EXPECT_EQ(H().Platform().FakeAudio().PlayerCount(), players) << "the copy's sound player never started";
    // Still one play since start-up, so the music was not started again by the reload.
    EXPECT_EQ(H().Platform().FakeAudio().PlayCount("Background"), 1u);
    // The start scene moves on to the login scene as at process start.
    H().StepSeconds(2.1);
    H().Step(2);
    EXPECT_EQ(ActiveScene(), "LoginScene");
}

TEST_F(SceneFlow, ChangingByNameShowsTheLoadingSceneForAtLeastFiveAndAHalfSeconds) {
    Start();
    Find<ScenesManager>().ChangeScene("SquareBoard_25");
    // The target is recorded as soon as the change is asked for, while the loading scene is still
    // to come.
    EXPECT_EQ(ScenesManager::next_Current_SceneTag, static_cast<std::uint8_t>(Tags::SquareBoard_25));
    ASSERT_TRUE(H().RunUntil([&] { return ActiveScene() == "LoadingScene"; }, 5));
    // Measured from the arrival in the loading scene, so the time taken to get there does not
    // count.
    const double arrived = H().Time().GameTime();
    ASSERT_TRUE(H().RunUntil([&] { return ActiveScene() != "LoadingScene"; }, 1000));
    EXPECT_EQ(ActiveScene(), "SquareBoard_25");
    EXPECT_GE(H().Time().GameTime() - arrived, CtrlLoadingScMng::kPanelSeconds);
    // The extra 0.2 seconds cover the frames between the end of the panel and the load of the
    // target.
    EXPECT_LT(H().Time().GameTime() - arrived, CtrlLoadingScMng::kPanelSeconds + 0.2);
}

TEST_F(SceneFlow, LoadingSceneShowsOnePanelAndTheIndicatorThenHidesThem) {
    Start();
    H().Platform().FakeAds().SetBannerLoads(true);
    Find<ScenesManager>().ChangeScene(Tags::MainRoomScene);
    ASSERT_TRUE(H().RunUntil([&] { return ActiveScene() == "LoadingScene"; }, 5));
    H().Step(2);
    auto& notifications = Find<NotificationMng>();
    EXPECT_TRUE(notifications.waitingPanel->ActiveSelf());
    EXPECT_TRUE(notifications.WaitingAnim->ActiveSelf());
    EXPECT_TRUE(notifications.WaitingTxt->ActiveSelf());
    // Counted through the hierarchy: the shown panel is destroyed after its time.
    auto countPanels = [&](bool shownOnly) {
        int count = 0;
        for (const char* list : {"Canvas/Panels/High", "Canvas/Panels/Mod", "Canvas/Panels/Low"}) {
            for (engine::SceneObject* panel : E().FindObject(list)->Children().Snapshot()) {
                // With shownOnly false the first half is true and each panel counts; otherwise
                // only the active ones do.
                count += !shownOnly || panel->ActiveSelf() ? 1 : 0;
            }
        }
        return count;
    };
    auto countShown = [&] { return countPanels(true); };
    // Taken while the panel is still shown, as the base for the check that exactly one panel has
    // been destroyed.
    const int panels = countPanels(false);
    // One panel over all three lists together, not one from each.
    EXPECT_EQ(countShown(), 1);
    EXPECT_EQ(H().Platform().FakeAds().CountRequests("ShowBanner"), 1u);
    // The ads controller hides the banner it loaded at start; the loading scene hides it once more.
    const size_t hiddenBefore = H().Platform().FakeAds().CountRequests("HideBanner");

    H().StepSeconds(CtrlLoadingScMng::kPanelSeconds);
    H().Step();
    ASSERT_EQ(ActiveScene(), "LoadingScene") << "two frames pass before the next scene loads";
    EXPECT_FALSE(notifications.waitingPanel->ActiveSelf());
    EXPECT_FALSE(notifications.WaitingAnim->ActiveSelf());
    EXPECT_EQ(countShown(), 0);
    EXPECT_EQ(countPanels(false), panels - 1) << "the shown panel is destroyed";
    ASSERT_TRUE(H().RunUntil([&] { return ActiveScene() == "MainRoomScene"; }, 10));
    // Exactly one more hide than before, which is the one the loading scene asks for as it ends.
    EXPECT_EQ(H().Platform().FakeAds().CountRequests("HideBanner"), hiddenBefore + 1);
}

TEST_F(SceneFlow, LoadingPanelsFitTheScreenClearOfTheWaitingIndicator) {
    Start();
    Find<ScenesManager>().ChangeScene(Tags::MainRoomScene);
    ASSERT_TRUE(H().RunUntil([&] { return ActiveScene() == "LoadingScene"; }, 5));
    auto rectOf = [](const engine::SceneObject& object) {
        engine::Rect rect;
        // Not fatal, because a lambda that returns a value cannot use the ASSERT macros. On
        // failure the path names the object.
        EXPECT_TRUE(engine::RectTransform::ScreenRectOf(object, rect)) << object.Path();
        return rect;
    };
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        // Strict comparisons, so rectangles that only share an edge do not overlap: with one from
        // 0 to 100 and the other from 100 to 200, 100 < 100 is false.
        return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
    };
    const engine::Rect screen{0, 0, 720, 1280};
    auto& notifications = Find<NotificationMng>();
    for (const char* list : {"Canvas/Panels/High", "Canvas/Panels/Mod", "Canvas/Panels/Low"}) {
        // Measures the hidden panels as well, because the scene shows one of them by chance and
        // each has to fit.
        for (engine::SceneObject* panel : E().FindObject(list)->Children().Snapshot()) {
            const engine::Rect rect = rectOf(*panel);
            // The two opposite corners are enough for upright rectangles: if both lie on the
            // screen, so does the rest.
            EXPECT_TRUE(screen.Contains(rect.Min()) && screen.Contains(rect.Max())) << panel->name;
            EXPECT_FALSE(overlap(rect, rectOf(*notifications.WaitingAnim))) << panel->name;
            EXPECT_FALSE(overlap(rect, rectOf(*notifications.WaitingTxt))) << panel->name;
        }
    }
}

TEST_F(SceneFlow, AnUnknownNameShowsTheErrorToastAndStays) {
    Start();
    H().Platform().FakeAudio().ClearRecords();
    // One digit away from the real SquareBoard_25, so a lookup that accepts near matches would be
    // caught.
    Find<ScenesManager>().ChangeScene("SquareBoard_26");
    H().Step(3);
    EXPECT_EQ(ActiveScene(), "StartScene");
    // A refused name must not touch the recorded target, which is still the login scene.
    EXPECT_EQ(ScenesManager::next_Current_SceneTag, static_cast<std::uint8_t>(Tags::LoginScene));
    EXPECT_TRUE(H().Log().Contains(
        engine::LogLevel::Error,
        "Error occur while trying to load next scene (SquareBoard_26), mostly not correct name..."));
    EXPECT_EQ(H().Platform().FakeAudio().PlayCount("Error"), 1u);
    auto& notifications = Find<NotificationMng>();
    EXPECT_TRUE(notifications.toastPnl->ActiveSelf());
    const std::string error = LanguagesManager::Instance().GetString("Error");
    ASSERT_FALSE(error.empty());
    engine::HeadlessUiDriver ui(H());
    // The toast joins the translated "Error" text and the extra text with the code.
    EXPECT_EQ(ui.ReadText("Persistent/PersistentManagers/NotificationMng/ToastPnl/ToastTxt").text,
              error + ": CS-0010");
    // The three frames stepped above already count towards the toast, so it is close to its end
    // here and past three seconds after the next two steps.
    H().StepSeconds(2.9);
    EXPECT_TRUE(notifications.toastPnl->ActiveSelf());
    H().StepSeconds(0.1);
    H().Step();
    EXPECT_FALSE(notifications.toastPnl->ActiveSelf()) << "the toast lasts three seconds";
}

TEST_F(SceneFlow, EveryTextOfTheStartAndLoadingScenesHasItsKey) {
    auto expectKeysExist = [&] {
        const auto texts = E().FindComponentsOfType<TMPTextSetter>(true);
        // Without this check a scene with no texts would pass the loop below unnoticed.
        ASSERT_FALSE(texts.empty());
        for (const TMPTextSetter* text : texts) {
            EXPECT_TRUE(LanguagesManager::Instance().IsKeyNameExist(text->keyName))
                << ActiveScene() << ": " << text->GetObjectAndParentsNames() << " " << text->keyName;
        }
    };
    Start();
    expectKeysExist();
    Find<ScenesManager>().ChangeScene(Tags::MainRoomScene);
    ASSERT_TRUE(H().RunUntil([&] { return ActiveScene() == "LoadingScene"; }, 5));
    // Gives the loading scene two frames to put its texts in place before they are read.
    H().Step(2);
    expectKeysExist();
    ASSERT_TRUE(H().RunUntil([&] { return ActiveScene() == "MainRoomScene"; }, 1000));
    // Searches the log of the whole run, so it also catches texts that complained and were
    // destroyed before a search could find them.
    for (const auto& line : H().Log().Lines()) {
        EXPECT_FALSE(line.level == engine::LogLevel::Error &&
                     line.text.find("TMPTextSetter") != std::string::npos)
            << line.text;
    }
}

TEST_F(SceneFlow, SceneNamesFollowTheTags) {
    // Samples from the first tag, 0, to the last, 17, each checked from number to name and back.
    const struct {
        int tag;
        const char* name;
    } cases[] = {{0, "StartScene"}, {2, "LoadingScene"}, {13, "SquareBoard_25"}, {17, "TriangleBoard_49"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScenesManager::GetSceneTagNameByIndex(static_cast<std::uint8_t>(c.tag)), c.name);
        EXPECT_EQ(ScenesManager::SceneName(static_cast<ScenesManager::SceneTags>(c.tag)), c.name);
        EXPECT_EQ(ScenesManager::FindSceneTag(c.name), static_cast<std::uint8_t>(c.tag));
    }
    // The lookup wants the exact name: a wrong number, other case, a tag written as text, an empty
    // string and a trailing space all give no tag.
    for (const char* wrong : {"SquareBoard_26", "squareboard_25", "13", "", "LoginScene "}) {
        EXPECT_FALSE(ScenesManager::FindSceneTag(wrong).has_value()) << wrong;
    }
    // Each tag name needs a registered scene, or a change to it would have nothing to load.
    for (std::string_view name : ScenesManager::SceneNames()) EXPECT_TRUE(E().HasScene(name)) << name;
}

TEST_F(SceneFlow, AnOutOfRangeTagLogsAndFallsBackToTheLoginScene) {
    // 18 is the first value past the last tag, 17, and 255 below is the largest a std::uint8_t can
    // hold.
    EXPECT_EQ(ScenesManager::GetSceneTagNameByIndex(18), "LoginScene");
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Error,
                                   "GetSceneTagNameByIndex: Couldn't find tag (18) SceneName"));
    EXPECT_EQ(ScenesManager::GetSceneTagNameByIndex(255), "LoginScene");
    EXPECT_EQ(ScenesManager::SceneName(static_cast<ScenesManager::SceneTags>(18)), "LoginScene");

    Start();
    // Unlike an unknown name, an unknown number does not stop the change. The game still passes
    // through the loading scene and ends in the login scene.
    Find<ScenesManager>().ChangeScene(static_cast<std::uint8_t>(40));
    ASSERT_TRUE(H().RunUntil([&] { return ActiveScene() == "LoadingScene"; }, 5));
    ASSERT_TRUE(H().RunUntil([&] { return ActiveScene() != "LoadingScene"; }, 1000));
    EXPECT_EQ(ActiveScene(), "LoginScene");
}

TEST_F(SceneFlow, PanelListsAreDrawnSixteenThirtyFiveFortyNine) {
    using List = CtrlLoadingScMng::PanelList;
    // Both edges of each range out of 100 draws: 0 to 15 is 16 draws for Low, 16 to 50 is 35 for
    // Mod, and 51 to 99 is 49 for High.
    const struct {
        int draw;
        List list;
    } cases[] = {{0, List::Low},  {15, List::Low},  {16, List::Mod},
                 {50, List::Mod}, {51, List::High}, {99, List::High}};
    for (const auto& c : cases) EXPECT_EQ(CtrlLoadingScMng::ListForDraw(c.draw), c.list) << c.draw;
}

TEST_F(SceneFlow, AnEmptyPanelListIsLoggedAndTheSceneStillMovesOn) {
    // A loading scene with only its controller and no panels. It is registered before the change,
    // so the flow meets it in place of the usual one.
    H().RegisterScene("LoadingScene", [](engine::Scene& scene) {
        scene.CreateObject("CtrlLoadingScMng").AddComponent<CtrlLoadingScMng>();
    });
    Start();
    Find<ScenesManager>().ChangeScene(Tags::Tutorial);
    // The missing panel costs only the display: the controller must still reach its target, or the
    // player would be stuck here.
    ASSERT_TRUE(H().RunUntil([&] { return ActiveScene() == "Tutorial"; }, 1000));
    EXPECT_TRUE(
        H().Log().Contains(engine::LogLevel::Error, "CtrlLoadingScMng: the loading panel list is empty"));
}

TEST_F(SceneFlow, KeepAcrossScenesKeepsItsObject) {
    // The scene holds nothing but the kept object, and Start() is not called, so the component has
    // to work without the managers.
    H().RegisterScene("Tutorial", [](engine::Scene& scene) {
        scene.CreateObject("Kept").AddComponent<KeepAcrossScenes>();
    });
    ASSERT_TRUE(H().LoadSceneNow("Tutorial"));
    // Loading a second scene would remove an ordinary object of the first, so finding it below
    // shows that the component kept it.
    ASSERT_TRUE(H().LoadSceneNow("Instruction"));
    engine::SceneObject* kept = E().FindObject("Kept");
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->IsPersistent());
}

}  // namespace
