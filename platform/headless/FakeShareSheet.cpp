#include "platform/headless/FakeShareSheet.h"

namespace engine {

void FakeShareSheet::Share(const ShareRequest& request, Completion done) {
    requests_.push_back(request);
    pending_.push_back({std::move(done), autoComplete_});
}

void FakeShareSheet::SetOutcome(ShareResult result, std::string target) {
    result_ = result;
    target_ = std::move(target);
}

bool FakeShareSheet::CompleteNext() {
    if (pending_.empty()) return false;
    Completion done = std::move(pending_.front().done);
    pending_.pop_front();
    if (done) done(result_, target_);
    return true;
}

void FakeShareSheet::Pump() {
    // Only the requests that were waiting when the step began; a completion may share again.
    size_t released = 0;
    for (const Pending& p : pending_) {
        if (!p.released) break;
        ++released;
    }
    for (size_t i = 0; i < released; ++i) CompleteNext();
}

}  // namespace engine
