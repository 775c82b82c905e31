/*
 * Reports queued happenings to the engine at each poll in a fixed order: pauses, a window close,
 * share results, ad events, then the test's hook.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "engine/Engine.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(glm::ivec2 screenSize, double clockStart)
    : clock_(clockStart), screenSize_(screenSize), audio_(clock_) {}

void HeadlessPlatform::PollEvents(Engine& engine) {
    ++polls_;
    std::vector<bool> pauses;
    // Emptied before reporting, so a pause queued by a handler waits for the next poll and does
    // not disturb the loop.
    pauses.swap(pauses_);
    for (bool paused : pauses) engine.NotifyApplicationPause(paused);
    if (closeQueued_) {
        closeQueued_ = false;
        engine.RequestQuit();
    }
    share_.Pump();
    ads_.Pump();
    if (pollHook_) pollHook_(engine);
}

}  // namespace engine
