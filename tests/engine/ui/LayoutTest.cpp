// Grid and list layouts arrange the shown children of their object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/GridLayout.h"
#include "engine/ui/ListLayout.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::uitest {
namespace {

class LayoutTest : public UiScene {
protected:
    // A 600 × 400 container centred on the screen holding `count` children.
    template <typename Layout>
    Layout& BuildContainer(int count) {
        // Filled in by the callback that Build runs; the component belongs to the scene, so the
        // reference is good while the scene lives.
        Layout* layout = nullptr;
        Build([&](SceneObject& canvas) {
            SceneObject& holder = canvas.CreateChild("Holder");
            holder.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {600.0f, 400.0f});
            layout = &holder.AddComponent<Layout>();
            for (int i = 0; i < count; ++i) {
                // The index is the name, which is how Corners finds the children again.
                SceneObject& child = holder.CreateChild(std::to_string(i));
                // Widths differ (50, 60, 70, ...) so that a list's alignment shows in the left
                // corners; a grid replaces these sizes with its cell size.
                child.AddComponent<RectTransform>().SetSizeDelta(
                    {50.0f + 10.0f * static_cast<float>(i), 40.0f});
            }
        });
        return *layout;
    }

    // Upper left corners relative to the holder's upper left corner (x right, y down).
    std::vector<glm::vec2> Corners(int count) {
        std::vector<glm::vec2> corners;
        const Rect holder = ui.Find("Ui/Canvas/Holder")->GetComponent<RectTransform>()->ScreenRect();
        for (int i = 0; i < count; ++i) {
            const Rect r =
                ui.Find("Ui/Canvas/Holder/" + std::to_string(i))->GetComponent<RectTransform>()->ScreenRect();
            // Screen rectangles have y pointing up, so the distance down is taken between top
            // edges. The holder spans x 60 to 660 and its top is at 840: a child at x 610 with its
            // top at 820 gives (550, 20).
            corners.emplace_back(r.x - holder.x, holder.YMax() - r.YMax());
        }
        return corners;
    }
};

TEST_F(LayoutTest, AGridFillsFromTheUpperLeftOrMirroredFromTheUpperRight) {
    GridLayout& grid = BuildContainer<GridLayout>(4);
    grid.cellSize = {100.0f, 80.0f};
    grid.spacing = {20.0f, 10.0f};
    grid.columnCount = 3;
    grid.Rebuild();
    std::vector<glm::vec2> left = Corners(4);
    // Columns step by 100 + 20 and rows by 80 + 10, so with three columns the fourth child wraps
    // to (0, 90).
    EXPECT_EQ(left, (std::vector<glm::vec2>{{0, 0}, {120, 0}, {240, 0}, {0, 90}}));
    const Rect cell = ui.Find("Ui/Canvas/Holder/2")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_EQ(cell.Size(), glm::vec2(100.0f, 80.0f));

    grid.startCorner = GridCorner::UpperRight;
    harness.Step(1);  // layouts also run every frame
    std::vector<glm::vec2> right = Corners(4);
    // Mirrored, the first cell starts at 600 - 100 = 500 and each further column lies 120 to the
    // left.
    EXPECT_EQ(right, (std::vector<glm::vec2>{{500, 0}, {380, 0}, {260, 0}, {500, 90}}));
}

TEST_F(LayoutTest, HiddenChildrenLeaveNoGapAndContentSizeFollows) {
    GridLayout& grid = BuildContainer<GridLayout>(4);
    grid.cellSize = {100.0f, 100.0f};
    grid.resizeToContent = true;  // flexible columns: six of 100 fit in 600
    // Child 1 gives up its cell: child 2 moves to x = 100 and child 3 to 200. Its own corner is
    // left unchecked below.
    ui.Find("Ui/Canvas/Holder/1")->SetActive(false);
    grid.Rebuild();
    const std::vector<glm::vec2> corners = Corners(4);
    EXPECT_EQ(corners[0], glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(corners[2], glm::vec2(100.0f, 0.0f));
    EXPECT_EQ(corners[3], glm::vec2(200.0f, 0.0f));
    // Three shown cells of 100 in one row; the holder's height then drops from 400 to 100.
    EXPECT_EQ(grid.ContentSize(), glm::vec2(300.0f, 100.0f));
    EXPECT_FLOAT_EQ(ui.Find("Ui/Canvas/Holder")->GetComponent<RectTransform>()->Size().y, 100.0f);
}

TEST_F(LayoutTest, AListStacksChildrenKeepingTheirSizes) {
    ListLayout& list = BuildContainer<ListLayout>(3);
    list.spacing = 5.0f;
    // The expected corners show the order: 10 is the left inset and 20 the top one. Rows therefore
    // start at 20, 20 + 45 = 65 and 65 + 45 = 110.
    list.padding = {10.0f, 0.0f, 20.0f, 0.0f};
    list.childAlignment = Alignment::UpperRight;
    list.Rebuild();
    // Widths 50, 60, 70, each flush right; rows of 40 with 5 between.
    EXPECT_EQ(Corners(3), (std::vector<glm::vec2>{{550, 20}, {540, 65}, {530, 110}}));

    list.vertical = false;
    list.childAlignment = Alignment::MiddleLeft;
    list.resizeToContent = true;
    list.Rebuild();
    // The width shrinks to 10 + 50 + 5 + 60 + 5 + 70; children centred in the inner height 380.
    EXPECT_FLOAT_EQ(ui.Find("Ui/Canvas/Holder")->GetComponent<RectTransform>()->Size().x, 200.0f);
    // Downwards, 20 + (380 - 40) / 2 = 190 for each child; across, 10, then 10 + 50 + 5 = 65, then
    // 65 + 60 + 5 = 130.
    EXPECT_EQ(Corners(3), (std::vector<glm::vec2>{{10, 190}, {65, 190}, {130, 190}}));
}

}  // namespace
}  // namespace engine::uitest
