#pragma once
// The ads controller on the persistent managers object, over the platform's ads network. It
// initialises the network once with the app key (an empty key: no ads on this platform), keeps a
// banner (hidden until asked for) and an interstitial loaded, shows rewarded videos and tells the
// requester when one was watched to its reward, and decides by a chance that grows with each trial
// whether a "maybe" interstitial shows. Registers with engine::Registry.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/base/Event.h"

namespace engine {
class AdsNetwork;
struct AdError;
struct AdReward;
}  // namespace engine
class NotificationMng;

class AdsCtrl : public engine::Component {
public:
    static constexpr std::string_view kInterstitialTrialsKey = "InterstitialAdTrials";
    static constexpr float kShowFailedToastSeconds = 2.0f;

    // The app's key at the ads network: the program's setting (SetConfiguredAppKey) when one is
    // given, else the game's key.
    std::string adsAppKey = ConfiguredAppKey();
    std::string rewardedVideoPlacementId = "DefaultRewardedVideo";
    std::string interstitialPlacementId = "DefaultInterstitial";
    std::string bannerPlacementId = "DefaultBanner";
    // The pending rewarded-video requester: called with true once its video earned the reward.
    std::function<void(bool)> toCall_RewardedVideoEnd;

    // The key new controllers take (process-wide; the client program sets it from its options).
    static const std::string& ConfiguredAppKey();
    static void SetConfiguredAppKey(std::string key);
    static constexpr std::string_view kDefaultAppKey = "5c0ffee42";

    // The chance (percent) that the "maybe" interstitial of this trial shows.
    static int ChanceForTrial(int trial);

    bool IsRewardedVideoAvailable() const;
    // Shows a rewarded video when one is available, remembering `callback` (it replaces any earlier
    // requester); otherwise forgets the requester and returns false at once.
    bool ShowRewardedVideoAds(std::function<void(bool)> callback);
    bool IsInterstitialAvailable() const;
    void ShowInterstitialAds();
    void ShowInterstitialAds_Request_RandomShowPercentage();
    void LoadNewBannerAds();
    void HideBannerAds();
    // Displays the loaded banner again after HideBannerAds.
    void ShowHiddenBannerAds();
    void LoadNewInterstitial();
    // The application was paused (true) or resumed.
    void OnApplicationPause(bool paused) override;

    // ---- Network events ----
    void SdkInitializationCompletedEvent();
    void RewardedVideoOnAdRewardedEvent(const engine::AdReward& reward);
    void RewardedVideoOnAdShowFailedEvent(const engine::AdError& error);
    void BannerOnAdLoadedEvent();
    void BannerOnAdLoadFailedEvent(const engine::AdError& error);
    void InterstitialOnAdClosedEvent();
    void InterstitialOnAdShowFailedEvent(const engine::AdError& error);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    engine::AdsNetwork& Network() const;
    NotificationMng* Notifications();
    void Subscribe();
    void UnsubscribeAll();

    std::vector<std::function<void()>> unsubscribe_;
};
