/*
 * Every request is logged as a text line, and its answer is a closure put in a queue by
 * RaiseLater, so no event is raised inside the request itself. Pump runs the closures in the order
 * they were queued. Load results and readiness change inside those closures, so a caller sees them
 * only after a Pump. The scripted outcome is read when the request is made, so changing the script
 * afterwards affects only later requests.
 */
#include "platform/headless/FakeAdsNetwork.h"

#include <algorithm>

namespace engine {

void FakeAdsNetwork::Initialize(std::string_view appKey) {
    requests_.push_back("Initialize " + std::string(appKey));
    // With success scripted off, the request is recorded but no event ever answers it.
    if (!initializeSucceeds_) return;
    RaiseLater([this] {
        initialized_ = true;
        initialized.Invoke();
    });
}

void FakeAdsNetwork::LoadBanner(std::string_view placement, BannerPosition position, bool adaptive) {
    requests_.push_back("LoadBanner " + std::string(placement) +
                        (position == BannerPosition::Bottom ? " Bottom" : " Top") +
                        (adaptive ? " adaptive" : " fixed"));
    const bool loads = bannerLoads_;
    const AdError error = bannerError_;
    RaiseLater([this, loads, error] {
        // A successful load also makes the banner visible, with no ShowBanner needed. A failed one
        // leaves both flags alone, so a banner loaded earlier stays up.
        if (loads) {
            bannerLoaded_ = true;
            bannerVisible_ = true;
            bannerLoaded.Invoke();
        } else {
            bannerLoadFailed.Invoke(error);
        }
    });
}

void FakeAdsNetwork::ShowBanner() {
    requests_.push_back("ShowBanner");
    // Has no effect on a banner that is not loaded: the flag stays false until a load is answered.
    bannerVisible_ = bannerLoaded_;
}

void FakeAdsNetwork::HideBanner() {
    requests_.push_back("HideBanner");
    bannerVisible_ = false;
}

void FakeAdsNetwork::DestroyBanner() {
    requests_.push_back("DestroyBanner");
    bannerLoaded_ = false;
    bannerVisible_ = false;
}

void FakeAdsNetwork::LoadInterstitial() {
    requests_.push_back("LoadInterstitial");
    const bool loads = interstitialLoads_;
    const AdError error = interstitialError_;
    RaiseLater([this, loads, error] {
        if (loads) {
            interstitialReady_ = true;
            interstitialReady.Invoke();
        } else {
            interstitialLoadFailed.Invoke(error);
        }
    });
}

void FakeAdsNetwork::MakeInterstitialReady() {
    // Ignores the load script. The flag is set in the closure, so IsInterstitialReady keeps its
    // old value until the next Pump.
    RaiseLater([this] {
        interstitialReady_ = true;
        interstitialReady.Invoke();
    });
}

void FakeAdsNetwork::ShowInterstitial(std::string_view placement) {
    requests_.push_back("ShowInterstitial " + std::string(placement));
    // Readiness is judged now, so a show made while the ready event is still queued fails. A
    // scripted failure keeps the ready flag for another try.
    if (!interstitialReady_ || !interstitialShowSucceeds_) {
        RaiseLater([this] { interstitialShowFailed.Invoke(AdError{3, "no interstitial is ready"}); });
        return;
    }
    // Used up before the events go out: a second show in the same frame fails with code 3 until
    // another interstitial is ready.
    interstitialReady_ = false;
    RaiseLater([this] {
        interstitialOpened.Invoke();
        interstitialShowSucceeded.Invoke();
        interstitialClosed.Invoke();
    });
}

void FakeAdsNetwork::ShowRewardedVideo(std::string_view placement) {
    requests_.push_back("ShowRewardedVideo " + std::string(placement));
    if (!rewardedAvailable_ || rewardedOutcome_ == RewardedOutcome::ShowFailed) {
        // The scripted error counts only while a video is available; otherwise code 4 is reported,
        // whatever the script says.
        const AdError error =
            rewardedAvailable_ ? rewardedError_ : AdError{4, "no rewarded video is available"};
        RaiseLater([this, error] { rewardedVideoShowFailed.Invoke(error); });
        return;
    }
    AdReward reward = reward_;
    // Filled in on a copy, so the scripted reward keeps its empty name and the next show reports
    // its own placement.
    if (reward.placementName.empty()) reward.placementName = std::string(placement);
    const bool rewarded = rewardedOutcome_ == RewardedOutcome::Rewarded;
    RaiseLater([this, reward, rewarded] {
        rewardedVideoOpened.Invoke();
        // The reward comes before the closed event, so a closed handler can already tell whether
        // one was earned.
        if (rewarded) rewardedVideoRewarded.Invoke(reward);
        rewardedVideoClosed.Invoke();
    });
}

void FakeAdsNetwork::SetPaused(bool paused) {
    requests_.push_back(paused ? "SetPaused true" : "SetPaused false");
}

void FakeAdsNetwork::SetBannerLoads(bool loads, AdError error) {
    bannerLoads_ = loads;
    bannerError_ = std::move(error);
}

void FakeAdsNetwork::SetInterstitialLoads(bool loads, AdError error) {
    interstitialLoads_ = loads;
    interstitialError_ = std::move(error);
}

void FakeAdsNetwork::SetRewardedVideoAvailable(bool available) {
    // Setting the same value again raises nothing; handlers hear only of real changes.
    if (available == rewardedAvailable_) return;
    rewardedAvailable_ = available;
    RaiseLater([this, available] { rewardedVideoAvailabilityChanged.Invoke(available); });
}

void FakeAdsNetwork::SetRewardedOutcome(RewardedOutcome outcome, AdReward reward, AdError error) {
    rewardedOutcome_ = outcome;
    reward_ = std::move(reward);
    rewardedError_ = std::move(error);
}

size_t FakeAdsNetwork::CountRequests(std::string_view prefix) const {
    return static_cast<size_t>(std::count_if(requests_.begin(), requests_.end(), [&](const std::string& r) {
        // A request shorter than the prefix is compared whole and so does not match; an empty
        // prefix counts every request.
        return std::string_view(r).substr(0, prefix.size()) == prefix;
    }));
}

void FakeAdsNetwork::Pump() {
    // The count is fixed first, so an event queued by a handler waits for the next Pump. Without
    // this, a handler that reloads after each failure would loop forever.
    size_t count = queued_.size();
    while (count-- > 0 && !queued_.empty()) {
        // Taken off the queue before it runs, so a handler that calls Pump itself cannot raise it
        // twice; the emptiness check above covers what such a call drains.
        std::function<void()> raise = std::move(queued_.front());
        queued_.pop_front();
        raise();
    }
}

}  // namespace engine
