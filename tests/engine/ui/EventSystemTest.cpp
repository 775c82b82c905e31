// Pointer routing: the topmost raycast target takes the press, clicks need press and release on the
// same element, the selection follows presses and receives typed text.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::uitest {
namespace {

class EventSystemTest : public UiScene {
protected:
    // Two overlapping buttons in the middle of the screen: "Back" first, "Front" over it.
    void BuildOverlap() {
        Build([&](SceneObject& canvas) {
            back = &AddWidget<Button>(canvas, "Back", {0.2f, 0.4f}, {0.8f, 0.6f});
            front = &AddWidget<Button>(canvas, "Front", {0.3f, 0.45f}, {0.7f, 0.55f});
        });
        back->onClick.Subscribe([this] { ++backClicks; });
        front->onClick.Subscribe([this] { ++frontClicks; });
    }

    Button* back = nullptr;
    Button* front = nullptr;
    int backClicks = 0;
    int frontClicks = 0;
};

TEST_F(EventSystemTest, TheLaterSiblingOnTopTakesTheClick) {
    BuildOverlap();
    ui.Tap(CentreOf(front->Object()));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    // Beside the front button only the back one is there.
    ui.Tap(ScreenPoint::Fraction(0.25f, 0.5f));
    EXPECT_EQ(backClicks, 1);
    // Moving the back button after the front one puts it on top.
    back->Object().SetAsLastSibling();
    ui.Tap(CentreOf(front->Object()));
    EXPECT_EQ(backClicks, 2);
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(EventSystemTest, HiddenAndDisabledTargetsLetThePressThrough) {
    BuildOverlap();
    front->Object().SetActive(false);
    ui.Tap(CentreOf(front->Object()));
    EXPECT_EQ(backClicks, 1);

    front->Object().SetActive(true);
    front->Object().GetComponent<Image>()->SetEnabled(false);
    ui.Tap(CentreOf(front->Object()));
    EXPECT_EQ(backClicks, 2);

    front->Object().GetComponent<Image>()->SetEnabled(true);
    front->Object().GetComponent<Image>()->raycastTarget = false;
    ui.Tap(CentreOf(front->Object()));
    EXPECT_EQ(backClicks, 3);
    EXPECT_EQ(frontClicks, 0);
}

TEST_F(EventSystemTest, ANonInteractableButtonBlocksWithoutClicking) {
    BuildOverlap();
    front->interactable = false;
    ui.Tap(CentreOf(front->Object()));
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);
    EXPECT_EQ(Events().CurrentSelection(), nullptr);
    // A disabled button component no longer handles presses: its image only blocks.
    front->interactable = true;
    front->SetEnabled(false);
    ui.Tap(CentreOf(front->Object()));
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);
}

TEST_F(EventSystemTest, AClickNeedsPressAndReleaseOnTheSameElement) {
    BuildOverlap();
    // Press on the front button, release beside it on the back one: neither clicks.
    ui.TouchBegin(CentreOf(front->Object()));
    harness.Step(1);
    ui.TouchEnd(ScreenPoint::Fraction(0.25f, 0.5f));
    harness.Step(1);
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);
    // Wandering off and back before the release still clicks (no element here takes drags).
    ui.TouchBegin(CentreOf(front->Object()));
    harness.Step(1);
    ui.TouchMove(ScreenPoint::Fraction(0.25f, 0.5f));
    harness.Step(1);
    ui.TouchMove(CentreOf(front->Object()));
    harness.Step(1);
    ui.TouchEnd(CentreOf(front->Object()));
    harness.Step(1);
    EXPECT_EQ(frontClicks, 1);
    // A cancelled touch never clicks.
    ui.TouchBegin(CentreOf(front->Object()));
    harness.Step(1);
    harness.Input().InjectTouchCancel(HeadlessUiDriver::kFinger);
    harness.Step(1);
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(EventSystemTest, HigherCanvasesAreOnTop) {
    BuildOverlap();
    // A second canvas after the first in scene order, then moved below it by its sort order.
    SceneObject& root = harness.GetEngine().ActiveScene().CreateObject("Overlay");
    Canvas& canvas = root.AddComponent<Canvas>();
    Button* overlay = &AddWidget<Button>(root, "Cover", {0.0f, 0.0f}, {1.0f, 1.0f});
    int overlayClicks = 0;
    overlay->onClick.Subscribe([&] { ++overlayClicks; });
    ui.Tap(CentreOf(front->Object()));
    EXPECT_EQ(overlayClicks, 1);
    canvas.sortOrder = -1;
    ui.Tap(CentreOf(front->Object()));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_TRUE(Events().IsOverUi(CentreOf(front->Object()).value));
}

TEST_F(EventSystemTest, TheSelectionIsTheElementLastPressed) {
    BuildOverlap();
    SceneObject* selectedAtClick = nullptr;
    front->onClick.Subscribe([&] { selectedAtClick = Events().CurrentSelection(); });
    ui.Tap(CentreOf(front->Object()));
    EXPECT_EQ(selectedAtClick, &front->Object());
    EXPECT_EQ(Events().CurrentSelection(), &front->Object());
    // A press on nothing clears it.
    ui.Tap(ScreenPoint::Fraction(0.5f, 0.1f));
    EXPECT_EQ(Events().CurrentSelection(), nullptr);
    EXPECT_FALSE(Events().IsPointerOverUi(HeadlessUiDriver::kFinger));
    // A destroyed selection is forgotten at once, and its memory is never touched again.
    ui.Tap(ScreenPoint::Fraction(0.25f, 0.5f));
    ASSERT_EQ(Events().CurrentSelectable(), back);
    Destroy(back->Object());
    EXPECT_EQ(Events().CurrentSelection(), nullptr);
    harness.Step(2);
    EXPECT_EQ(Events().CurrentSelectable(), nullptr);
}

TEST_F(EventSystemTest, DestroyingThePressedElementMidPressIsSafe) {
    BuildOverlap();
    ui.TouchBegin(CentreOf(front->Object()));
    harness.Step(1);
    Destroy(front->Object());
    harness.Step(1);
    ui.TouchEnd(CentreOf(back->Object()));
    harness.Step(1);
    EXPECT_EQ(backClicks, 0);
}

TEST_F(EventSystemTest, OneEventSystemPerEngineHandlingPressesInTheirFrame) {
    BuildOverlap();
    EXPECT_EQ(&EventSystem::Of(harness.GetEngine()), &Events());
    EXPECT_EQ(harness.GetEngine().FindComponentsOfType<EventSystem>(true).size(), 1u);
    {
        HeadlessHarness other(QuietOptions());
        EXPECT_EQ(EventSystem::Find(other.GetEngine()), nullptr);
        EXPECT_NE(&EventSystem::Of(other.GetEngine()), &Events());
    }
    // The press is routed at the input step of the frame the touch began in.
    SceneObject* selectedDuringFrame = nullptr;
    SceneObject& probe = harness.GetEngine().ActiveScene().CreateObject("Probe");
    struct Probe : Component {
        SceneObject** seen = nullptr;
        void OnFrame() override { *seen = EventSystem::Of(GetEngine()).CurrentSelection(); }
    };
    probe.AddComponent<Probe>().seen = &selectedDuringFrame;
    harness.Step(1);
    ui.TouchBegin(CentreOf(front->Object()));
    harness.Step(1);
    EXPECT_EQ(selectedDuringFrame, &front->Object());
    ui.TouchEnd(CentreOf(front->Object()));
    harness.Step(1);
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(EventSystemTest, PersistentCanvasesDrawOverTheSceneAtEqualOrder) {
    BuildOverlap();
    SceneObject& popups = harness.GetEngine().PersistentObjects().CreateObject("Popups");
    popups.AddComponent<Canvas>();
    Button& popup = AddWidget<Button>(popups, "Popup", {0.0f, 0.0f}, {1.0f, 1.0f});
    int popupClicks = 0;
    popup.onClick.Subscribe([&] { ++popupClicks; });
    ASSERT_TRUE(ui.Click("Persistent/Popups/Popup"));
    EXPECT_FALSE(ui.Click("Ui/Canvas/Front"));
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(frontClicks, 0);
    popups.SetActive(false);
    EXPECT_TRUE(ui.Click("Ui/Canvas/Front"));
}

class InputFieldTest : public UiScene {
protected:
    InputField& AddField(SceneObject& canvas, std::string objectName, glm::vec2 min, glm::vec2 max) {
        InputField& field = AddWidget<InputField>(canvas, objectName, min, max);
        SceneObject& label = AddBox(field.Object(), "Text", {0.0f, 0.0f}, {1.0f, 1.0f});
        field.textComponent = &label.AddComponent<Text>();
        SceneObject& hint = AddBox(field.Object(), "Placeholder", {0.0f, 0.0f}, {1.0f, 1.0f});
        field.placeholder = &hint.AddComponent<Text>();
        field.placeholder->text = "Name";
        return field;
    }

    void BuildForm() {
        Build([&](SceneObject& canvas) {
            name = &AddField(canvas, "infName", {0.1f, 0.7f}, {0.9f, 0.8f});
            pass = &AddField(canvas, "infPass", {0.1f, 0.5f}, {0.9f, 0.6f});
            ok = &AddWidget<Button>(canvas, "btnOk", {0.1f, 0.2f}, {0.9f, 0.3f});
        });
        name->onEndEdit.Subscribe([this](const std::string& text) { ended.push_back(text); });
    }

    // Hiding a focused field ends its edit, and the engine hides everything as it shuts down: the
    // listener must not outlive the vector it writes to.
    void TearDown() override {
        if (name != nullptr) name->onEndEdit.Clear();
    }

    InputField* name = nullptr;
    InputField* pass = nullptr;
    Button* ok = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypedTextReachesOnlyTheSelectedField) {
    BuildForm();
    std::vector<std::string> changes;
    name->onValueChanged.Subscribe([&](const std::string& text) { changes.push_back(text); });
    // Nothing selected: typing goes nowhere.
    harness.Input().InjectText("lost");
    harness.Step(1);
    EXPECT_EQ(name->GetText(), "");

    ASSERT_TRUE(ui.Type("Ui/Canvas/infName", "Sara"));
    EXPECT_EQ(name->GetText(), "Sara");
    EXPECT_EQ(pass->GetText(), "");
    EXPECT_EQ(changes, std::vector<std::string>{"Sara"});
    EXPECT_FALSE(name->placeholder->Object().ActiveSelf());
    EXPECT_EQ(ui.ReadText("Ui/Canvas/infName/Text").text, "Sara");

    // Pressing another element ends the edit; text typed afterwards does not arrive.
    ASSERT_TRUE(ui.Click("Ui/Canvas/btnOk"));
    EXPECT_EQ(ended, std::vector<std::string>{"Sara"});
    EXPECT_FALSE(name->IsFocused());
    harness.Input().InjectText("x");
    harness.Step(1);
    EXPECT_EQ(name->GetText(), "Sara");

    ASSERT_TRUE(ui.Type("Ui/Canvas/infPass", "1234", true));
    EXPECT_EQ(pass->GetText(), "1234");
    EXPECT_EQ(name->GetText(), "Sara");
}

TEST_F(InputFieldTest, EditingKeysAndEnter) {
    BuildForm();
    ASSERT_TRUE(ui.Type("Ui/Canvas/infName", "سارة"));
    harness.Input().InjectKey(Key::Backspace);
    harness.Step(1);
    // One Arabic letter (two bytes) goes, not one byte.
    EXPECT_EQ(name->GetText(), "سار");
    harness.Input().InjectKey(Key::Enter);
    harness.Step(1);
    EXPECT_EQ(ended, std::vector<std::string>{"سار"});
    // Enter ended the edit: typing needs another press, which focuses the still selected field.
    harness.Input().InjectText("x");
    harness.Step(1);
    EXPECT_EQ(name->GetText(), "سار");
    ASSERT_TRUE(ui.Type("Ui/Canvas/infName", "ة"));
    EXPECT_EQ(name->GetText(), "سارة");
}

TEST_F(InputFieldTest, ContentTypesAndTheCharacterLimit) {
    BuildForm();
    name->SetCharacterLimit(5);
    ASSERT_TRUE(ui.Type("Ui/Canvas/infName",
                        "ab\x01"
                        "cسdefg"));
    // The control character is dropped; the limit counts characters.
    EXPECT_EQ(name->GetText(), "abcسd");

    pass->SetContentType(InputContentType::Password);
    ASSERT_TRUE(ui.Type("Ui/Canvas/infPass", "s3cret"));
    EXPECT_EQ(pass->DisplayedText(), "******");
    EXPECT_EQ(ui.ReadText("Ui/Canvas/infPass/Text").text, "******");
    EXPECT_EQ(pass->GetText(), "s3cret");

    pass->SetTextWithoutNotify("");
    pass->SetContentType(InputContentType::Email);
    ASSERT_TRUE(ui.Type("Ui/Canvas/infPass", "a b@c@d.é"));
    EXPECT_EQ(pass->GetText(), "ab@cd.");

    // Text set in code obeys the limit and drops invalid bytes.
    name->SetText(
        "\xff"
        "123456789");
    EXPECT_EQ(name->GetText(), "12345");
}

TEST_F(InputFieldTest, ANonInteractableFieldTakesNoText) {
    BuildForm();
    name->interactable = false;
    const UiResult result = ui.Type("Ui/Canvas/infName", "x");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("not interactable"), std::string::npos) << result.error;
    EXPECT_EQ(name->GetText(), "");
}

}  // namespace
}  // namespace engine::uitest
