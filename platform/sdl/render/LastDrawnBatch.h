#pragma once
// The UI batch of the frame drawn last. A new batch with the same draws and the same vertices, over
// the same textures, gives the same pixels, so the renderer can keep the frame it has.
#include <vector>

#include "platform/sdl/render/UiBatch.h"

namespace sdlplatform {

class LastDrawnBatch {
public:
    // Whether `batch` (closed with Draws()) is the one kept; false when nothing is kept.
    bool Matches(UiBatch& batch) const;
    void Keep(UiBatch& batch);
    // Nothing is kept: the next batch draws, whatever it holds.
    void Forget() { kept_ = false; }

private:
    bool kept_ = false;
    std::vector<UiVertex> vertices_;
    std::vector<UiDraw> draws_;
};

}  // namespace sdlplatform
