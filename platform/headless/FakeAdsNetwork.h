#pragma once
// An ads network that shows nothing: it records every request (as text lines such as
// "Initialize 1a2b3c4d5", "LoadBanner DefaultBanner Bottom adaptive", "ShowRewardedVideo
// DefaultRewardedVideo") and answers with scriptable outcomes, raised as events at the next platform events
// step.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AdsNetwork.h"

namespace engine {

class FakeAdsNetwork : public AdsNetwork {
public:
    enum class RewardedOutcome { Rewarded, ClosedWithoutReward, ShowFailed };

    std::string NetworkName() const override { return "Headless"; }
    void Initialize(std::string_view appKey) override;
    bool IsInitialized() const override { return initialized_; }
    void LoadBanner(std::string_view placement, BannerPosition position, bool adaptive) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitialReady_; }
    void ShowInterstitial(std::string_view placement) override;
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable_; }
    void ShowRewardedVideo(std::string_view placement) override;
    void SetPaused(bool paused) override;

    // ---- Script (all succeed at first; no rewarded video is available at first) ----
    void SetInitializeSucceeds(bool succeeds) { initializeSucceeds_ = succeeds; }
    void SetBannerLoads(bool loads, AdError error = {1, "no fill"});
    void SetInterstitialLoads(bool loads, AdError error = {1, "no fill"});
    void SetInterstitialShowSucceeds(bool succeeds) { interstitialShowSucceeds_ = succeeds; }
    // Changes availability now and raises the availability event at the next step.
    void SetRewardedVideoAvailable(bool available);
    // What showing a rewarded video does; an empty reward placement means the placement shown.
    void SetRewardedOutcome(RewardedOutcome outcome, AdReward reward = {"", "Coins", 1},
                            AdError error = {2, "show failed"});
    // Makes an interstitial ready at once (raising the ready event at the next step).
    void MakeInterstitialReady();

    // ---- Inspection ----
    const std::vector<std::string>& Requests() const { return requests_; }
    // Requests that start with `prefix`.
    size_t CountRequests(std::string_view prefix) const;
    void ClearRequests() { requests_.clear(); }
    bool BannerLoaded() const { return bannerLoaded_; }
    bool BannerVisible() const { return bannerVisible_; }
    size_t QueuedEventCount() const { return queued_.size(); }

    // The platform events step: raises the events queued before it began.
    void Pump();
    // Queues any event (for tests that need an outcome the script does not cover).
    void RaiseLater(std::function<void()> raise) { queued_.push_back(std::move(raise)); }

private:
    std::vector<std::string> requests_;
    std::deque<std::function<void()>> queued_;
    bool initialized_ = false;
    bool initializeSucceeds_ = true;
    bool bannerLoads_ = true;
    AdError bannerError_{1, "no fill"};
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    bool interstitialLoads_ = true;
    AdError interstitialError_{1, "no fill"};
    bool interstitialReady_ = false;
    bool interstitialShowSucceeds_ = true;
    bool rewardedAvailable_ = false;
    RewardedOutcome rewardedOutcome_ = RewardedOutcome::Rewarded;
    AdReward reward_{"", "Coins", 1};
    AdError rewardedError_{2, "show failed"};
};

}  // namespace engine
