/*
 * Passes the game's ad requests to the platform's ads network and handles the events that come
 * back. The first frame subscribes the handlers and then starts the network; once it reports
 * ready, a banner and an interstitial are loaded, and an interstitial that closes or fails to show
 * leads to the next load. A rewarded video leaves its requester in toCall_RewardedVideoEnd until
 * the reward event takes it out. The count of interstitial tries is kept in the settings store,
 * not in the object.
 */
#include "game/shell/AdsCtrl.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/platform/AdsNetwork.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "game/shell/NotificationMng.h"

namespace {

// The string is built on first use, so the key can be read or set at any point of the start-up.
// Controllers copy it when they are constructed; a later change does not reach those that exist.
std::string& AppKeySetting() {
    static std::string key(AdsCtrl::kDefaultAppKey);
    return key;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first, because std::equal reads as many characters from b as a
    // has. The casts keep negative char values away from std::tolower, where they are undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Subscribes `handler` to `event` and returns how to take it off again.
template <typename EventT, typename Handler>
std::function<void()> Attach(EventT& event, Handler handler) {
    // The returned function holds a reference to the event, so the event must still exist when it
    // is called.
    const engine::SubscriptionId id = event.Subscribe(std::move(handler));
    return [&event, id] { event.Unsubscribe(id); };
}

}  // namespace

const std::string& AdsCtrl::ConfiguredAppKey() {
    return AppKeySetting();
}

void AdsCtrl::SetConfiguredAppKey(std::string key) {
    AppKeySetting() = std::move(key);
}

// The steps apply to the count of tries since the last shown interstitial, this one included: the
// 2nd has 10 percent, the 5th 25, and from the 15th on it is 100.
int AdsCtrl::ChanceForTrial(int trial) {
    if (trial <= 2) return 10;
    if (trial <= 4) return 15;
    if (trial <= 6) return 25;
    if (trial <= 8) return 35;
    if (trial <= 10) return 50;
    if (trial <= 14) return 75;
    return 100;
}

// ---- Life cycle ----

void AdsCtrl::OnCreate() {
    engine::Log::Info("Ads Awake called");
    engine::Registry::Instance().Register(*this);
}

void AdsCtrl::OnFirstFrame() {
    engine::Log::Info("Ads start called");
    if (adsAppKey.empty()) {
        engine::Log::Warning(engine::Format("AdsCtrl: Unsupported platform for ads ({0})",
                                            GetEngine().Platform().App().PlatformName()));
        return;
    }
    // Subscribing comes before Initialize, so that an initialized event raised during that call is
    // not missed. Without a key neither happens, and no network event reaches this object.
    Subscribe();
    Network().Initialize(adsAppKey);
}

void AdsCtrl::OnDestroyed() {
    // The handlers hold a plain this pointer, so they must come off before the controller is gone.
    UnsubscribeAll();
    engine::Registry::Instance().Unregister(*this);
}

void AdsCtrl::Subscribe() {
    // A filled list means the handlers are already attached; attaching them again would run each
    // one twice per event.
    if (!unsubscribe_.empty()) return;
    engine::AdsNetwork& ads = Network();
    unsubscribe_.push_back(Attach(ads.initialized, [this] { SdkInitializationCompletedEvent(); }));
    unsubscribe_.push_back(Attach(ads.rewardedVideoRewarded,
                                  [this](const engine::AdReward& r) { RewardedVideoOnAdRewardedEvent(r); }));
    unsubscribe_.push_back(Attach(ads.rewardedVideoShowFailed,
                                  [this](const engine::AdError& e) { RewardedVideoOnAdShowFailedEvent(e); }));
    unsubscribe_.push_back(Attach(ads.bannerLoaded, [this] { BannerOnAdLoadedEvent(); }));
    unsubscribe_.push_back(
        Attach(ads.bannerLoadFailed, [this](const engine::AdError& e) { BannerOnAdLoadFailedEvent(e); }));
    unsubscribe_.push_back(Attach(ads.interstitialClosed, [this] { InterstitialOnAdClosedEvent(); }));
    unsubscribe_.push_back(Attach(ads.interstitialShowFailed,
                                  [this](const engine::AdError& e) { InterstitialOnAdShowFailedEvent(e); }));
}

void AdsCtrl::UnsubscribeAll() {
    for (auto& undo : unsubscribe_) undo();
    // Emptying the list also lets Subscribe attach the handlers anew.
    unsubscribe_.clear();
}

engine::AdsNetwork& AdsCtrl::Network() const {
    return GetEngine().Platform().Ads();
}

// Asks the registry first and searches the engine's components only when nothing is registered.
// The result can be null, so callers must check it.
NotificationMng* AdsCtrl::Notifications() {
    if (NotificationMng* registered = engine::Registry::Instance().Find<NotificationMng>().Get())
        return registered;
    return GetEngine().FindComponentOfType<NotificationMng>(true);
}

// ---- Requests ----

bool AdsCtrl::IsRewardedVideoAvailable() const {
    return !adsAppKey.empty() && Network().IsRewardedVideoAvailable();
}

bool AdsCtrl::ShowRewardedVideoAds(std::function<void(bool)> callback) {
    if (!IsRewardedVideoAvailable()) {
        engine::Log::Warning("ShowRewardedVideo: Tring to show rewarded video before it is ready?!...");
        // The new callback is neither stored nor called here, and an earlier one is dropped; the
        // caller learns of it only from the false result.
        toCall_RewardedVideoEnd = nullptr;
        return false;
    }
    // Stored before the video is started, so the requester is in place even if the network raises
    // its event during the call.
    toCall_RewardedVideoEnd = std::move(callback);
    Network().ShowRewardedVideo(rewardedVideoPlacementId);
    return true;
}

bool AdsCtrl::IsInterstitialAvailable() const {
    return !adsAppKey.empty() && Network().IsInterstitialReady();
}

void AdsCtrl::ShowInterstitialAds() {
    if (IsInterstitialAvailable()) Network().ShowInterstitial(interstitialPlacementId);
}

void AdsCtrl::ShowInterstitialAds_Request_RandomShowPercentage() {
    // A request made while no interstitial is ready does not count as a try.
    if (!IsInterstitialAvailable()) return;
    engine::SettingsStore* settings = GetEngine().Services().settings;
    if (settings == nullptr) return;
    if (!settings->HasKey(kInterstitialTrialsKey)) {
        // The very first request only starts the count and shows nothing. The second one reads 1,
        // becomes trial 2 and makes the first draw, at 10 percent.
        settings->SetInt(kInterstitialTrialsKey, 1);
    } else {
        // A negative stored count is treated as 0, so the trial is at least 1.
        const int trial = std::max(0, settings->GetInt(kInterstitialTrialsKey)) + 1;
        engine::Random* random = GetEngine().Services().random;
        // Without a random service the draw is 0, which is below the lowest chance of 10, so the
        // interstitial is shown.
        const int draw = random != nullptr ? random->Range(0, 100) : 0;
        if (draw < ChanceForTrial(trial)) {
            // After a show the count restarts at 0 and not at a missing key, so the next request
            // is trial 1 and already draws.
            settings->SetInt(kInterstitialTrialsKey, 0);
            ShowInterstitialAds();
        } else {
            settings->SetInt(kInterstitialTrialsKey, trial);
        }
    }
    settings->Save();
}

void AdsCtrl::LoadNewBannerAds() {
    engine::Log::Info("LoadNewBannerAds called");
    // Takes the old banner off first. The new one is hidden as well when it arrives, so a banner
    // that was on display needs ShowHiddenBannerAds after the load.
    Network().HideBanner();
    Network().LoadBanner(bannerPlacementId, engine::BannerPosition::Bottom, true);
}

void AdsCtrl::HideBannerAds() {
    engine::Log::Info("HideBannerAds called");
    Network().HideBanner();
}

void AdsCtrl::ShowHiddenBannerAds() {
    engine::Log::Info("ShowHiddenBannerAds called");
    Network().ShowBanner();
}

void AdsCtrl::LoadNewInterstitial() {
    Network().LoadInterstitial();
}

void AdsCtrl::OnApplicationPause(bool paused) {
    Network().SetPaused(paused);
}

// ---- Network events ----

void AdsCtrl::SdkInitializationCompletedEvent() {
    engine::Log::Info("AdsCtrl: the ads network is ready (" + Network().NetworkName() + ")");
    LoadNewBannerAds();
    LoadNewInterstitial();
}

void AdsCtrl::RewardedVideoOnAdRewardedEvent(const engine::AdReward& reward) {
    if (EqualsIgnoringCase(reward.placementName, rewardedVideoPlacementId)) {
        engine::Log::Info("AdsCtrl: the rewarded video was watched to its end");
        // The requester is taken out before it is called, so it runs once and may itself call
        // ShowRewardedVideoAds; clearing the member afterwards would wipe the callback stored by
        // that call. The explicit nullptr is needed because a moved-from std::function has no
        // specified content.
        std::function<void(bool)> requester = std::move(toCall_RewardedVideoEnd);
        toCall_RewardedVideoEnd = nullptr;
        if (requester) requester(true);
    } else {
        // A reward for another placement leaves the pending requester untouched.
        engine::Log::Error("AdsCtrl: the rewarded placement (" + reward.placementName + ") is not assigned");
    }
    engine::Log::Info(engine::Format("PlacementName: ({0}), RewardName: ({1}),  RewardAmount: ({2})",
                                     reward.placementName, reward.rewardName, reward.rewardAmount));
}

void AdsCtrl::RewardedVideoOnAdShowFailedEvent(const engine::AdError& error) {
    engine::Log::Warning("RewardedVideoAdShowFailedEvent: Error occure: (" + error.description + ")");
    if (NotificationMng* notifications = Notifications())
        notifications->Toast_Initiate(kShowFailedToastSeconds, "empty",
                                      "Error occure on showing ads, try later", false);
}

void AdsCtrl::BannerOnAdLoadedEvent() {
    // A loaded banner is kept ready but out of sight until ShowHiddenBannerAds is called.
    Network().HideBanner();
    engine::Log::Info("Banner ads loaded");
}

void AdsCtrl::BannerOnAdLoadFailedEvent(const engine::AdError& error) {
    engine::Log::Warning("BannerAds fail to load: " + error.description);
}

void AdsCtrl::InterstitialOnAdClosedEvent() {
    // The shown interstitial is used up, so the next one is requested right away to be ready for a
    // later request.
    LoadNewInterstitial();
}

void AdsCtrl::InterstitialOnAdShowFailedEvent(const engine::AdError& error) {
    engine::Log::Warning("AdsCtrl: the interstitial failed to show (" + error.description + ")");
    LoadNewInterstitial();
}
