// Sliders: values clamp into the range, grow along the direction, follow presses and drags.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::uitest {
namespace {

class SliderTest : public UiScene {
protected:
    void BuildSlider() {
        // The track spans x 72..648 on the reference screen.
        Build([&](SceneObject& canvas) {
            slider = &AddWidget<Slider>(canvas, "Slider", {0.1f, 0.45f}, {0.9f, 0.55f});
        });
        slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
    }

    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, RightToLeftIncreasesTowardTheLeft) {
    BuildSlider();
    slider->SetMinValue(0.3f);
    slider->SetMaxValue(2.0f);
    slider->SetDirection(SliderDirection::RightToLeft);
    // A press at the right end is the minimum, at the left end the maximum.
    ui.Tap(ScreenPoint::Fraction(0.9f, 0.5f));
    EXPECT_FLOAT_EQ(slider->Value(), 0.3f);
    ui.Tap(ScreenPoint::Fraction(0.1f, 0.5f));
    EXPECT_FLOAT_EQ(slider->Value(), 2.0f);
    // A drag leftward from the right end raises the value step by step.
    changes.clear();
    ui.Drag(ScreenPoint::Fraction(0.9f, 0.5f), ScreenPoint::Fraction(0.5f, 0.5f), 4);
    EXPECT_NEAR(slider->Value(), 1.15f, 1e-4f);
    ASSERT_GE(changes.size(), 3u);
    for (size_t i = 2; i < changes.size(); ++i) EXPECT_GT(changes[i], changes[i - 1]);
}

TEST_F(SliderTest, EveryDirectionMapsThePointer) {
    BuildSlider();
    struct Case {
        SliderDirection direction;
        ScreenPoint at;
        float expected;
    };
    // A square slider, so the vertical directions have room too: 0.25 of the way along each axis.
    slider->Object().GetComponent<RectTransform>()->Stretch({0.0f, 0.0f}, {1.0f, 1.0f});
    const Case cases[] = {
        {SliderDirection::LeftToRight, ScreenPoint::Fraction(0.25f, 0.5f), 2.5f},
        {SliderDirection::RightToLeft, ScreenPoint::Fraction(0.25f, 0.5f), 7.5f},
        {SliderDirection::BottomToTop, ScreenPoint::Fraction(0.5f, 0.25f), 2.5f},
        {SliderDirection::TopToBottom, ScreenPoint::Fraction(0.5f, 0.25f), 7.5f},
    };
    slider->SetMaxValue(10.0f);
    for (const Case& c : cases) {
        slider->SetDirection(c.direction);
        ui.Tap(c.at);
        EXPECT_NEAR(slider->Value(), c.expected, 1e-4f) << static_cast<int>(c.direction);
    }
}

TEST_F(SliderTest, SettingValuesClampsAndNotifiesOnlyOnChange) {
    BuildSlider();
    slider->SetMinValue(0.3f);
    slider->SetMaxValue(2.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.3f);  // the old value 0 rose to the new minimum
    changes.clear();
    slider->SetValue(5.0f);
    slider->SetValue(2.0f);  // already there
    slider->SetValueWithoutNotify(1.0f);
    EXPECT_EQ(changes, std::vector<float>{2.0f});
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(1.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 2.0f);
    // Removing every listener (as panels do before attaching theirs) silences it.
    slider->onValueChanged.Clear();
    slider->SetValue(1.0f);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(SliderTest, NonInteractableSlidersIgnoreThePointer) {
    BuildSlider();
    slider->SetValue(0.5f);
    slider->interactable = false;
    ui.Tap(ScreenPoint::Fraction(0.85f, 0.5f));
    ui.Drag(ScreenPoint::Fraction(0.5f, 0.5f), ScreenPoint::Fraction(0.85f, 0.5f), 3);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    Build([&](SceneObject& canvas) {
        slider = &AddWidget<Slider>(canvas, "Slider", {0.1f, 0.45f}, {0.9f, 0.55f});
        fill = AddBox(slider->Object(), "Fill", {0.0f, 0.0f}, {1.0f, 1.0f}).GetComponent<RectTransform>();
        handle = AddBox(slider->Object(), "Handle", {0.0f, 0.0f}, {1.0f, 1.0f}).GetComponent<RectTransform>();
    });
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetDirection(SliderDirection::RightToLeft);
    slider->SetValue(0.25f);
    EXPECT_EQ(fill->anchorMin, glm::vec2(0.75f, 0.0f));
    EXPECT_EQ(fill->anchorMax, glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(handle->anchorMin.x, 0.75f);
    EXPECT_EQ(handle->anchorMax.x, 0.75f);
}

}  // namespace
}  // namespace engine::uitest
