// Rectangles resolve through the parent chain to the canvas, proportionally on every screen size.
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/UiTestScene.h"

namespace engine::uitest {
namespace {

// The tolerance absorbs float rounding, since anchors such as 0.1 and 0.95 have no exact binary
// form.
void ExpectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-2f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-2f) << what;
}

// A panel in the upper half with a fixed-size button hanging from its top right corner, a stretched
// label inside the button, and a plain object (no rectangle) between the panel and a badge.
void BuildLayout(SceneObject& canvas) {
    SceneObject& panel = AddBox(canvas, "Panel", {0.1f, 0.5f}, {0.9f, 0.95f});
    auto& button = panel.CreateChild("Button").AddComponent<RectTransform>();
    // Set before Place, so that the position (-20, -10) is measured from the button's own upper
    // right corner.
    button.pivot = {1.0f, 1.0f};
    button.Place({1.0f, 1.0f}, {200.0f, 80.0f}, {-20.0f, -10.0f});
    // Changing offsetMin alone moves the left edge in by 10 and the bottom edge up by 5; right and
    // top stay on the button's edges.
    AddBox(button.Object(), "Label", {0.0f, 0.0f}, {1.0f, 1.0f}).GetComponent<RectTransform>()->offsetMin = {
        10.0f, 5.0f};
    SceneObject& plain = panel.CreateChild("Group");
    AddBox(plain, "Badge", {0.0f, 0.0f}, {0.5f, 0.5f});
}

// The tests index the results of RectsOn by this order, so entries here and the numbers there must
// change together.
const std::vector<std::string> kPaths{"Panel", "Panel/Button", "Panel/Button/Label", "Panel/Group/Badge"};

// Starts a separate harness for each call, so one test can compare two screen sizes. The
// rectangles are returned by value and outlive the engine they came from.
std::vector<Rect> RectsOn(glm::ivec2 screen) {
    HeadlessHarness harness(QuietOptions(screen));
    harness.RegisterScene("Ui", [](Scene& scene) {
        SceneObject& root = scene.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        BuildLayout(root);
    });
    EXPECT_TRUE(harness.LoadSceneNow("Ui"));
    std::vector<Rect> rects;
    for (const std::string& path : kPaths) {
        SceneObject* object = harness.GetEngine().ActiveScene().Find("Canvas/" + path);
        Rect rect;
        // A non-fatal check, because gtest's ASSERT macros need a void function. The rectangle is
        // added even after a failure, which keeps the indices in step with kPaths.
        EXPECT_TRUE(object != nullptr && RectTransform::ScreenRectOf(*object, rect)) << path;
        rects.push_back(rect);
    }
    return rects;
}

TEST(RectTransform, ResolvesAtTheReferenceResolution) {
    const std::vector<Rect> rects = RectsOn({720, 1280});
    // 0.1 × 720 = 72 and 0.5 × 1280 = 640; the size is 0.8 × 720 = 576 by 0.45 × 1280 = 576, so
    // the upper right corner is (648, 1216).
    ExpectRectNear(rects[0], {72.0f, 640.0f, 576.0f, 576.0f}, "panel");
    // Pivot at the upper right, 20 left of and 10 below the panel's upper right corner.
    ExpectRectNear(rects[1], {428.0f, 1126.0f, 200.0f, 80.0f}, "button");
    ExpectRectNear(rects[2], {438.0f, 1131.0f, 190.0f, 75.0f}, "label");
    // The plain group passes the panel's rectangle through.
    ExpectRectNear(rects[3], {72.0f, 640.0f, 288.0f, 288.0f}, "badge");
}

TEST(RectTransform, AnchorsScaleProportionallyWithTheScreen) {
    const std::vector<Rect> reference = RectsOn({720, 1280});
    const std::vector<Rect> large = RectsOn({1080, 1920});
    for (size_t i = 0; i < kPaths.size(); ++i) {
        // Both sides grow by 1.5, and fixed sizes grow along with the anchors: the 200 wide button
        // becomes 300 pixels wide.
        ExpectRectNear(large[i],
                       {reference[i].x * 1.5f, reference[i].y * 1.5f, reference[i].width * 1.5f,
                        reference[i].height * 1.5f},
                       kPaths[i]);
    }
}

// A fixture with its own name, because gtest does not allow TEST and TEST_F in one suite.
class RectTransformScene : public UiScene {};

TEST_F(RectTransformScene, ConveniencesAndSizesInReferencePixels) {
    RectTransform* box = nullptr;
    Build([&](SceneObject& canvas) {
        box = AddBox(canvas, "Box", {0.0f, 0.0f}, {0.5f, 0.25f}).GetComponent<RectTransform>();
    });
    // Resized after the scene was built. Size() still answers in reference pixels, 0.5 × 720 by
    // 0.25 × 1280, while ScreenRect() below is in real ones.
    harness.Platform().SetScreenSize({1080, 1920});
    EXPECT_EQ(box->Size(), glm::vec2(360.0f, 320.0f));
    // With the pivot at the lower left, the anchored position equals offsetMin, and offsetMax is
    // that plus the size delta: 10 + 40 = 50 across, 20 + 0 = 20 up.
    box->pivot = {0.0f, 0.0f};
    box->SetSizeDelta({40.0f, 0.0f});
    box->SetAnchoredPosition({10.0f, 20.0f});
    EXPECT_EQ(box->offsetMin, glm::vec2(10.0f, 20.0f));
    EXPECT_EQ(box->offsetMax, glm::vec2(50.0f, 20.0f));
    EXPECT_EQ(box->Size(), glm::vec2(400.0f, 320.0f));
    EXPECT_FLOAT_EQ(box->ScaleFactor(), 1.5f);
    // Reference values times 1.5: (10, 20) becomes (15, 30) and 400 × 320 becomes 600 × 480.
    ExpectRectNear(box->ScreenRect(), {15.0f, 30.0f, 600.0f, 480.0f}, "box");
}

TEST_F(RectTransformScene, ObjectsOutsideACanvasHaveNoScreenRect) {
    Build([](SceneObject&) {});
    // Created at the scene's root, beside the canvas and not under it, so its parent chain leads
    // to no canvas.
    SceneObject& loose = harness.GetEngine().ActiveScene().CreateObject("Loose");
    auto& rect = loose.AddComponent<RectTransform>();
    Rect out;
    EXPECT_FALSE(RectTransform::ScreenRectOf(loose, out));
    EXPECT_TRUE(rect.ScreenRect().IsEmpty());
    EXPECT_EQ(rect.GetCanvas(), nullptr);
    EXPECT_EQ(rect.Size(), glm::vec2(100.0f, 100.0f));  // the size delta alone
}

}  // namespace
}  // namespace engine::uitest
