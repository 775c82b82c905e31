/*
 * Owns a GL frame buffer with a colour texture and a combined depth and stencil buffer, all of one
 * size. Resize builds the three together and drops them together on failure, so the target is
 * either complete or empty with zero handles. Drawing needs a successful Resize first, then Bind.
 */
#include "platform/sdl/render/RenderTarget.h"

namespace sdlplatform {

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_ != 0) glDeleteTextures(1, &colour_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    size_ = {0, 0};
}

bool RenderTarget::Resize(glm::ivec2 size) {
    // Calling this every frame with the same size costs nothing. Any other size makes new handles,
    // so a colour texture handle fetched earlier no longer holds.
    if (size == size_ && framebuffer_ != 0) return true;
    Release();
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The default frame buffer is bound again, so callers must call Bind before drawing here.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Release();
        return false;
    }
    size_ = size;
    return true;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport is not part of the frame buffer, so it has to follow the target's size.
    glViewport(0, 0, size_.x, size_.y);
}

}  // namespace sdlplatform
