#pragma once
// Keeps the GL driver at most one frame ahead, as a window's swap does: after a frame is queued it is
// flushed, and the frame before it is waited for. Without it, frames that nobody shows (the offscreen
// window) pile up in a software rasteriser's queue and a later read-back waits for all of them.
// Needs the current GL context while it lives.
#include <epoxy/gl.h>

namespace sdlplatform {

class FrameThrottle {
public:
    FrameThrottle() = default;
    ~FrameThrottle();
    FrameThrottle(const FrameThrottle&) = delete;
    FrameThrottle& operator=(const FrameThrottle&) = delete;

    // Call once the frame's commands are issued.
    void FrameQueued();

private:
    GLsync previous_ = nullptr;
};

}  // namespace sdlplatform
