/*
 * Builds small object trees by hand under a fresh canvas and drives the interface helpers on them
 * directly, without loading the start scene. Page bars are rebuilt with different totals and
 * languages, a rotation helper is checked through the anchors it sets, and a colour helper through
 * the image it tints. Drag events are passed straight to a list, with recording components on its
 * ancestors showing what was handed on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/shell/PageNumberCtrl.h"
#include "game/shell/ScrollRecToParent.h"
#include "game/shell/UI_RotationFixer.h"
#include "game/shell/WaitingColorControl.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

class UiUtilities : public ShellFixture {
protected:
    // Adds another canvas to the active scene on each call, so a test calls it once and keeps the
    // reference.
    engine::SceneObject& Canvas() {
        engine::SceneObject& canvas = E().ActiveScene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        return canvas;
    }
};

TEST_F(UiUtilities, PageBarsHaveOneButtonPerPageStartingFromTheReadingSide) {
    engine::SceneObject& canvas = Canvas();
    engine::SceneObject& gridObject = canvas.CreateChild("Grid");
    auto& rect = gridObject.AddComponent<engine::RectTransform>();
    rect.Place({0.5f, 0.5f}, {600, 60}, {0, 0});
    auto& pages = canvas.AddComponent<PageNumberCtrl>();
    pages.gridLayoutGroup = &gridObject.AddComponent<engine::GridLayout>();
    pages.clicked_img.name = "On";
    pages.unclicked_img.name = "Off";
    // The factory must attach the button to the grid it receives, since the page count is read
    // from the grid's children. The image shows the selected state through its sprite.
    pages.pageButtonTemplate = [](engine::SceneObject& grid) -> engine::SceneObject& {
        engine::SceneObject& button = grid.CreateChild("Page");
        button.AddComponent<engine::RectTransform>();
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>();
        engine::SceneObject& label = button.CreateChild("Txt");
        label.AddComponent<engine::Text>();
        label.AddComponent<TMPTextSetter>();
        return button;
    };
    struct Row {
        std::uint16_t total;
        std::uint16_t perPage;
        std::size_t buttons;
    };
    // Page counts round up: 11 items at 5 per page need 3 pages, 4 items need 1 and none need 0.
    // The rows reuse one bar, so going from 2 pages to 1 also proves that old buttons are cleared.
    // The last row leaves the three buttons used below.
    for (const Row row : {Row{0, 5, 0}, Row{10, 5, 2}, Row{4, 5, 1}, Row{11, 5, 3}}) {
        SCOPED_TRACE(row.total);
        pages.InitiatePageNumPnl(row.total, row.perPage, nullptr);
        H().Step();
        EXPECT_EQ(gridObject.ChildCount(), row.buttons);
        EXPECT_EQ(PageNumberCtrl::CalculateNumberOfPagesRequired(row.total, row.perPage), row.buttons);
    }
    EXPECT_FLOAT_EQ(pages.gridLayoutGroup->cellSize.x, 57.0f);
    // Child indices start at 0 but page numbers at 1, so the third child is page "3".
    EXPECT_EQ(gridObject.Child(2).name, "3");
    EXPECT_EQ(gridObject.Child(0).GetComponent<engine::Image>()->sprite.name, "On");
    std::vector<std::uint16_t> notified;
    pages.onClickMethod = [&](std::uint16_t page) { notified.push_back(page); };
    // The second argument decides whether the callback runs. Both calls move the selection, yet
    // page 2 alone is reported.
    pages.ChangePageNumManually(2, true);
    pages.ChangePageNumManually(3, false);
    EXPECT_EQ(notified, std::vector<std::uint16_t>{2});
    EXPECT_EQ(gridObject.Child(2).GetComponent<engine::Image>()->sprite.name, "On");
    // Page 2 was selected in between, so its button must have gone back to the unselected sprite.
    EXPECT_EQ(gridObject.Child(1).GetComponent<engine::Image>()->sprite.name, "Off");
    EXPECT_EQ(pages.gridLayoutGroup->startCorner, engine::GridCorner::UpperLeft);
    // The language at index 0 reads from the right, and the bar rebuilt after the change starts in
    // the opposite corner.
    LanguagesManager::Instance().ChangeLanguage(0, false);
    pages.InitiatePageNumPnl(3, 1, nullptr);
    EXPECT_EQ(pages.gridLayoutGroup->startCorner, engine::GridCorner::UpperRight);
}

TEST_F(UiUtilities, ARotatedChildCoversItsParent) {
    engine::SceneObject& canvas = Canvas();
    engine::SceneObject& parent = canvas.CreateChild("Parent");
    parent.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {400, 200}, {0, 0});
    engine::SceneObject& child = parent.CreateChild("Child");
    auto& rect = child.AddComponent<engine::RectTransform>();
    // The rectangle has to exist before this component is added, because the anchors are checked
    // straight away without stepping a frame.
    child.AddComponent<UI_RotationFixer>();
    // After a quarter turn the child must be 200 by 400 to cover a parent of 400 by 200. That is
    // half the parent's width, centred as 0.25 to 0.75, and twice its height, centred as -0.5 to
    // 1.5.
    EXPECT_FLOAT_EQ(rect.anchorMin.x, 0.25f);
    EXPECT_FLOAT_EQ(rect.anchorMin.y, -0.5f);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 0.75f);
    EXPECT_FLOAT_EQ(rect.anchorMax.y, 1.5f);
    EXPECT_NEAR(rect.Size().x, 200.0f, 0.01f);
    EXPECT_NEAR(rect.Size().y, 400.0f, 0.01f);

    // Without a rectangle to adjust, the helper logs an error and the object stays usable.
    engine::SceneObject& lonely = canvas.CreateChild("NoRect");
    lonely.AddComponent<UI_RotationFixer>();
    EXPECT_TRUE(H().Log().Contains("Error 1 on fixing rotation..."));
}

TEST_F(UiUtilities, TheWaitingColourIsAFullySaturatedHue) {
    engine::SceneObject& object = Canvas().CreateChild("Waiting");
    auto& image = object.AddComponent<engine::Image>();
    auto& colour = object.AddComponent<WaitingColorControl>();
    // Repeated because the hue may differ from call to call, while the limits hold for each one: a
    // lowest channel of 0 means full saturation, and a highest of 0.75 fixes the brightness.
    for (int i = 0; i < 10; ++i) {
        colour.ChangeColor();
        const float high = std::max({image.color.r, image.color.g, image.color.b});
        const float low = std::min({image.color.r, image.color.g, image.color.b});
        EXPECT_NEAR(high, 0.75f, 1e-4f);
        EXPECT_NEAR(low, 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    }
}

// A drag handler that records the steps it gets.
class RecordingDrags : public engine::Component, public engine::PointerHandler {
public:
    bool HandlesDrag() const override { return true; }
    void OnInitializePotentialDrag(const engine::PointerEvent&) override { steps.push_back("potential"); }
    void OnBeginDrag(const engine::PointerEvent&) override { steps.push_back("begin"); }
    void OnDrag(const engine::PointerEvent&) override { steps.push_back("drag"); }
    void OnEndDrag(const engine::PointerEvent&) override { steps.push_back("end"); }
    std::vector<std::string> steps;
};

TEST_F(UiUtilities, AVerticalListHandsSidewaysDragsToEveryAncestor) {
    engine::SceneObject& root = Canvas();
    auto& rootDrags = root.AddComponent<RecordingDrags>();
    engine::SceneObject& pager = root.CreateChild("Pager");
    auto& pagerDrags = pager.AddComponent<RecordingDrags>();
    engine::SceneObject& listObject = pager.CreateChild("List");
    listObject.AddComponent<engine::RectTransform>();
    auto& list = listObject.AddComponent<ScrollRecToParent>();
    list.vertical = true;
    list.horizontal = false;

    engine::PointerEvent sideways;
    // 30 across against 4 down makes this a sideways drag, which a vertical list can't use itself.
    sideways.delta = {30, 4};
    list.OnInitializePotentialDrag(sideways);
    list.OnBeginDrag(sideways);
    // The direction is settled when the drag begins and holds until it ends; clearing the flag
    // then keeps the next drag from inheriting the route.
    EXPECT_TRUE(list.routeToParent);
    list.OnDrag(sideways);
    list.OnEndDrag(sideways);
    EXPECT_FALSE(list.routeToParent);
    const std::vector<std::string> all{"potential", "begin", "drag", "end"};
    EXPECT_EQ(pagerDrags.steps, all);
    // The root is two levels up, so the steps must travel past the nearest handler instead of
    // stopping there.
    EXPECT_EQ(rootDrags.steps, all);

    pagerDrags.steps.clear();
    engine::PointerEvent along;
    // The size of the movement counts, not its sign: 40 along the list outweighs 3 across, so the
    // list keeps this drag.
    along.delta = {3, -40};
    list.OnBeginDrag(along);
    EXPECT_FALSE(list.routeToParent);
    list.OnDrag(along);
    list.OnEndDrag(along);
    EXPECT_TRUE(pagerDrags.steps.empty());
}

}  // namespace
