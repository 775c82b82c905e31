#pragma once
// The ads controller on the persistent managers object, over the platform's ads network. This build
// serves no ads: no rewarded video or interstitial is ever reported available. The banner calls of
// the loading scene go to the network as they are.
#include "engine/Component.h"

class AdsCtrl : public engine::Component {
public:
    // Displays the loaded banner again after HideBannerAds.
    void ShowHiddenBannerAds();
    void HideBannerAds();
    bool IsRewardedVideoAvailable() const { return false; }
    bool IsInterstitialAvailable() const { return false; }

protected:
    void OnCreate() override;
};
