#pragma once
// A desktop has no system share sheet: every request completes as Unavailable at the next platform
// events step.
#include <vector>

#include "engine/platform/ShareSheet.h"

namespace sdlplatform {

class DesktopShareSheet : public engine::ShareSheet {
public:
    void Share(const engine::ShareRequest& request, Completion done) override;
    // Completes the waiting requests (the platform events step).
    void Complete();

private:
    std::vector<Completion> waiting_;
};

}  // namespace sdlplatform
