#include "platform/sdl/DesktopShareSheet.h"

#include "engine/base/Log.h"

namespace sdlplatform {

void DesktopShareSheet::Share(const engine::ShareRequest& request, Completion done) {
    engine::Log::Info("DesktopShareSheet: no share sheet on this system (" + request.subject + ")");
    waiting_.push_back(std::move(done));
}

void DesktopShareSheet::Complete() {
    std::vector<Completion> due;
    due.swap(waiting_);
    for (Completion& done : due) {
        if (done) done(engine::ShareResult::Unavailable, "");
    }
}

}  // namespace sdlplatform
