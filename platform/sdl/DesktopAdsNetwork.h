#pragma once
// Our demo ads network for the desktop build. It serves ads of its own, drawn with the engine's UI
// above the game: an interstitial or a rewarded video is a full-screen panel labelled as a demo,
// with a countdown and a close button (a rewarded video closed before its countdown ends earns
// nothing), and the banner is a strip at the bottom of the screen. How often a load finds an ad
// (the fill rate) and whether showing fails are options, so players and tests can make it fail.
// Outcomes are raised at the platform events step, as a real network's are.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/AdsNetwork.h"

namespace engine {
class Engine;
class SceneObject;
class Text;
}  // namespace engine

namespace sdlplatform {

struct DemoAdsOptions {
    // Percent of loads that find an ad (0..100).
    int fillPercent = 100;
    // Every show fails (after a load that found an ad).
    bool failShows = false;
    // How long a rewarded video runs before it earns its reward, in real seconds.
    double videoSeconds = 5.0;
    std::uint64_t seed = 1;
};

class DesktopAdsNetwork : public engine::AdsNetwork {
public:
    static constexpr const char* kName = "Parcelora demo ads";

    explicit DesktopAdsNetwork(DemoAdsOptions options = {});

    std::string NetworkName() const override { return kName; }
    void Initialize(std::string_view appKey) override;
    bool IsInitialized() const override { return initialized_; }
    void LoadBanner(std::string_view placement, engine::BannerPosition position, bool adaptive) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitialReady_; }
    void ShowInterstitial(std::string_view placement) override;
    bool IsRewardedVideoAvailable() const override { return initialized_ && rewardedAvailable_; }
    void ShowRewardedVideo(std::string_view placement) override;
    void SetPaused(bool paused) override { paused_ = paused; }

    void SetOptions(const DemoAdsOptions& options);
    const DemoAdsOptions& Options() const { return options_; }

    // The platform events step: raises the answers due and keeps the panels up to date.
    void RaiseDue(engine::Engine& engine);

    // The panel on screen (tests and the automation driver press its close button).
    bool PanelShown() const { return panel_ != nullptr; }
    void ClosePanel();

private:
    enum class Shown { None, Interstitial, Rewarded };

    bool Fills();
    void BuildPanel(engine::Engine& engine);
    void BuildBanner(engine::Engine& engine);
    void UpdatePanel(double now);

    DemoAdsOptions options_;
    std::mt19937_64 random_;
    bool initialized_ = false;
    bool paused_ = false;
    bool bannerLoaded_ = false;
    bool bannerWanted_ = false;
    bool interstitialReady_ = false;
    bool rewardedAvailable_ = false;
    std::vector<std::function<void()>> due_;

    Shown pending_ = Shown::None;
    Shown shown_ = Shown::None;
    std::string placement_;
    double shownAt_ = 0.0;
    double now_ = 0.0;
    bool closeRequested_ = false;
    engine::SceneObject* panel_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::SceneObject* banner_ = nullptr;
    engine::Engine* engine_ = nullptr;
};

}  // namespace sdlplatform
