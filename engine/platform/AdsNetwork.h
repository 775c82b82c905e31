#pragma once
// An ads mediation network: initialisation with an app key, a banner, interstitials and rewarded
// videos. Requests return at once; outcomes arrive as the events below, raised on the main thread at
// a platform events step.
#include <string>
#include <string_view>

#include "engine/base/Event.h"

namespace engine {

struct AdError {
    int code = 0;
    std::string description;
};

// The placement a rewarded video was shown for, and its reward.
struct AdReward {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

enum class BannerPosition { Bottom, Top };

// The share of the screen's height a banner takes: a network draws it that high, the game keeps
// its controls out of it.
inline constexpr float kBannerScreenShare = 0.05f;

class AdsNetwork {
public:
    virtual ~AdsNetwork() = default;

    // Which network serves ("" when none does).
    virtual std::string NetworkName() const = 0;

    virtual void Initialize(std::string_view appKey) = 0;
    virtual bool IsInitialized() const = 0;

    // Banner. `adaptive`: the network's standard size made adaptive to the screen width.
    virtual void LoadBanner(std::string_view placement, BannerPosition position, bool adaptive) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    // Interstitial.
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(std::string_view placement) = 0;

    // Rewarded video.
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(std::string_view placement) = 0;

    // The application was paused (true) or resumed (false).
    virtual void SetPaused(bool paused) = 0;

    // ---- Events ----
    Event<> initialized;

    Event<> bannerLoaded;
    Event<const AdError&> bannerLoadFailed;
    Event<> bannerClicked;
    Event<> bannerScreenPresented;
    Event<> bannerScreenDismissed;
    Event<> bannerLeftApplication;

    Event<> interstitialReady;
    Event<const AdError&> interstitialLoadFailed;
    Event<> interstitialOpened;
    Event<> interstitialClicked;
    Event<> interstitialShowSucceeded;
    Event<const AdError&> interstitialShowFailed;
    Event<> interstitialClosed;

    Event<> rewardedVideoOpened;
    Event<> rewardedVideoClosed;
    // Availability changed: true when a video became available, false when none is.
    Event<bool> rewardedVideoAvailabilityChanged;
    Event<const AdError&> rewardedVideoShowFailed;
    Event<const AdReward&> rewardedVideoRewarded;
    Event<const AdReward&> rewardedVideoClicked;
};

}  // namespace engine
