#include "game/shell/AdsCtrl.h"

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

void AdsCtrl::OnCreate() {
    engine::Log::Info("Ads Awake called");
}

void AdsCtrl::ShowHiddenBannerAds() {
    engine::Log::Info("ShowHiddenBannerAds called");
    GetEngine().Platform().Ads().ShowBanner();
}

void AdsCtrl::HideBannerAds() {
    engine::Log::Info("HideBannerAds called");
    GetEngine().Platform().Ads().HideBanner();
}
