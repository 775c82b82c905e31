#pragma once
// A share sheet that records every request. By default each request completes at the next platform
// events step with the scripted result; with auto-completion off, requests wait for CompleteNext.
#include <deque>
#include <string>
#include <vector>

#include "engine/platform/ShareSheet.h"

namespace engine {

class FakeShareSheet : public ShareSheet {
public:
    void Share(const ShareRequest& request, Completion done) override;

    const std::vector<ShareRequest>& Requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }

    // The result and chosen application reported to completions (Shared, "Headless" at first).
    void SetOutcome(ShareResult result, std::string target);
    void SetAutoComplete(bool autoComplete) { autoComplete_ = autoComplete; }
    size_t PendingCount() const { return pending_.size(); }
    // Completes the oldest waiting request with the scripted outcome; false when none waits.
    bool CompleteNext();
    // The platform events step: completes what auto-completion released.
    void Pump();

private:
    struct Pending {
        Completion done;
        bool released;
    };
    std::vector<ShareRequest> requests_;
    std::deque<Pending> pending_;
    ShareResult result_ = ShareResult::Shared;
    std::string target_ = "Headless";
    bool autoComplete_ = true;
};

}  // namespace engine
