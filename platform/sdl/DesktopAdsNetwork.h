#pragma once
// A desktop has no ads network: initialising succeeds, but nothing ever loads or shows; every load
// and show reports its failure at the next platform events step, and no rewarded video is available.
#include <functional>
#include <vector>

#include "engine/platform/AdsNetwork.h"

namespace sdlplatform {

class DesktopAdsNetwork : public engine::AdsNetwork {
public:
    std::string NetworkName() const override { return ""; }
    void Initialize(std::string_view appKey) override;
    bool IsInitialized() const override { return initialized_; }
    void LoadBanner(std::string_view placement, engine::BannerPosition position, bool adaptive) override;
    void ShowBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return false; }
    void ShowInterstitial(std::string_view placement) override;
    bool IsRewardedVideoAvailable() const override { return false; }
    void ShowRewardedVideo(std::string_view placement) override;
    void SetPaused(bool) override {}

    // Raises the answers due (the platform events step).
    void RaiseDue();

private:
    static engine::AdError Unavailable();

    bool initialized_ = false;
    std::vector<std::function<void()>> due_;
};

}  // namespace sdlplatform
