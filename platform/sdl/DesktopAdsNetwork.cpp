#include "platform/sdl/DesktopAdsNetwork.h"

namespace sdlplatform {

engine::AdError DesktopAdsNetwork::Unavailable() {
    return {-1, "no ads network on this system"};
}

void DesktopAdsNetwork::Initialize(std::string_view) {
    due_.push_back([this] {
        initialized_ = true;
        initialized.Invoke();
    });
}

void DesktopAdsNetwork::LoadBanner(std::string_view, engine::BannerPosition, bool) {
    due_.push_back([this] { bannerLoadFailed.Invoke(Unavailable()); });
}

void DesktopAdsNetwork::LoadInterstitial() {
    due_.push_back([this] { interstitialLoadFailed.Invoke(Unavailable()); });
}

void DesktopAdsNetwork::ShowInterstitial(std::string_view) {
    due_.push_back([this] { interstitialShowFailed.Invoke(Unavailable()); });
}

void DesktopAdsNetwork::ShowRewardedVideo(std::string_view) {
    due_.push_back([this] { rewardedVideoShowFailed.Invoke(Unavailable()); });
}

void DesktopAdsNetwork::RaiseDue() {
    std::vector<std::function<void()>> due;
    due.swap(due_);
    for (auto& raise : due) raise();
}

}  // namespace sdlplatform
