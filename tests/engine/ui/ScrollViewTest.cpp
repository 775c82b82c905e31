// Scroll views: drags and the wheel move the content inside its limits, masks clip presses, and a
// list inside a pager hands sideways drags to the pager.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::uitest {
namespace {

// A horizontal pager of two screen-wide pages; on the first page a vertical list of ten buttons
// (150 high, 10 apart) in a viewport 1024 high.
class ScrollViewTest : public UiScene {
protected:
    void SetUp() override {
        Build([&](SceneObject& canvas) {
            pager = &AddWidget<ScrollView>(canvas, "Pager", {0.0f, 0.0f}, {1.0f, 1.0f});
            pager->Object().AddComponent<RectMask>();
            pager->horizontal = true;
            pager->vertical = false;
            // Anchored to twice the pager's width: 1440 pixels in a 720 wide view leaves 720 to
            // scroll. Page0 takes the left half, which is one screen.
            SceneObject& pages = AddBox(pager->Object(), "Pages", {0.0f, 0.0f}, {2.0f, 1.0f});
            pager->content = pages.GetComponent<RectTransform>();
            SceneObject& page = AddBox(pages, "Page0", {0.0f, 0.0f}, {0.5f, 1.0f});

            list = &page.CreateChild("List").AddComponent<ScrollView>();
            // The list spans x 72 to 648 and y 128 to 1152, which gives the 576 wide items and the
            // 1024 high viewport.
            list->Object().AddComponent<RectTransform>().Stretch({0.1f, 0.1f}, {0.9f, 0.9f});
            list->handDragsToAncestors = true;
            SceneObject& viewport = AddBox(list->Object(), "Viewport", {0.0f, 0.0f}, {1.0f, 1.0f});
            // Gives presses in the gaps between items something to hit inside the list.
            viewport.AddComponent<Image>();
            viewport.AddComponent<RectMask>();
            list->viewport = viewport.GetComponent<RectTransform>();
            SceneObject& content = viewport.CreateChild("Content");
            auto& contentRect = content.AddComponent<RectTransform>();
            // Both vertical anchors sit on the viewport's top edge, so the height comes from the
            // layout alone; with the pivot at the top, the content grows downwards.
            contentRect.Stretch({0.0f, 1.0f}, {1.0f, 1.0f});
            contentRect.pivot = {0.5f, 1.0f};
            auto& layout = content.AddComponent<ListLayout>();
            layout.spacing = 10.0f;
            // Ten items and nine gaps make 1590, so the list can scroll 1590 - 1024 = 566 pixels.
            layout.resizeToContent = true;
            list->content = &contentRect;
            for (int i = 0; i < 10; ++i) {
                SceneObject& item = content.CreateChild("Item" + std::to_string(i));
                item.AddComponent<RectTransform>().SetSizeDelta({576.0f, 150.0f});
                item.AddComponent<Image>();
                // The index is captured by value, so each button records its own number.
                item.AddComponent<Button>().onClick.Subscribe([this, i] { clicked.push_back(i); });
            }
            // Sizes the content at once; the step after the build then runs a frame on the
            // finished scene before the test sends input.
            layout.Rebuild();
        });
        harness.Step(1);
    }

    // Takes a path below Ui/Canvas. The object must exist, as the result of Find is dereferenced
    // unchecked.
    Rect RectOf(const std::string& path) {
        Rect rect;
        RectTransform::ScreenRectOf(*ui.Find("Ui/Canvas/" + path), rect);
        return rect;
    }

    ScrollView* pager = nullptr;
    ScrollView* list = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollViewTest, SidewaysDragsOnTheListMoveThePager) {
    ui.Drag(ScreenPoint::Fraction(0.6f, 0.5f), ScreenPoint::Fraction(0.2f, 0.5f), 4);
    // The finger moves 0.4 × 720 = 288 pixels left, out of the pager's 720. The list stays at 1,
    // which is its top; 0 is its bottom.
    EXPECT_NEAR(pager->HorizontalNormalizedPosition(), 0.4f, 1e-3f);
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1.0f);
    EXPECT_FALSE(list->RoutingToAncestors());  // cleared at the end of the drag
}

TEST_F(ScrollViewTest, UpwardDragsScrollTheListOnly) {
    // 0.2 × 1280 = 256 pixels upwards. The expected value uses the full distance, so nothing may
    // be lost to the start of the drag.
    ui.Drag(ScreenPoint::Fraction(0.5f, 0.3f), ScreenPoint::Fraction(0.5f, 0.5f), 4);
    // 256 pixels of the 566 the list can scroll.
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1.0f - 256.0f / 566.0f, 1e-3f);
    EXPECT_FLOAT_EQ(pager->HorizontalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollViewTest, WithoutHandingOnASidewaysDragMovesNothing) {
    // The list now keeps the drag to itself, so 288 pixels sideways must not reach the pager.
    list->handDragsToAncestors = false;
    ui.Drag(ScreenPoint::Fraction(0.6f, 0.5f), ScreenPoint::Fraction(0.2f, 0.52f), 4);
    EXPECT_FLOAT_EQ(pager->HorizontalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollViewTest, ContentStopsAtItsEnds) {
    // 0.8 × 1280 = 1024 pixels is well past the 566 available, so the position is held at 0 and
    // the content's lower edge rests on the viewport's.
    ui.Drag(ScreenPoint::Fraction(0.5f, 0.15f), ScreenPoint::Fraction(0.5f, 0.95f), 5);
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 0.0f);
    EXPECT_NEAR(RectOf("Pager/Pages/Page0/List/Viewport/Content").y,
                RectOf("Pager/Pages/Page0/List/Viewport").y, 1e-2f);
    ui.Drag(ScreenPoint::Fraction(0.5f, 0.85f), ScreenPoint::Fraction(0.5f, 0.05f), 5);
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1.0f);
    // The pager cannot scroll right of its first page.
    ui.Drag(ScreenPoint::Fraction(0.2f, 0.5f), ScreenPoint::Fraction(0.9f, 0.5f), 4);
    EXPECT_FLOAT_EQ(pager->HorizontalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollViewTest, ADragOverAButtonScrollsInsteadOfClicking) {
    // Starts on Item1's centre, 235 below the content's top (screen y 917), and ends at y 1152, so
    // the list moves up by about 235 pixels. Item3 is still in view afterwards, and its click must
    // be the first one recorded.
    ui.Drag(CentreOf(*ui.Find("Ui/Canvas/Pager/Pages/Page0/List/Viewport/Content/Item1")),
            ScreenPoint::Fraction(0.5f, 0.9f), 3);
    EXPECT_TRUE(clicked.empty());
    EXPECT_LT(list->VerticalNormalizedPosition(), 1.0f);
    ASSERT_TRUE(ui.Click("Ui/Canvas/Pager/Pages/Page0/List/Viewport/Content/Item3"));
    EXPECT_EQ(clicked, std::vector<int>{3});
}

TEST_F(ScrollViewTest, ItemsOutsideTheViewportTakeNoPresses) {
    // Item 6 spans 960..1110 below the content's top: its centre lies below the viewport's 1024.
    const std::string path = "Ui/Canvas/Pager/Pages/Page0/List/Viewport/Content/Item6";
    const UiResult result = ui.Click(path);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("is clipped by the mask of \"Ui/Canvas/Pager/Pages/Page0/List/Viewport\""),
              std::string::npos)
        << result.error;
    // A real tap at the same point shows that the routing agrees with the driver's refusal: the
    // centre is at y = 1152 - 1035 = 117, below the viewport's bottom at 128.
    ui.Tap(CentreOf(*ui.Find(path)));
    EXPECT_TRUE(clicked.empty());
    // At the bottom end the content is 566 higher, so the item's centre lies 1035 - 566 = 469
    // below the viewport's top and can be pressed.
    list->SetVerticalNormalizedPosition(0.0f);
    ASSERT_TRUE(ui.Click(path));
    EXPECT_EQ(clicked, std::vector<int>{6});
}

TEST_F(ScrollViewTest, TheWheelScrollsTheViewUnderTheMouse) {
    // The mouse has to be placed first, since its position picks the view that scrolls.
    harness.Input().InjectMouseMove(CentreOf(list->Object()).value);
    harness.Input().InjectScroll({0.0f, -2.0f});
    harness.Step(1);
    // Two units move 80 pixels, 40 each. Five units back would be 200, more than the 80 there are,
    // so the view stops at the top.
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1.0f - 80.0f / 566.0f, 1e-3f);
    harness.Input().InjectScroll({0.0f, 5.0f});
    harness.Step(1);
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollViewTest, ShrinkingContentIsPulledBackInside) {
    // Starting from the bottom matters: the content is shifted up by 566, an offset that no longer
    // fits once only 470 remains.
    list->SetVerticalNormalizedPosition(0.0f);
    for (int i = 3; i < 10; ++i)
        ui.Find("Ui/Canvas/Pager/Pages/Page0/List/Viewport/Content/Item" + std::to_string(i))
            ->SetActive(false);
    // Two frames leave time for the layout to shrink the content and for the scroll view to answer
    // the new size.
    harness.Step(2);
    // Three items (470 high) fit the viewport: the content sits at the top again.
    EXPECT_NEAR(RectOf("Pager/Pages/Page0/List/Viewport/Content").YMax(),
                RectOf("Pager/Pages/Page0/List/Viewport").YMax(), 1e-2f);
}

}  // namespace
}  // namespace engine::uitest
