/*
 * Chooses the platform the engine runs on. Unless headless was asked for, a window is tried first;
 * if that gives no platform, a headless one takes its place and the reason is kept for the caller
 * to report. The caller therefore gets a platform either way, and the ads settings are passed on
 * in both cases.
 */
#include "app/client/ClientPlatform.h"

#include <cstdlib>

#include "platform/headless/HeadlessPlatform.h"

#if defined(PARCELORA_CLIENT_SDL)
#include "platform/sdl/SdlPlatform.h"
#endif

namespace client {
namespace {

#if defined(PARCELORA_CLIENT_SDL)
// A variable set to an empty string counts as unset, so DISPLAY="" does not lead to an attempt to
// open a window.
bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}
#endif

// The windowed platform, or nothing with the reason.
std::unique_ptr<engine::Platform> CreateWindowedPlatform(const AdsServing& ads, std::string& why) {
#if defined(PARCELORA_CLIENT_SDL)
    // SDL_VIDEODRIVER=offscreen renders without any display.
    if (!HasEnvironment("DISPLAY") && !HasEnvironment("WAYLAND_DISPLAY") &&
        !HasEnvironment("SDL_VIDEODRIVER")) {
        why = "no display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset)";
        return nullptr;
    }
    sdlplatform::SdlPlatformOptions options;
    options.ads.fillPercent = ads.fillPercent;
    options.ads.failShows = ads.failShows;
    std::unique_ptr<engine::Platform> platform = sdlplatform::CreateSdlPlatform(options);
    if (platform == nullptr) why = "the window could not be opened (the log says why)";
    return platform;
#else
    (void)ads;
    why = "this build has no windowed platform";
    return nullptr;
#endif
}

}  // namespace

ClientPlatform CreateClientPlatform(bool headless, const AdsServing& ads) {
    ClientPlatform result;
    // When headless was asked for, the window is not tried and fallbackReason stays empty, which
    // is how the caller tells a wish from a fallback.
    if (!headless) result.platform = CreateWindowedPlatform(ads, result.fallbackReason);
    if (result.platform == nullptr) {
        auto platform = std::make_unique<engine::HeadlessPlatform>();
        // Nothing is drawn without a window: no stand-in renderer pretends otherwise.
        platform->SetRendering(false);
        // The headless network either fills every load or none.
        engine::FakeAdsNetwork& fake = platform->FakeAds();
        // A percent of 1 therefore acts like 100 here, and 0 means no ads at all.
        fake.SetBannerLoads(ads.fillPercent > 0);
        fake.SetInterstitialLoads(ads.fillPercent > 0);
        fake.SetRewardedVideoAvailable(ads.fillPercent > 0);
        fake.SetInterstitialShowSucceeds(!ads.failShows);
        if (ads.failShows) fake.SetRewardedOutcome(engine::FakeAdsNetwork::RewardedOutcome::ShowFailed);
        // Taken before the move below empties the local pointer. It does not own the object and is
        // valid as long as result.platform holds it.
        result.headless = platform.get();
        result.platform = std::move(platform);
    }
    return result;
}

}  // namespace client
