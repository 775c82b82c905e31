#pragma once
// Nine colour swatches (a square land inside its four border lines) that one camera renders into one
// 1024 x 1024 texture, 3 x 3: swatches 1-3 the top row, 7-9 the bottom row, left to right. An image
// shows swatch n through the texture with GetRawImageUVRect(n); painting swatch n changes every image
// showing it. The holder of the models and the camera is moved far out of the scene on creation and
// destroyed with the component. The camera draws only in the frames after a change (the texture keeps
// what it drew), so a still screen costs no 1024 x 1024 pass a frame.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/scene3d/RenderTexture.h"
#include "engine/ui/Rect.h"

namespace engine {
class Camera;
class RawImage;
class SceneObject;
}  // namespace engine
class ListMenu;

class CtrLinesLandsColorTextures : public engine::Component {
public:
    static constexpr int kSwatchCount = 9;
    static constexpr int kTextureSize = 1024;
    // Each coordinate of the holder's far position is drawn from this range (maximum excluded).
    static constexpr int kFarPositionMin = 10000;
    static constexpr int kFarPositionMax = 50000;
    // The children of a swatch model.
    static constexpr std::array<const char*, 4> kLineNames{"Line.D", "Line.L", "Line.R", "Line.U"};
    static constexpr const char* kLandName = "Square";

    // Element i is swatch i + 1.
    std::array<engine::SceneObject*, kSwatchCount> linesLandSquareList{};
    engine::Camera* cameraToRender = nullptr;
    engine::SceneObject* LinesLandsColorTextures_x9_Holder = nullptr;
    ListMenu* listMenu = nullptr;
    bool isRenderTextureAssigned = false;

    void AssignNewRenderTextureAndApplyToCamera_OnceOnly();
    void SetTexture(int linesLandSquareNum_1to9, std::uint16_t materialValue);
    void SetTexturesAll(const std::vector<std::uint16_t>& materialsIndex);
    void ChangeLinesLandSquareMaterial(engine::SceneObject& linesLandSquare, std::uint16_t materialIndex);
    static engine::Rect GetRawImageUVRect(int linesLandSquareNum_1to9);
    void SetTextureToRawImage(engine::RawImage& rawImage);
    std::string GetColorGraphicFormat() const;
    std::string GetDepthStencilGraphicFormat() const;

    const engine::RenderTexture& Texture() const { return texture_; }
    // Frames the camera still draws for the latest change.
    int PendingRenderFrames() const { return pendingRenderFrames_; }
    static constexpr int kRenderFramesAfterChange = 2;

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    void OnFrame() override;

private:
    void RenderAgain() { pendingRenderFrames_ = kRenderFramesAfterChange; }

    engine::RenderTexture texture_;
    int pendingRenderFrames_ = kRenderFramesAfterChange;
};
