// The headless UI driver clicks through the real input path and says why a click cannot happen.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::uitest {
namespace {

class HeadlessUiDriverTest : public UiScene {
protected:
    // On the 720 × 1280 screen the panel covers y 640 to 1280 and btnPlay x 72 to 648, y 704 to
    // 896, so the button's centre is at (360, 800).
    void SetUp() override {
        Build([&](SceneObject& canvas) {
            SceneObject& panel = AddBox(canvas, "Panel", {0.0f, 0.5f}, {1.0f, 1.0f});
            play = &AddWidget<Button>(panel, "btnPlay", {0.1f, 0.1f}, {0.9f, 0.4f});
            SceneObject& label = AddBox(play->Object(), "Label", {0.0f, 0.0f}, {1.0f, 1.0f});
            label.AddComponent<Text>().text = "Play";
            // As a later sibling of the panel the cover lies over it once shown. Its right edge is
            // at x = 360, level with the button's centre, and that is enough to cover the point a
            // click aims at.
            cover = &AddBox(canvas, "Cover", {0.0f, 0.5f}, {0.5f, 1.0f});
            cover->SetActive(false);
            cover->AddComponent<Image>();
        });
        play->onClick.Subscribe([this] { ++clicks; });
    }

    // Matches a fragment of the error, so a reason may sit inside a longer message. It does not
    // look at the click count; the tests check that themselves at the end.
    void ExpectRefused(const std::string& path, const std::string& reason) {
        const UiResult result = ui.Click(path);
        EXPECT_FALSE(result) << path;
        EXPECT_NE(result.error.find(reason), std::string::npos) << result.error;
    }

    Button* play = nullptr;
    SceneObject* cover = nullptr;
    int clicks = 0;
};

TEST_F(HeadlessUiDriverTest, ClicksTheElementOrItsLabel) {
    // Taking the difference leaves frames stepped before the click out of the count.
    const std::uint64_t before = harness.FramesStepped();
    ASSERT_TRUE(ui.Click("Ui/Canvas/Panel/btnPlay"));
    EXPECT_EQ(harness.FramesStepped() - before, 2u);  // press, then release
    ASSERT_TRUE(ui.Click("Ui/Canvas/Panel/btnPlay/Label"));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ui.ReadText("Ui/Canvas/Panel/btnPlay/Label").text, "Play");
}

TEST_F(HeadlessUiDriverTest, ReportsWhyAClickCannotHappen) {
    ExpectRefused("Lobby/Canvas/Panel/btnPlay", "no scene \"Lobby\"");
    ExpectRefused("Ui/Canvas/Panel/btnStop", "no object at \"Ui/Canvas/Panel/btnStop\"");

    // Each obstacle is undone before the next is set up, so one reason applies at a time. Here the
    // error must name the hidden parent, not the button that was asked for.
    ui.Find("Ui/Canvas/Panel")->SetActive(false);
    ExpectRefused("Ui/Canvas/Panel/btnPlay", "is hidden (\"Ui/Canvas/Panel\" is not shown)");
    ui.Find("Ui/Canvas/Panel")->SetActive(true);

    cover->SetActive(true);
    ExpectRefused("Ui/Canvas/Panel/btnPlay", "covered by \"Ui/Canvas/Cover\"");
    cover->SetActive(false);

    play->interactable = false;
    ExpectRefused("Ui/Canvas/Panel/btnPlay", "\"Ui/Canvas/Panel/btnPlay\" is not interactable");
    play->interactable = true;

    // Anchors 1.2 to 1.4 of the 720 wide panel put the button at x 864 to 1008, past the right
    // edge.
    play->Object().GetComponent<RectTransform>()->Stretch({1.2f, 0.0f}, {1.4f, 0.1f});
    ExpectRefused("Ui/Canvas/Panel/btnPlay", "off screen");

    EXPECT_EQ(clicks, 0);
    // The panel has neither a text nor an input field, so reading and typing fail as well.
    EXPECT_FALSE(ui.ReadText("Ui/Canvas/Panel").ok);
    EXPECT_FALSE(ui.Type("Ui/Canvas/Panel", "x").ok);
}

TEST_F(HeadlessUiDriverTest, PressesThatGoElsewhereOrNowhereAreReported) {
    SceneObject& panel = *ui.Find("Ui/Canvas/Panel");
    // The panel's centre is (360, 960), above the button's top at 896, and a bare rectangle is no
    // raycast target, so nothing is hit.
    ExpectRefused("Ui/Canvas/Panel", "no raycast target under the centre of \"Ui/Canvas/Panel\"");
    panel.AddComponent<Image>();
    ExpectRefused("Ui/Canvas/Panel", "nothing at \"Ui/Canvas/Panel\" takes presses");
    // A child button over the panel's centre takes the press: that is not a click on the panel.
    play->Object().GetComponent<RectTransform>()->Stretch({0.1f, 0.1f}, {0.9f, 0.9f});
    ExpectRefused("Ui/Canvas/Panel", "goes to \"Ui/Canvas/Panel/btnPlay\"");
    // Without raycast targets of its own the button is only painted on the panel.
    play->Object().GetComponent<Image>()->SetEnabled(false);
    // The label has to stop taking raycasts too, or it would catch the press on the button's
    // behalf.
    play->Object().Find("Label")->GetComponent<Text>()->raycastTarget = false;
    ExpectRefused("Ui/Canvas/Panel/btnPlay",
                  "has no raycast target at its centre (the press lands on \"Ui/Canvas/Panel\")");
    EXPECT_EQ(clicks, 0);
}

TEST_F(HeadlessUiDriverTest, TouchPointsAreFractionsOrPixels) {
    EXPECT_EQ(ui.ToPixels(ScreenPoint::Fraction(0.5f, 0.25f)), glm::vec2(360.0f, 320.0f));
    EXPECT_EQ(ui.ToPixels(ScreenPoint::Pixels(12.0f, 34.0f)), glm::vec2(12.0f, 34.0f));
    // This is pixel (360, 768), inside the button's 704 to 896.
    ui.Tap(ScreenPoint::Fraction(0.5f, 0.6f));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::uitest
