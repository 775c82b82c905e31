/*
 * Checks the three displays of the notification manager: the toast that hides after a time, the
 * popup with its buttons, and the waiting indicator. Each test begins in the started shell with
 * the sound records cleared, so play counts cover only what the test causes. Popup tests click by
 * path through the headless driver, so a hidden or covered button does not react. A popup closes
 * before its action runs, which is what lets an action open the next one.
 */
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/shell/NotificationMng.h"
#include "platform/headless/HeadlessUiDriver.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

class Notifications : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Start();
        notifications = &Find<NotificationMng>();
        H().Platform().FakeAudio().ClearRecords();
    }

    // Asks for visibility through the hierarchy, so an object that is switched on under a hidden
    // parent counts as hidden.
    bool Shown(const engine::SceneObject* object) const { return object->ActiveInHierarchy(); }

    // Belongs to the running scene, not to the fixture. SetUp() points it at the new manager for
    // each test.
    NotificationMng* notifications = nullptr;
};

TEST_F(Notifications, ASecondToastReplacesTheFirstAndGetsItsFullDuration) {
    notifications->Toast_Initiate(3.0f, "empty", "first", false);
    H().StepSeconds(0.5);
    notifications->Toast_Initiate(3.0f, "empty", "second", false);
    // The first toast would end at 3.0 seconds and the second, begun at 0.5, at 3.5. The check
    // here falls at 3.4, after the first timer would have fired, and the next one at 3.6.
    H().StepSeconds(2.9);
    EXPECT_TRUE(Shown(notifications->toastPnl)) << "the first toast's timer does not hide the second";
    H().StepSeconds(0.2);
    EXPECT_FALSE(Shown(notifications->toastPnl));
    EXPECT_EQ(H().Platform().FakeAudio().PlayCount("Error"), 0u)
        << "no sound for a toast that is not an error";
}

TEST_F(Notifications, AnErrorToastPlaysTheErrorSoundAndToastStopHidesAtOnce) {
    // The long duration makes sure that it is Toast_Stop() and not the timer that hides the toast.
    notifications->Toast_Initiate(30.0f, "Error", "##: X", true);
    EXPECT_EQ(H().Platform().FakeAudio().PlayCount("Error"), 1u);
    EXPECT_TRUE(Shown(notifications->toastPnl));
    notifications->Toast_Stop();
    EXPECT_FALSE(Shown(notifications->toastPnl));
    // The timer has to stop with the toast, or it would run on with nothing to hide.
    EXPECT_FALSE(notifications->toastTimer.IsRunning());
}

TEST_F(Notifications, TheToastTimerRunsInGameTime) {
    notifications->Toast_Initiate(2.0f, "empty", "paused", false);
    E().Time().SetTimeScale(0.0f);
    // Five seconds pass, well over the toast's two, but at time scale 0 none of them count towards
    // it.
    H().StepSeconds(5.0);
    EXPECT_TRUE(Shown(notifications->toastPnl)) << "frozen game time holds the toast";
    E().Time().SetTimeScale(1.0f);
    H().StepSeconds(2.1);
    EXPECT_FALSE(Shown(notifications->toastPnl));
}

TEST_F(Notifications, ToastsSurviveSceneChanges) {
    notifications->Toast_Initiate(5.0f, "empty", "kept", false);
    ASSERT_TRUE(H().LoadSceneNow("MainRoomScene"));
    EXPECT_TRUE(Shown(notifications->toastPnl));
}

TEST_F(Notifications, EachPopupButtonClosesThePopupFirstThenRunsItsAction) {
    engine::HeadlessUiDriver ui(H());
    std::vector<std::string> calls;
    const std::string box = "Persistent/PersistentManagers/NotificationMng/PopupPnl/Box/";
    struct Case {
        const char* button;
        const char* expected;
    };
    // An empty expectation stands for the close button, which must run neither action.
    for (const Case& c : {Case{"Btn1", "left"}, Case{"Btn2", "right"}, Case{"BtnExit", ""}}) {
        calls.clear();
        // Each action records whether the popup was still visible when it ran. Had the popup
        // closed after the action, the text would be "left while open" and the comparison would
        // fail.
        notifications->Popup_Initiate(
            true, "empty", true, "Yes",
            [&] { calls.push_back(Shown(notifications->popupPnl) ? "left while open" : "left"); }, true, "No",
            [&] { calls.push_back(Shown(notifications->popupPnl) ? "right while open" : "right"); });
        ASSERT_TRUE(Shown(notifications->popupPnl));
        // The second Click is evaluated only if the first one failed, to fetch its error text for
        // the message.
        ASSERT_TRUE(ui.Click(box + c.button)) << ui.Click(box + c.button).error;
        EXPECT_FALSE(Shown(notifications->popupPnl)) << c.button;
        if (*c.expected == '\0') {
            EXPECT_TRUE(calls.empty()) << "the close button only closes";
        } else {
            EXPECT_EQ(calls, std::vector<std::string>{c.expected}) << c.button;
        }
    }
}

TEST_F(Notifications, AnActionMayOpenTheNextPopupAndAReplacedPopupForgetsItsActions) {
    engine::HeadlessUiDriver ui(H());
    int firstCalls = 0;
    int secondCalls = 0;
    const std::string box = "Persistent/PersistentManagers/NotificationMng/PopupPnl/Box/";
    // The first action opens another popup from inside the click. That popup can stay visible only
    // because the old one was closed before the action ran; closing afterwards would hide the new
    // one.
    notifications->Popup_Initiate(
        false, "empty", true, "Yes",
        [&] {
            ++firstCalls;
            notifications->Popup_Initiate(
                false, "empty", true, "Yes", [&] { ++secondCalls; }, false, "No", nullptr);
        },
        false, "No", nullptr);
    // The two buttons switched off in the call are hidden, which leaves Btn1 as the only way on.
    EXPECT_FALSE(Shown(&notifications->popup_btnExit->Object()));
    EXPECT_FALSE(Shown(&notifications->popup_btn2->Object()));
    ASSERT_TRUE(ui.Click(box + "Btn1"));
    EXPECT_EQ(firstCalls, 1);
    EXPECT_TRUE(Shown(notifications->popupPnl)) << "the action's popup stays open";
    // The same button now carries the second popup's action, so this click raises secondCalls to 1
    // and leaves firstCalls at 1.
    ASSERT_TRUE(ui.Click(box + "Btn1"));
    EXPECT_EQ(firstCalls, 1) << "the replaced popup's action is gone";
    EXPECT_EQ(secondCalls, 1);
    EXPECT_TRUE(H().Log().Contains("Popup pnl been Initiated"));
}

TEST_F(Notifications, APopupWithoutButtonsClosesOnlyByCode) {
    engine::HeadlessUiDriver ui(H());
    notifications->Popup_Initiate(false, "empty", false, "Yes", nullptr, false, "No", nullptr);
    const std::string box = "Persistent/PersistentManagers/NotificationMng/PopupPnl/Box/";
    for (const char* button : {"BtnExit", "Btn1", "Btn2"}) EXPECT_FALSE(ui.CanClick(box + button)) << button;
    // A tap in the middle of the screen must not close the popup either, so without buttons it
    // waits for Popup_Btnclicked().
    ui.Tap(engine::ScreenPoint::Fraction(0.5f, 0.5f));
    EXPECT_TRUE(Shown(notifications->popupPnl));
    notifications->Popup_Btnclicked();
    EXPECT_FALSE(Shown(notifications->popupPnl));
}

TEST_F(Notifications, TheWaitingIndicatorSwitchesPanelAndAnimationIndependently) {
    // All four combinations, each with its own alpha, so the colour check cannot pass on a value
    // left by the row before.
    const struct {
        bool panel;
        bool animText;
        float alpha;
    } cases[] = {{true, true, 0.7f}, {true, false, 0.75f}, {false, true, 0.0f}, {false, false, 1.0f}};
    for (const auto& c : cases) {
        notifications->WaitingUI_SetActive(c.panel, c.animText, c.alpha, "");
        EXPECT_EQ(Shown(notifications->waitingPanel), c.panel);
        EXPECT_EQ(Shown(notifications->WaitingAnim), c.animText);
        EXPECT_EQ(Shown(notifications->WaitingTxt), c.animText);
        // The colour is set even when the panel is hidden, as the last two rows show.
        EXPECT_EQ(notifications->waitingPanel->GetComponent<engine::Image>()->color,
                  engine::Color(0, 0, 0, c.alpha));
        EXPECT_EQ(notifications->WaitingTxt->GetComponent<TMPTextSetter>()->GetKeyName(), "empty")
            << "a missing key shows \"empty\"";
    }
    // The text appears without the covering panel, and the driver reads the translated string, not
    // the key.
    notifications->WaitingUI_SetActive(false, true, 0.7f, "Connecting");
    engine::HeadlessUiDriver ui(H());
    EXPECT_EQ(ui.ReadText("Persistent/PersistentManagers/NotificationMng/WaitingTxt").text,
              LanguagesManager::Instance().GetString("Connecting"));
}

TEST_F(Notifications, OnlyTheCoveringPanelBlocksTheScene) {
    // A bare scene with one button in the middle of the screen, so that whether it can be clicked
    // depends on the waiting panel alone. It has to be registered before the load below.
    H().RegisterScene("MainRoomScene", [](engine::Scene& scene) {
        engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& button = canvas.CreateChild("Button");
        button.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {300, 300});
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>();
    });
    ASSERT_TRUE(H().LoadSceneNow("MainRoomScene"));
    engine::HeadlessUiDriver ui(H());
    const struct {
        bool panel;
        bool animText;
        bool sceneReachable;
    } cases[] = {{true, true, false}, {true, false, false}, {false, true, true}, {false, false, true}};
    for (const auto& c : cases) {
        // Alpha 0 makes the panel invisible, yet it still blocks the button. The animation and its
        // text on their own let clicks through.
        notifications->WaitingUI_SetActive(c.panel, c.animText, 0.0f, "Loading");
        EXPECT_EQ(static_cast<bool>(ui.CanClick("MainRoomScene/Canvas/Button")), c.sceneReachable)
            << c.panel << c.animText;
    }
}

}  // namespace
