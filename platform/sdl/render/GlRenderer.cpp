#include "platform/sdl/render/GlRenderer.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene3d/Camera.h"
#include "platform/sdl/FrameFit.h"
#include "platform/sdl/render/UiGeometry.h"

namespace sdlplatform {
namespace {

// The depth buffer shares its words with an unused stencil; clearing both writes whole words, where
// clearing the depth alone makes the software rasteriser keep the stencil bits of every pixel.
constexpr GLbitfield kClearFrame = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(bool es, const engine::ImageLibrary& images,
                                               std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(images));
    if (!renderer->batchRenderer_.Init(es, renderer->textures_.White(), error) ||
        !renderer->meshes_.Init(es, error)) {
        error = "GL renderer shaders: " + error;
        return nullptr;
    }
    if (!renderer->frame_.Resize(renderer->frameSize_)) {
        error = "GL renderer: no frame buffer";
        return nullptr;
    }
    return renderer;
}

void GlRenderer::Render(engine::Engine& engine) {
    if (!frame_.Resize(frameSize_)) {
        engine::Log::Error("GlRenderer: cannot make a frame buffer of " + std::to_string(frameSize_.x) +
                           " x " + std::to_string(frameSize_.y));
        return;
    }
    engine.FindComponentsOfType(cameras_);
    const std::vector<engine::Camera*>& cameras = cameras_;
    const bool camerasDraw =
        std::any_of(cameras.begin(), cameras.end(), [](const engine::Camera* c) { return c->IsEnabled(); });
    if (camerasDraw) {
        // The frame is kept only when every camera would see the same scene and the UI is the same.
        sceneNow_.clear();
        for (engine::Camera* camera : cameras) {
            if (camera->IsEnabled()) meshes_.Describe(engine, *camera, sceneNow_);
        }
        if (!drawEveryFrame_ && !redrawNext_ && drawn_ && drawnWithCameras_ && sizeDrawn_ == frameSize_ &&
            sceneNow_ == sceneDrawn_) {
            batch_.Clear();
            CollectUi(engine);
            const bool glyphsChanged = texts_.Upload();
            const std::optional<glm::ivec4> area = lastDrawn_.ChangedArea(batch_, frameSize_);
            if (!glyphsChanged && uploadsDrawn_ == textures_.Uploads() && area && (*area)[2] == 0) {
                ++keptFrames_;
                texts_.EndFrame();
                meshes_.EndFrame();
                return;
            }
        }
        sceneDrawn_.swap(sceneNow_);
        // Render textures are drawn before the UI that shows them is collected.
        DrawFrame(engine, cameras, true, std::nullopt);
        return;
    }
    CollectUi(engine);
    const bool glyphsChanged = texts_.Upload();
    // Only a batch over the same textures and glyphs as the frame shown may redraw a part of it.
    ClipRect area;
    if (!drawEveryFrame_ && !redrawNext_ && !glyphsChanged && drawn_ && !drawnWithCameras_ &&
        sizeDrawn_ == frameSize_ && uploadsDrawn_ == textures_.Uploads()) {
        area = lastDrawn_.ChangedArea(batch_, frameSize_);
    }
    if (area && ((*area)[2] == 0 || (*area)[3] == 0)) {
        ++keptFrames_;
        texts_.EndFrame();
        return;
    }
    if (area) ++partFrames_;
    DrawFrame(engine, cameras, false, area);
}

void GlRenderer::CollectUi(engine::Engine& engine) {
    batch_.Clear();
    ui_.Collect(engine, frameSize_, batch_);
    shadeUnderUi_ = batch_.Settle(textures_.White(), frameSize_);
}

void GlRenderer::DrawFrame(engine::Engine& engine, const std::vector<engine::Camera*>& cameras,
                           bool camerasDraw, const ClipRect& area) {
    for (engine::Camera* camera : cameras) {
        if (!camera->IsEnabled() || camera->targetTexture.IsEmpty()) continue;
        RenderTarget* target = textures_.TargetOf(camera->targetTexture);
        if (target == nullptr) continue;
        target->Bind();
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(kClearFrame);
        meshes_.Draw(engine, *camera);
    }

    // The UI is collected before the screen cameras draw: a shade over the whole frame darkens the
    // scene under it instead of being drawn over it.
    if (camerasDraw) {
        CollectUi(engine);
        texts_.Upload();
    }
    frame_.Bind();
    if (camerasDraw) {
        // The first screen camera's background fills the frame.
        engine::Color background(0.0f, 0.0f, 0.0f, 1.0f);
        for (const engine::Camera* camera : cameras) {
            if (camera->IsEnabled() && camera->targetTexture.IsEmpty()) {
                background = camera->background;
                break;
            }
        }
        glClearColor(background.r * shadeUnderUi_, background.g * shadeUnderUi_, background.b * shadeUnderUi_,
                     1.0f);
        glClear(kClearFrame);
        for (engine::Camera* camera : cameras) {
            if (camera->IsEnabled() && camera->targetTexture.IsEmpty())
                meshes_.Draw(engine, *camera, shadeUnderUi_);
        }
    } else if (!batch_.CoversFrame()) {
        // Without cameras nothing reads the depth buffer; a frame the UI covers needs no clear at all.
        if (area) {
            glEnable(GL_SCISSOR_TEST);
            glScissor((*area)[0], (*area)[1], (*area)[2], (*area)[3]);
        }
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    batchRenderer_.Draw(batch_, frameSize_, area);
    lastUiDraws_ = batch_.Draws().size();
    lastDrawn_.Keep(batch_);
    drawnWithCameras_ = camerasDraw;
    texts_.EndFrame();
    meshes_.EndFrame();
    drawn_ = true;
    redrawNext_ = false;
    sizeDrawn_ = frameSize_;
    uploadsDrawn_ = textures_.Uploads();
    ++drawnFrames_;
    if (present_) present_(frame_);
}

void GlRenderer::ShowIn(glm::ivec2 drawable) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!drawn_) return;
    const FrameFit fit = FrameFit::Of(frame_.Size(), drawable);
    showBatch_.Clear();
    UiGeometry(showBatch_.Use(frame_.ColourTexture(), std::nullopt))
        .Quad({fit.offset.x, fit.offset.y, fit.size.x, fit.size.y}, {0, 0, 1, 1}, engine::Color::White(),
              UvMap{false});
    batchRenderer_.Draw(showBatch_, drawable);
}

bool GlRenderer::ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgb) {
    const glm::ivec2 size = frame_.Size();
    if (!drawn_ || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > size.x || y + height > size.y)
        return false;
    std::vector<std::uint8_t>& rgba = readBack_;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Every queued draw lands first: on Mesa's llvmpipe a read-back after the frame had been shown
    // returned the frame before it otherwise.
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.Framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // RGBA is the one read-back format every GL kind must offer.
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height); i < n;
         ++i) {
        rgb[i * 3] = rgba[i * 4];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    return true;
}

}  // namespace sdlplatform
