/*
 * Renders up to nine painted swatches into one shared texture and hands that texture to images.
 * Creation moves the holder far away, makes the texture and points the camera at it. A repaint
 * through SetTexture or SetTexturesAll ends in ChangeLinesLandSquareMaterial, which restarts a
 * small frame counter. OnFrame spends that counter and keeps the camera on only while it lasts, so
 * a change that skips RenderAgain would not reach the texture.
 */
#include "game/match/CtrLinesLandsColorTextures.h"

#include <random>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene3d/Camera.h"
#include "engine/services/Random.h"
#include "engine/ui/RawImage.h"
#include "game/profile/ListMenu.h"

namespace {

// The two Get...Format methods log and return these constants. RenderTexture::Create is called
// without them, so editing them does not change the texture.
constexpr const char* kColorFormat = "R8G8B8A8_UNorm";
constexpr const char* kDepthStencilFormat = "D24_UNorm_S8_UInt";

void LogInfo(const std::string& text) {
    engine::Log::Info("CtrLinesLandsColorTextures: " + text);
}
void LogError(const std::string& text) {
    engine::Log::Error("CtrLinesLandsColorTextures: " + text);
}

// A missing child or a child without a mesh renderer is passed over, and the other parts of the
// swatch are still painted.
void Paint(engine::SceneObject* part, const engine::Material& material) {
    if (part == nullptr) return;
    if (auto* renderer = part->GetComponent<engine::MeshRenderer>()) renderer->material = material;
}

}  // namespace

void CtrLinesLandsColorTextures::OnCreate() {
    if (listMenu == nullptr) listMenu = GetEngine().FindComponentOfType<ListMenu>(true);
    AssignNewRenderTextureAndApplyToCamera_OnceOnly();
}

void CtrLinesLandsColorTextures::OnFrame() {
    if (cameraToRender == nullptr) return;
    // Read before the countdown: from 2, this frame and the next draw, and the third switches the
    // camera off.
    const bool draw = pendingRenderFrames_ > 0;
    if (cameraToRender->IsEnabled() != draw) cameraToRender->SetEnabled(draw);
    if (draw) --pendingRenderFrames_;
}

void CtrLinesLandsColorTextures::OnDestroyed() {
    // A holder that was detached no longer goes away with this object, so it is destroyed here.
    // One still below this object is left to the object's own destruction, and one already
    // destroyed is not destroyed twice.
    if (LinesLandsColorTextures_x9_Holder != nullptr && !LinesLandsColorTextures_x9_Holder->IsDestroyed() &&
        !LinesLandsColorTextures_x9_Holder->IsSelfOrDescendantOf(Object())) {
        engine::Destroy(*LinesLandsColorTextures_x9_Holder);
    }
    LinesLandsColorTextures_x9_Holder = nullptr;
}

void CtrLinesLandsColorTextures::AssignNewRenderTextureAndApplyToCamera_OnceOnly() {
    // The flag is set only after the texture exists, so a failed creation is tried again on the
    // next call, with a new position for the holder.
    if (isRenderTextureAssigned) return;
    if (LinesLandsColorTextures_x9_Holder != nullptr) {
        // From here on the holder is outside this object's tree, which is why OnDestroyed has to
        // deal with it.
        LinesLandsColorTextures_x9_Holder->SetParent(nullptr);
        auto draw = [this] {
            if (engine::Random* random = GetEngine().Services().random) {
                return static_cast<float>(random->Range(kFarPositionMin, kFarPositionMax));
            }
            static std::minstd_rand fallback{std::random_device{}()};
            // uniform_int_distribution includes its upper bound, so the - 1 makes 49999 the
            // largest value and keeps the maximum excluded.
            return static_cast<float>(
                std::uniform_int_distribution<int>(kFarPositionMin, kFarPositionMax - 1)(fallback));
        };
        const float x = draw();
        const float y = draw();
        const float z = draw();
        LinesLandsColorTextures_x9_Holder->transform.SetPosition({x, y, z});
    }
    // The render texture takes the platform's defaults; asking logs which they are.
    GetColorGraphicFormat();
    GetDepthStencilGraphicFormat();
    texture_ = engine::RenderTexture::Create(kTextureSize, kTextureSize, "LinesLandsColorTextures_x9");
    if (texture_.IsEmpty()) {
        LogError("AssignNewRenderTextureAndApplyToCamera_OnceOnly: Failed to create texture.");
        return;
    }
    if (cameraToRender != nullptr) cameraToRender->targetTexture = texture_;
    isRenderTextureAssigned = true;
    // Gives the new texture its first drawing even if no swatch is painted afterwards.
    RenderAgain();
    LogInfo("AssignNewRenderTextureAndApplyToCamera_OnceOnly: texture created successfully");
}

std::string CtrLinesLandsColorTextures::GetColorGraphicFormat() const {
    LogInfo(engine::Format(
        "GetColorGraphicFormat:  will return ({0}) as defalut and supported, isSupported = ({1})",
        kColorFormat, "True"));
    return kColorFormat;
}

std::string CtrLinesLandsColorTextures::GetDepthStencilGraphicFormat() const {
    LogInfo(engine::Format(
        "GetDepthStencilGraphicFormat:  will return ({0}) as defalut and supported, isSupported = ({1})",
        kDepthStencilFormat, "True"));
    return kDepthStencilFormat;
}

void CtrLinesLandsColorTextures::SetTexture(int linesLandSquareNum_1to9, std::uint16_t materialValue) {
    if (linesLandSquareNum_1to9 < 1 || linesLandSquareNum_1to9 > kSwatchCount) {
        LogError("SetTexture: Num out of range!");
        return;
    }
    engine::SceneObject* swatch = linesLandSquareList[static_cast<std::size_t>(linesLandSquareNum_1to9 - 1)];
    if (swatch == nullptr) return;
    ChangeLinesLandSquareMaterial(*swatch, materialValue);
}

void CtrLinesLandsColorTextures::SetTexturesAll(const std::vector<std::uint16_t>& materialsIndex) {
    // A list that is too long is refused whole, before anything is painted. A shorter one repaints
    // only the first swatches and leaves the rest as they are.
    if (materialsIndex.size() > static_cast<std::size_t>(kSwatchCount)) {
        LogError("SetTexturesAll: array length out of range!");
        return;
    }
    for (std::size_t i = 0; i < materialsIndex.size(); ++i)
        SetTexture(static_cast<int>(i) + 1, materialsIndex[i]);
}

void CtrLinesLandsColorTextures::ChangeLinesLandSquareMaterial(engine::SceneObject& linesLandSquare,
                                                               std::uint16_t materialIndex) {
    // Looked up again because the menu may not have been in the scene when OnCreate ran.
    if (listMenu == nullptr) listMenu = GetEngine().FindComponentOfType<ListMenu>(true);
    if (listMenu == nullptr) {
        LogError("ChangeLinesLandSquareMaterial: no ListMenu in the scene");
        return;
    }
    // Comes after the menu test, so a failed repaint does not turn the camera on.
    RenderAgain();
    const engine::Material& line = listMenu->GetMaterialLine(materialIndex);
    for (const char* name : kLineNames) Paint(linesLandSquare.Find(name), line);
    Paint(linesLandSquare.Find(kLandName), listMenu->GetMaterialLand(materialIndex));
}

engine::Rect CtrLinesLandsColorTextures::GetRawImageUVRect(int linesLandSquareNum_1to9) {
    if (linesLandSquareNum_1to9 < 1 || linesLandSquareNum_1to9 > kSwatchCount) return {0, 0, 0, 0};
    static constexpr float kColumnX[] = {0.0f, 0.33f, 0.66f};
    static constexpr float kRowY[] = {0.66f, 0.33f, 0.0f};
    const int index = linesLandSquareNum_1to9 - 1;
    return {kColumnX[index % 3], kRowY[index / 3], 0.34f, 0.34f};
}

void CtrLinesLandsColorTextures::SetTextureToRawImage(engine::RawImage& rawImage) {
    // Lets an image ask for the texture before OnCreate has run; once the texture exists this call
    // does nothing.
    AssignNewRenderTextureAndApplyToCamera_OnceOnly();
    rawImage.texture = engine::TextureHandle{texture_.name, texture_.id};
}
