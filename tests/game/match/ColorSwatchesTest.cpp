/*
 * Exercises the rig of nine line-and-land swatches that one camera renders into a texture shared
 * by the UI images. The fixture builds the rig in a bare scene. The tests then repaint swatches by
 * number and read back material names, the camera's enabled state, the texture and the log. Swatch
 * numbers run from 1 to 9 from the top left, while the list behind them starts at index 0. The
 * same numbers select the texture rectangles, so one test checks those rectangles against what the
 * camera really projects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/ColorSwatchRig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/RawImage.h"
#include "game/match/CtrLinesLandsColorTextures.h"
#include "game/profile/ListMenu.h"
#include "tests/game/match/CardsFixture.h"

namespace {

class ColorSwatches : public CardsFixture {
protected:
    void SetUp() override {
        engine::SceneObject& scene = Root("Scene");
        scene.AddComponent<ListMenu>();
        swatches = &AddColorSwatchRig(scene);
    }
    // The line and land material names of swatch n.
    std::vector<std::string> Painted(int n) {
        // Swatch 1 is at index 0, so n must be 1 to 9; with 0 the cast would wrap to the largest
        // std::size_t.
        engine::SceneObject& swatch = *swatches->linesLandSquareList[static_cast<std::size_t>(n - 1)];
        std::vector<std::string> names;
        // The order matters: four line parts, then the square, to match the lists built by Colour
        // and Unpainted.
        for (const char* part : {"Line.D", "Line.L", "Line.R", "Line.U", "Square"}) {
            names.push_back(swatch.Find(part)->GetComponent<engine::MeshRenderer>()->material.name);
        }
        return names;
    }
    // The five names expected after painting: "M003_Red" gives four times "M003_Red" and then
    // "M003_Red_Land" for the square.
    static std::vector<std::string> Colour(const std::string& line) {
        return {line, line, line, line, line + "_Land"};
    }
    // An empty name on all five parts marks a swatch that has not been painted yet.
    std::vector<std::string> Unpainted() { return {"", "", "", "", ""}; }

    CtrLinesLandsColorTextures* swatches = nullptr;
};

TEST_F(ColorSwatches, PictureRectanglesSplitTheTextureInNinths) {
    struct Row {
        int n;
        engine::Rect rect;
    };
    // Rectangles start every 0.33 but are 0.34 wide, so neighbours overlap by 0.01 and the last
    // ends at 0.66 + 0.34 = 1. The top row has the largest y because v grows upwards. Numbers
    // outside 1 to 9 give an empty rectangle.
    const Row rows[] = {
        {1, {0, 0.66f, 0.34f, 0.34f}},
        {2, {0.33f, 0.66f, 0.34f, 0.34f}},
        {3, {0.66f, 0.66f, 0.34f, 0.34f}},
        {4, {0, 0.33f, 0.34f, 0.34f}},
        {5, {0.33f, 0.33f, 0.34f, 0.34f}},
        {6, {0.66f, 0.33f, 0.34f, 0.34f}},
        {7, {0, 0, 0.34f, 0.34f}},
        {8, {0.33f, 0, 0.34f, 0.34f}},
        {9, {0.66f, 0, 0.34f, 0.34f}},
        {0, {0, 0, 0, 0}},
        {10, {0, 0, 0, 0}},
        {-1, {0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("swatch " + std::to_string(row.n));
        EXPECT_EQ(CtrLinesLandsColorTextures::GetRawImageUVRect(row.n), row.rect);
    }
}

TEST_F(ColorSwatches, TheCameraSeesSwatchOneTopLeftAndNineBottomRight) {
    const engine::Camera& camera = *swatches->cameraToRender;
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE("swatch " + std::to_string(n));
        const glm::vec3 centre =
            swatches->linesLandSquareList[static_cast<std::size_t>(n - 1)]->transform.Position();
        const glm::vec3 pixel = camera.WorldToScreenPoint(centre);
        const engine::Rect uv = CtrLinesLandsColorTextures::GetRawImageUVRect(n);
        // Dividing pixels by the texture size gives 0 to 1 coordinates that compare directly with
        // the rectangle's centre: for swatch 5 that is 0.33 + 0.17 = 0.5 on both axes.
        const glm::vec2 texel =
            glm::vec2(pixel) / static_cast<float>(CtrLinesLandsColorTextures::kTextureSize);
        // A positive depth means the swatch lies in front of the camera; a point behind it could
        // still project to plausible x and y.
        EXPECT_GT(pixel.z, 0.0f);
        EXPECT_NEAR(texel.x, uv.x + uv.width / 2, 0.01f);
        EXPECT_NEAR(texel.y, uv.y + uv.height / 2, 0.01f);
    }
}

TEST_F(ColorSwatches, SwatchesAreNumberedOneToNine) {
    swatches->SetTexture(0, 3);
    EXPECT_TRUE(Log().Contains("SetTexture: Num out of range!"));
    // The number just above the range is refused like 0, and neither call may touch a swatch.
    swatches->SetTexture(10, 3);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(Painted(n), Unpainted());

    swatches->SetTexture(9, 3);
    EXPECT_EQ(Painted(9), Colour("M003_Red"));
    // The neighbour stays bare, which would catch an index that is off by one.
    EXPECT_EQ(Painted(8), Unpainted());
}

TEST_F(ColorSwatches, TheCameraDrawsOnlyInTheFramesAfterAChange) {
    // These frames use up any drawing left from the setup, so the camera being enabled later can
    // only come from SetTexture.
    harness.Step(4);
    EXPECT_FALSE(swatches->cameraToRender->IsEnabled());
    swatches->SetTexture(3, 4);
    harness.Step();
    EXPECT_TRUE(swatches->cameraToRender->IsEnabled());
    harness.Step(3);
    EXPECT_FALSE(swatches->cameraToRender->IsEnabled());
}

TEST_F(ColorSwatches, PaintingAllTakesUpToNineColours) {
    swatches->SetTexturesAll({2, 3, 4, 5});
    EXPECT_EQ(Painted(1), Colour("M002_Green"));
    EXPECT_EQ(Painted(4), Colour("M005_Blue"));
    // A short list paints from swatch 1 onwards and leaves the rest alone: four colours reach
    // swatches 1 to 4.
    for (int n = 5; n <= 9; ++n) EXPECT_EQ(Painted(n), Unpainted());

    // The round brackets make ten elements of value 6; braces would make the two elements 10 and
    // 6. Ten is one too many, and the whole call is refused instead of painting the first nine.
    swatches->SetTexturesAll(std::vector<std::uint16_t>(10, 6));
    EXPECT_TRUE(Log().Contains("SetTexturesAll: array length out of range!"));
    EXPECT_EQ(Painted(1), Colour("M002_Green"));
    EXPECT_EQ(Painted(9), Unpainted());
}

TEST_F(ColorSwatches, OneTextureServesEveryImageAndTheHolderLeavesWithTheComponent) {
    engine::SceneObject& images = Root("Images");
    auto& first = images.CreateChild("A").AddComponent<engine::RawImage>();
    auto& second = images.CreateChild("B").AddComponent<engine::RawImage>();
    swatches->SetTextureToRawImage(first);
    swatches->SetTextureToRawImage(second);

    EXPECT_FALSE(first.texture.IsEmpty());
    EXPECT_EQ(first.texture, second.texture);
    EXPECT_EQ(swatches->cameraToRender->targetTexture, swatches->Texture());
    EXPECT_EQ(swatches->Texture().width, 1024);
    // Counting the lines is needed because Contains cannot tell one creation from two.
    int created = 0;
    for (const auto& line : Log().Lines()) {
        if (line.text.find("texture created successfully") != std::string::npos) ++created;
    }
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(Log().Contains("GetColorGraphicFormat:  will return ("));

    engine::SceneObject& holder = *swatches->LinesLandsColorTextures_x9_Holder;
    // Without a parent the holder is not removed as a child of the component's object, so its
    // disappearance at the end has to be brought about separately.
    EXPECT_EQ(holder.Parent(), nullptr);
    const glm::vec3 far = holder.transform.Position();
    for (float coordinate : {far.x, far.y, far.z}) {
        EXPECT_GE(coordinate, 10000.0f);
        EXPECT_LE(coordinate, 49999.0f);
        // Casting to int and back shows a whole number; a float holds whole numbers of this size
        // exactly.
        EXPECT_EQ(coordinate, static_cast<float>(static_cast<int>(coordinate)));
    }

    engine::Destroy(swatches->Object());
    harness.Step();
    EXPECT_TRUE(harness.GetEngine().ActiveScene().Find("LinesLandsColorTextures_x9_Holder") == nullptr);
}

}  // namespace
