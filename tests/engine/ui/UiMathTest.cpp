// The scene-free arithmetic under the widgets: rect resolution, canvas scale, layouts, sliders,
// scroll clamping and drag routing, colour equality.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Color.h"
#include "engine/ui/LayoutMath.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/ScrollMath.h"
#include "engine/ui/SliderMath.h"

namespace engine {
namespace {

void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST(RectMath, AnchorsAreFractionsOfTheParentAndOffsetsScale) {
    const Rect parent{100.0f, 200.0f, 400.0f, 800.0f};
    // Stretched over the middle half, inset 10 reference pixels at scale 2 (20 screen pixels).
    ExpectRectNear(
        ResolveChildRect(parent, {0.25f, 0.25f}, {0.75f, 0.75f}, {10.0f, 10.0f}, {-10.0f, -10.0f}, 2.0f),
        {220.0f, 420.0f, 160.0f, 360.0f});
    // Point anchors at the upper right corner with a fixed size hanging down and left.
    ExpectRectNear(ResolveChildRect(parent, {1.0f, 1.0f}, {1.0f, 1.0f}, {-50.0f, -30.0f}, {0.0f, 0.0f}, 1.0f),
                   {450.0f, 970.0f, 50.0f, 30.0f});
}

TEST(RectMath, AnchoredPositionAndSizeDeltaRoundTrip) {
    const glm::vec2 pivot{0.25f, 1.0f};
    const RectOffsets offsets = OffsetsFor({30.0f, -40.0f}, {200.0f, 100.0f}, pivot);
    EXPECT_EQ(offsets.offsetMin, glm::vec2(-20.0f, -140.0f));
    EXPECT_EQ(offsets.offsetMax, glm::vec2(180.0f, -40.0f));
    EXPECT_EQ(AnchoredPositionOf(offsets.offsetMin, offsets.offsetMax, pivot), glm::vec2(30.0f, -40.0f));
    EXPECT_EQ(SizeDeltaOf(offsets.offsetMin, offsets.offsetMax), glm::vec2(200.0f, 100.0f));
}

TEST(RectMath, FitAspectCentresTheLargestRectangleOfThatShape) {
    struct Case {
        Rect rect;
        float aspect;
        Rect expected;
    };
    const Case cases[] = {
        {{10, 20, 300, 100}, 1.0f, {110, 20, 100, 100}},  // wide: full height, centred across
        {{10, 20, 100, 300}, 2.0f, {10, 145, 100, 50}},   // tall: full width, centred up and down
        {{0, 0, 200, 100}, 2.0f, {0, 0, 200, 100}},       // the same shape
        {{0, 0, 200, 100}, 0.0f, {0, 0, 200, 100}},       // no picture size: stretched as before
    };
    for (const Case& c : cases) ExpectRectNear(FitAspect(c.rect, c.aspect), c.expected);
}

TEST(RectMath, CanvasScaleBlendsWidthAndHeightGeometrically) {
    const glm::vec2 reference{720.0f, 1280.0f};
    struct Case {
        glm::vec2 screen;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{720.0f, 1280.0f}, 0.5f, 1.0f},
        {{1080.0f, 1920.0f}, 0.5f, 1.5f},
        {{1440.0f, 1280.0f}, 0.0f, 2.0f},             // width only
        {{1440.0f, 1280.0f}, 1.0f, 1.0f},             // height only
        {{1440.0f, 1280.0f}, 0.5f, std::sqrt(2.0f)},  // geometric, not arithmetic (1.5)
        {{0.0f, 1280.0f}, 0.5f, 1.0f},                // no screen yet
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CanvasScaleFactor(c.screen, reference, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y;
    }
}

TEST(GridLayoutMath, FillsRowsFromTheStartCorner) {
    GridSettings settings;
    settings.cellSize = {100.0f, 50.0f};
    settings.spacing = {10.0f, 5.0f};
    settings.padding = {4.0f, 6.0f, 8.0f, 2.0f};
    settings.columnCount = 3;
    const glm::vec2 container{400.0f, 300.0f};

    settings.startCorner = GridCorner::UpperLeft;
    auto left = GridCellPositions(settings, container, 4);
    ASSERT_EQ(left.size(), 4u);
    EXPECT_EQ(left[0], glm::vec2(4.0f, 8.0f));
    EXPECT_EQ(left[1], glm::vec2(114.0f, 8.0f));
    EXPECT_EQ(left[2], glm::vec2(224.0f, 8.0f));
    EXPECT_EQ(left[3], glm::vec2(4.0f, 63.0f));

    // Mirrored: the first cell touches the right padding, the row runs leftward.
    settings.startCorner = GridCorner::UpperRight;
    auto right = GridCellPositions(settings, container, 4);
    EXPECT_EQ(right[0], glm::vec2(294.0f, 8.0f));
    EXPECT_EQ(right[1], glm::vec2(184.0f, 8.0f));
    EXPECT_EQ(right[2], glm::vec2(74.0f, 8.0f));
    EXPECT_EQ(right[3], glm::vec2(294.0f, 63.0f));

    settings.startCorner = GridCorner::LowerLeft;
    auto lower = GridCellPositions(settings, container, 4);
    EXPECT_EQ(lower[0], glm::vec2(4.0f, 248.0f));
    EXPECT_EQ(lower[3], glm::vec2(4.0f, 193.0f));

    settings.startCorner = GridCorner::LowerRight;
    EXPECT_EQ(GridCellPositions(settings, container, 1)[0], glm::vec2(294.0f, 248.0f));
}

TEST(GridLayoutMath, FlexibleColumnsFitTheWidthAndContentSizeCountsRows) {
    GridSettings settings;
    settings.cellSize = {100.0f, 100.0f};
    settings.spacing = {10.0f, 10.0f};
    // 3 cells and 2 gaps take exactly 320.
    EXPECT_EQ(GridColumns(settings, {320.0f, 0.0f}), 3);
    EXPECT_EQ(GridColumns(settings, {319.0f, 0.0f}), 2);
    EXPECT_EQ(GridColumns(settings, {50.0f, 0.0f}), 1);
    EXPECT_EQ(GridContentSize(settings, {320.0f, 0.0f}, 4), glm::vec2(320.0f, 210.0f));
    EXPECT_EQ(GridContentSize(settings, {320.0f, 0.0f}, 2), glm::vec2(210.0f, 100.0f));
    EXPECT_EQ(GridContentSize(settings, {320.0f, 0.0f}, 0), glm::vec2(0.0f, 0.0f));
    EXPECT_TRUE(GridCellPositions(settings, {320.0f, 0.0f}, 0).empty());
    // Degenerate cells still give a usable count.
    GridSettings tiny;
    tiny.cellSize = {1e-9f, 1.0f};
    EXPECT_EQ(GridColumns(tiny, {1e9f, 0.0f}), 100000);
    EXPECT_EQ(GridColumns(tiny, {std::numeric_limits<float>::quiet_NaN(), 0.0f}), 1);
}

TEST(ListLayoutMath, StacksChildrenAndAlignsThem) {
    ListSettings settings;
    settings.spacing = 10.0f;
    settings.padding = {5.0f, 5.0f, 20.0f, 0.0f};
    const std::vector<glm::vec2> sizes{{100.0f, 40.0f}, {60.0f, 30.0f}};
    const glm::vec2 container{200.0f, 300.0f};

    settings.alignment = Alignment::UpperLeft;
    auto upper = ListChildPositions(settings, container, sizes);
    EXPECT_EQ(upper[0], glm::vec2(5.0f, 20.0f));
    EXPECT_EQ(upper[1], glm::vec2(5.0f, 70.0f));

    settings.alignment = Alignment::MiddleCenter;
    auto middle = ListChildPositions(settings, container, sizes);
    // Inner area 190 × 280 holds a block of height 80: 100 free, half above.
    EXPECT_EQ(middle[0], glm::vec2(50.0f, 120.0f));
    EXPECT_EQ(middle[1], glm::vec2(70.0f, 170.0f));

    settings.vertical = false;
    settings.alignment = Alignment::LowerRight;
    auto row = ListChildPositions(settings, container, sizes);
    // Block width 170 in an inner width of 190; each child sits on the bottom padding.
    EXPECT_EQ(row[0], glm::vec2(25.0f, 260.0f));
    EXPECT_EQ(row[1], glm::vec2(135.0f, 270.0f));
    EXPECT_EQ(ListContentSize(settings, sizes), glm::vec2(180.0f, 60.0f));
}

TEST(SliderMath, ClampsAndRoundsIntoTheRange) {
    EXPECT_FLOAT_EQ(ClampSliderValue(5.0f, 0.3f, 2.0f, false), 2.0f);
    EXPECT_FLOAT_EQ(ClampSliderValue(-1.0f, 0.3f, 2.0f, false), 0.3f);
    EXPECT_FLOAT_EQ(ClampSliderValue(1.2f, 0.3f, 2.0f, false), 1.2f);
    EXPECT_FLOAT_EQ(ClampSliderValue(1.6f, 0.0f, 10.0f, true), 2.0f);
    EXPECT_FLOAT_EQ(ClampSliderValue(0.2f, 0.3f, 2.0f, true), 1.0f);    // whole numbers inside 0.3..2
    EXPECT_FLOAT_EQ(ClampSliderValue(4.0f, 10.0f, 0.0f, false), 4.0f);  // a reversed range still clamps
    EXPECT_FLOAT_EQ(ClampSliderValue(std::numeric_limits<float>::quiet_NaN(), -9.0f, -3.0f, false), -9.0f);
    EXPECT_FLOAT_EQ(SliderNormalizedValue(1.0f, 1.0f, 1.0f), 0.0f);
}

TEST(SliderMath, ValueGrowsAlongTheDirection) {
    const Rect track{100.0f, 50.0f, 200.0f, 400.0f};
    struct Case {
        SliderDirection direction;
        glm::vec2 point;
        float expected;
    };
    const Case cases[] = {
        {SliderDirection::LeftToRight, {150.0f, 0.0f}, 2.5f},
        {SliderDirection::RightToLeft, {150.0f, 0.0f}, 7.5f},
        {SliderDirection::RightToLeft, {100.0f, 0.0f}, 10.0f},  // the left end is the maximum
        {SliderDirection::RightToLeft, {500.0f, 0.0f}, 0.0f},   // beyond the track clamps
        {SliderDirection::BottomToTop, {0.0f, 150.0f}, 2.5f},
        {SliderDirection::TopToBottom, {0.0f, 150.0f}, 7.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SliderValueAtPoint(track, c.point, c.direction, 0.0f, 10.0f, false), c.expected)
            << static_cast<int>(c.direction);
    }
    EXPECT_FLOAT_EQ(
        SliderValueAtPoint(Rect{0, 0, 0, 0}, {5.0f, 5.0f}, SliderDirection::LeftToRight, 2.0f, 4.0f, false),
        2.0f);
}

TEST(ScrollMath, CrossAxisDragsBelongToAncestors) {
    // A vertical-only list: mostly horizontal drags leave, mostly vertical ones stay.
    EXPECT_TRUE(DragBelongsToAncestors(false, true, {10.0f, 3.0f}));
    EXPECT_FALSE(DragBelongsToAncestors(false, true, {3.0f, -10.0f}));
    EXPECT_FALSE(DragBelongsToAncestors(false, true, {5.0f, 5.0f}));
    // A horizontal-only pager: the other way round.
    EXPECT_TRUE(DragBelongsToAncestors(true, false, {1.0f, -10.0f}));
    EXPECT_FALSE(DragBelongsToAncestors(true, false, {-10.0f, 1.0f}));
    // Scrolling both ways keeps every drag; scrolling neither hands every non-diagonal one on.
    EXPECT_FALSE(DragBelongsToAncestors(true, true, {10.0f, 0.0f}));
    EXPECT_TRUE(DragBelongsToAncestors(false, false, {0.0f, 1.0f}));
}

TEST(ScrollMath, ScrollDistanceStaysInsideTheContent) {
    EXPECT_FLOAT_EQ(ClampScrollDistance(50.0f, 300.0f, 100.0f), 50.0f);
    EXPECT_FLOAT_EQ(ClampScrollDistance(250.0f, 300.0f, 100.0f), 200.0f);
    EXPECT_FLOAT_EQ(ClampScrollDistance(-5.0f, 300.0f, 100.0f), 0.0f);
    EXPECT_FLOAT_EQ(ClampScrollDistance(20.0f, 80.0f, 100.0f), 0.0f);  // content shorter than the viewport
}

TEST(ColorEquality, ToleratesRoundingButNotVisibleDifferences) {
    const Color selected = Color::FromBytes(31, 219, 239, 255);
    EXPECT_TRUE(selected == Color(31.0f / 255.0f, 219.0f / 255.0f, 239.0f / 255.0f, 1.0f));
    EXPECT_TRUE(selected == Color(selected.r + 5e-6f, selected.g, selected.b, selected.a));
    EXPECT_FALSE(selected == Color::FromBytes(43, 43, 43, 255));
    EXPECT_FALSE(selected == Color::FromBytes(31, 219, 240, 255));  // one step of 255 is visible
    EXPECT_TRUE(selected != Color::FromBytes(31, 219, 239, 254));
    EXPECT_TRUE(Color::FromHsv(0.0f, 1.0f, 0.75f) == Color(0.75f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(Color::FromHsv(1.0f / 3.0f, 1.0f, 0.75f) == Color(0.0f, 0.75f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace engine
