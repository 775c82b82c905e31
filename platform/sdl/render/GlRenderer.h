#pragma once
// The GL renderer. Each frame: cameras with a render texture draw into it (cleared to transparent),
// then the frame buffer is cleared to black, screen cameras draw the 3D scene, and the UI is drawn
// over it; then `present` shows the frame (the window's blit and swap). ReadPixels reads the last
// frame back from the frame buffer, so captures do not depend on the window.
//
// Needs a current GL context (ES 3.0 or desktop 3.3 core) while it lives.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/Renderer.h"
#include "platform/sdl/render/LastDrawnBatch.h"
#include "platform/sdl/render/MeshPass.h"
#include "platform/sdl/render/RenderTarget.h"
#include "platform/sdl/render/TextDrawer.h"
#include "platform/sdl/render/TextureCache.h"
#include "platform/sdl/render/UiBatch.h"
#include "platform/sdl/render/UiPass.h"

namespace engine {
class Camera;
class ImageLibrary;
}  // namespace engine

namespace sdlplatform {

class GlRenderer : public engine::Renderer {
public:
    // Shows a drawn frame: its frame buffer and size.
    using Present = std::function<void(const RenderTarget& frame)>;

    // Null, with `error` set, when the shaders or the frame buffer cannot be made.
    static std::unique_ptr<GlRenderer> Create(bool es, const engine::ImageLibrary& images,
                                              std::string& error);

    void SetPresent(Present present) { present_ = std::move(present); }
    // The frame's size in pixels (the engine's screen size); applied at the next Render.
    void SetFrameSize(glm::ivec2 size) { frameSize_ = size; }
    glm::ivec2 FrameSize() const { return frameSize_; }

    void Render(engine::Engine& engine) override;
    bool ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgb) override;
    // Draws the last frame into the window's frame buffer of `drawable` pixels, centred with black
    // bars.
    void ShowIn(glm::ivec2 drawable);

    // Draws made by the UI in the last frame (for the bench and tests).
    std::size_t LastUiDrawCount() const { return lastUiDraws_; }
    // Draws made by the last screen camera's 3D pass.
    std::size_t LastMeshDrawCount() const { return meshes_.LastDrawCount(); }

    // The window needs the frame again (it was exposed or resized): the next Render draws and shows it.
    void RedrawNext() { redrawNext_ = true; }
    // Every frame drawn, changed or not (the bench's baseline for the cost of drawing).
    void SetDrawEveryFrame(bool every) { drawEveryFrame_ = every; }
    // Renders that drew (and presented) a frame, those of them that drew only a changed area, and
    // renders that kept the last frame.
    std::uint64_t DrawnFrames() const { return drawnFrames_; }
    std::uint64_t PartFrames() const { return partFrames_; }
    std::uint64_t KeptFrames() const { return keptFrames_; }

private:
    // The whole frame. With cameras: they draw first, then the UI is collected over them; without
    // them, batch_ as Render collected it.
    // `area`: only these pixels are drawn again (no cameras only).
    void DrawFrame(engine::Engine& engine, const std::vector<engine::Camera*>& cameras, bool camerasDraw,
                   const ClipRect& area);

    // The UI of the frame into batch_, with what it hides dropped and its whole-frame shades folded.
    void CollectUi(engine::Engine& engine);

    GlRenderer(const engine::ImageLibrary& images)
        : textures_(images), meshes_(textures_), ui_(textures_, texts_) {}

    TextureCache textures_;
    TextDrawer texts_;
    MeshPass meshes_;
    UiPass ui_;
    UiBatch batch_;
    UiBatch showBatch_;
    LastDrawnBatch lastDrawn_;
    UiBatchRenderer batchRenderer_;
    RenderTarget frame_;
    glm::ivec2 frameSize_{720, 1280};
    Present present_;
    bool drawn_ = false;
    // How much the UI's folded shades darken the 3D scene under it.
    float shadeUnderUi_ = 1.0f;
    std::size_t lastUiDraws_ = 0;
    bool redrawNext_ = false;
    bool drawEveryFrame_ = false;
    std::uint64_t drawnFrames_ = 0;
    std::uint64_t partFrames_ = 0;
    std::uint64_t keptFrames_ = 0;
    std::uint64_t uploadsDrawn_ = 0;
    glm::ivec2 sizeDrawn_{0, 0};
    // What the cameras saw in the frame drawn last (MeshPass::Describe), and in this one.
    bool drawnWithCameras_ = false;
    std::vector<double> sceneDrawn_;
    std::vector<double> sceneNow_;
    // Lists kept between frames, so that drawing allocates nothing once the scene is built.
    std::vector<engine::Camera*> cameras_;
    std::vector<std::uint8_t> readBack_;
};

}  // namespace sdlplatform
