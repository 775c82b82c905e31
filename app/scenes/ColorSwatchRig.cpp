/*
 * Builds the small 3D set that colour swatches are rendered from. An owner object carries the
 * component, and its child holder carries nine swatches and a camera aimed at them. The component
 * receives pointers to the holder, swatches and camera, so these objects must live as long as it
 * uses them.
 */
#include "app/scenes/ColorSwatchRig.h"

#include <utility>

#include <cmath>
#include <string>

#include "engine/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene3d/Camera.h"
#include "game/match/CtrLinesLandsColorTextures.h"

namespace {

// One swatch per unit cell; the camera's view spans exactly three cells at the swatches' plane.
constexpr float kCell = 1.0f;
constexpr float kLandSide = 0.62f;
constexpr float kLineLength = 0.78f;
constexpr float kLineWidth = 0.09f;
constexpr float kFieldOfView = 60.0f;

void AddPart(engine::SceneObject& swatch, const char* name, glm::vec3 position, glm::vec3 size) {
    engine::SceneObject& part = swatch.CreateChild(name);
    part.transform.SetLocalPosition(position);
    auto& renderer = part.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(engine::Mesh::Box(size));
    renderer.material.lit = false;
}

}  // namespace

CtrLinesLandsColorTextures& AddColorSwatchRig(engine::SceneObject& parent, std::string holderName) {
    engine::SceneObject& owner = parent.CreateChild("CtrLinesLandsColorTextures");
    // Kept inactive until every pointer below is filled in; the last step switches it on.
    owner.SetActive(false);
    auto& swatches = owner.AddComponent<CtrLinesLandsColorTextures>();
    engine::SceneObject& holder = owner.CreateChild(std::move(holderName));
    swatches.LinesLandsColorTextures_x9_Holder = &holder;

    constexpr float half = kLineLength * 0.5f;
    for (int i = 0; i < CtrLinesLandsColorTextures::kSwatchCount; ++i) {
        engine::SceneObject& swatch = holder.CreateChild("LinesLandSquare" + std::to_string(i + 1));
        const float column = static_cast<float>(i % 3) - 1.0f;
        // Cells fill left to right from the top: i = 5 gives column 1, row 0, the middle row's
        // right end.
        const float row = 1.0f - static_cast<float>(i / 3);
        swatch.transform.SetLocalPosition({column * kCell, row * kCell, 0.0f});
        AddPart(swatch, "Square", {0, 0, 0.02f}, {kLandSide, kLandSide, 0.01f});
        // The extra line width closes the corners: half of 0.87 is 0.435, just where the side
        // lines' outer edges lie (0.39 + 0.045).
        AddPart(swatch, "Line.D", {0, -half, 0}, {kLineLength + kLineWidth, kLineWidth, kLineWidth});
        AddPart(swatch, "Line.U", {0, half, 0}, {kLineLength + kLineWidth, kLineWidth, kLineWidth});
        AddPart(swatch, "Line.L", {-half, 0, 0}, {kLineWidth, kLineLength + kLineWidth, kLineWidth});
        AddPart(swatch, "Line.R", {half, 0, 0}, {kLineWidth, kLineLength + kLineWidth, kLineWidth});
        swatches.linesLandSquareList[static_cast<std::size_t>(i)] = &swatch;
    }

    engine::SceneObject& cameraObject = holder.CreateChild("SwatchCamera");
    // Half the view is 1.5 cells, so the distance is 1.5 / tan(30°), about 2.6. Changing the cell
    // size or angle moves the camera to match.
    const float distance = 1.5f * kCell / std::tan(kFieldOfView * 0.5f * 3.14159265f / 180.0f);
    cameraObject.transform.SetLocalPosition({0, 0, -distance});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.nearClip = 0.1f;
    camera.farClip = distance * 2.0f;
    swatches.cameraToRender = &camera;

    owner.SetActive(true);
    return swatches;
}
