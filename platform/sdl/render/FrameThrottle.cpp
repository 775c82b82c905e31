#include "platform/sdl/render/FrameThrottle.h"

#include <cstdint>

namespace sdlplatform {

FrameThrottle::~FrameThrottle() {
    if (previous_ != nullptr) glDeleteSync(previous_);
}

void FrameThrottle::FrameQueued() {
    GLsync queued = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    if (previous_ != nullptr) {
        // A second is far beyond any frame; the wait only bounds a driver that never answers.
        constexpr std::uint64_t kSecondInNanoseconds = 1'000'000'000;
        glClientWaitSync(previous_, 0, kSecondInNanoseconds);
        glDeleteSync(previous_);
    }
    previous_ = queued;
}

}  // namespace sdlplatform
