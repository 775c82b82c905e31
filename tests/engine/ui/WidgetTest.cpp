// Drop-down lists, animation players and images.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::uitest {
namespace {

// The layout makes overlap testable: the dropdown sits at 0.8 to 0.85 of the screen height and the
// button fills everything from 0 to 0.75, so a tap at height 0.1 reaches the button unless an open
// list covers it.
class DropdownTest : public UiScene {
protected:
    void SetUp() override {
        Build([&](SceneObject& canvas) {
            dropdown = &AddWidget<Dropdown>(canvas, "dd_Main", {0.1f, 0.8f}, {0.9f, 0.85f});
            dropdown->captionText =
                &AddBox(dropdown->Object(), "Label", {0.0f, 0.0f}, {1.0f, 1.0f}).AddComponent<Text>();
            below = &AddWidget<Button>(canvas, "Below", {0.0f, 0.0f}, {1.0f, 0.75f});
        });
        // The options go in before the subscription, so values records only what a test itself
        // causes.
        dropdown->AddOptions({"Main_Menu", "Game", "Icons"});
        dropdown->onValueChanged.Subscribe([this](int v) { values.push_back(v); });
        below->onClick.Subscribe([this] { ++belowClicks; });
    }

    Dropdown* dropdown = nullptr;
    Button* below = nullptr;
    // Holds the reported indices in order, so comparing the whole vector also catches an extra or
    // repeated notification.
    std::vector<int> values;
    int belowClicks = 0;
};

TEST_F(DropdownTest, ChoosingAnItemSetsTheValueAndCloses) {
    EXPECT_EQ(ui.ReadText("Ui/Canvas/dd_Main/Label").text, "Main_Menu");
    ASSERT_TRUE(ui.Click("Ui/Canvas/dd_Main"));
    ASSERT_TRUE(dropdown->IsExpanded());
    // Items are numbered from 0 like the values, so "Item 2" is the third option.
    EXPECT_EQ(ui.ReadText("Ui/Canvas/Dropdown List/Items/Item 2/Label").text, "Icons");
    // The items lie over the button below the list, which does not get the click.
    ASSERT_TRUE(ui.Click("Ui/Canvas/Dropdown List/Items/Item 2"));
    EXPECT_EQ(values, std::vector<int>{2});
    EXPECT_EQ(belowClicks, 0);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(ui.ReadText("Ui/Canvas/dd_Main/Label").text, "Icons");
    // The closed state shows at once, but the list object is looked up only after a frame has run.
    harness.Step(1);
    EXPECT_EQ(ui.Find("Ui/Canvas/Dropdown List"), nullptr);
}

TEST_F(DropdownTest, ClickingBesideTheItemsOnlyCloses) {
    ASSERT_TRUE(ui.Click("Ui/Canvas/dd_Main"));
    // This point lies inside the button and beside the items. The zero click count below shows
    // that the open list takes the tap, and the same tap counts once the list is closed.
    ui.Tap(ScreenPoint::Fraction(0.5f, 0.1f));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(belowClicks, 0);
    // Closed, the screen below works again.
    ui.Tap(ScreenPoint::Fraction(0.5f, 0.1f));
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(DropdownTest, ValuesClampAndClearingReturnsToTheFirstEntry) {
    // Three options allow 0 to 2, so 7 becomes 2 and -1 becomes 0. Both calls change the value, so
    // both are reported.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->Value(), 2);
    dropdown->SetValue(-1);
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(values, (std::vector<int>{2, 0}));
    // Moves off 0 first, so that clearing has something to reset. The count staying at 2 shows
    // that neither this call nor the clearing notifies.
    dropdown->SetValueWithoutNotify(1);
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(ui.ReadText("Ui/Canvas/dd_Main/Label").text, "");
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(DropdownTest, RowsWearTheListsColoursAndPlaceTheirTextsAsTheCaption) {
    dropdown->itemColor = Color(0.1f, 0.2f, 0.3f, 1.0f);
    dropdown->chosenItemColor = Color(0.9f, 0.5f, 0.1f, 1.0f);
    dropdown->itemTextColor = Color(1.0f, 1.0f, 0.0f, 1.0f);
    RectTransform* caption = dropdown->captionText->Object().GetComponent<RectTransform>();
    // The caption's anchors are the pattern for the row labels, so they change before the list
    // opens.
    caption->Stretch({0.1f, 0.0f}, {0.8f, 1.0f});
    dropdown->SetValue(1);
    ASSERT_TRUE(ui.Click("Ui/Canvas/dd_Main"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::string item = "Ui/Canvas/Dropdown List/Items/Item " + std::to_string(i);
        EXPECT_EQ(ui.Find(item)->GetComponent<Image>()->color,
                  i == 1 ? dropdown->chosenItemColor : dropdown->itemColor);
        SceneObject* label = ui.Find(item + "/Label");
        EXPECT_EQ(label->GetComponent<Text>()->color, dropdown->itemTextColor);
        Rect row;
        Rect text;
        ASSERT_TRUE(RectTransform::ScreenRectOf(*ui.Find(item), row));
        ASSERT_TRUE(RectTransform::ScreenRectOf(*label, text));
        // Anchors 0.1 to 0.8 put the label a tenth of the row in and make it 0.8 - 0.1 = 0.7 of
        // the row wide.
        EXPECT_NEAR(text.x, row.x + 0.1f * row.width, 0.01f);
        EXPECT_NEAR(text.width, 0.7f * row.width, 0.01f);
    }
}

TEST_F(DropdownTest, DestroyingAnOpenDropdownTakesItsListAlong) {
    ASSERT_TRUE(ui.Click("Ui/Canvas/dd_Main"));
    // The list hangs under the canvas beside the dropdown, not below it, so it does not go merely
    // as a child of the destroyed object. The tap at the end shows that nothing is left covering
    // the button.
    Destroy(dropdown->Object());
    harness.Step(2);
    EXPECT_EQ(ui.Find("Ui/Canvas/Dropdown List"), nullptr);
    ui.Tap(ScreenPoint::Fraction(0.5f, 0.1f));
    EXPECT_EQ(belowClicks, 1);
}

// Each test builds its own scene, because the clips differ.
class AnimationPlayerTest : public UiScene {};

TEST_F(AnimationPlayerTest, SpeedScalesTheFirstClipToAGivenDuration) {
    AnimationPlayer* player = nullptr;
    Build([&](SceneObject& canvas) {
        player = &canvas.CreateChild("Reward").AddComponent<AnimationPlayer>();
        player->clips.push_back({"Reward", 4.0f, false});
    });
    std::vector<std::string> ended;
    player->onClipEnded.Subscribe([&](const std::string& name) { ended.push_back(name); });
    // Played in 2.5 seconds whatever the clip's length.
    player->speed = player->FirstClipLength() / 2.5f;
    player->PlayFromStart();
    harness.StepSeconds(2.4, 0.1);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(ended.empty());
    harness.StepSeconds(0.2, 0.1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(ended, std::vector<std::string>{"Reward"});
    EXPECT_FLOAT_EQ(player->NormalizedTime(), 1.0f);
    // Running on past the end must not report the clip a second time.
    harness.StepSeconds(1.0, 0.1);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(AnimationPlayerTest, GameTimeDrivesItAndDisablingPauses) {
    AnimationPlayer* player = nullptr;
    Build([&](SceneObject& canvas) {
        player = &canvas.CreateChild("Timer").AddComponent<AnimationPlayer>();
        player->clips.push_back({"Clock", 1.0f, true});
        player->clips.push_back({"Fast", 0.5f, false});
    });
    // Shown with the scene: the first clip plays from the start.
    harness.Step(1);
    EXPECT_TRUE(player->IsPlaying());
    ASSERT_NE(player->CurrentClip(), nullptr);
    EXPECT_EQ(player->CurrentClip()->name, "Clock");
    // Restarting drops the time played by the step above, so 1.25 seconds on the looping
    // one-second clip leave 0.25.
    player->PlayFromStart();
    harness.StepSeconds(1.25, 0.25);
    EXPECT_NEAR(player->ClipTime(), 0.25f, 1e-4f);  // looped
    harness.Time().SetTimeScale(0.0f);
    harness.StepSeconds(1.0, 0.25);
    harness.Time().SetTimeScale(1.0f);
    player->SetEnabled(false);
    harness.StepSeconds(1.0, 0.25);
    EXPECT_NEAR(player->ClipTime(), 0.25f, 1e-4f);  // frozen at time scale 0, paused while disabled
    // An unknown name is refused through the return value. A known one is accepted even while the
    // player is disabled, and its time starts at 0 instead of keeping the old clip's.
    EXPECT_FALSE(player->Play("Missing"));
    EXPECT_TRUE(player->Play("Fast"));
    EXPECT_FLOAT_EQ(player->ClipTime(), 0.0f);
}

TEST(Image, FillAmountStaysInsideZeroToOne) {
    Image image;
    // Each pair is input and expected result. NaN has its own case because all ordered comparisons
    // with it are false, so a plain clamp can let it through.
    const float cases[][2] = {
        {0.4f, 0.4f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        image.SetFillAmount(c[0]);
        EXPECT_FLOAT_EQ(image.FillAmount(), c[1]) << c[0];
    }
}

}  // namespace
}  // namespace engine::uitest
