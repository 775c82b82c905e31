/*
 * Imitates an ads network with queued callbacks and overlay panels. Loads draw their outcome at
 * once but put its delivery in a queue; accepted shows and banner calls just set flags. RaiseDue
 * turns all this into events and panels: it delivers the queue, opens a pending ad, updates or
 * closes the open one, then matches the banner to the flags. It has to be called regularly, since
 * without it no answer arrives and no ad appears or closes.
 */
#include "platform/sdl/DesktopAdsNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sdl/OverlayUi.h"

namespace sdlplatform {

namespace {

const engine::Color kBackdrop = engine::Color::FromBytes(20, 24, 36);
const engine::Color kCard = engine::Color::FromBytes(46, 134, 171);
const engine::Color kLabel = engine::Color::FromBytes(241, 196, 64);
const engine::Color kClose = engine::Color::FromBytes(58, 65, 90);

engine::AdError NoFill() {
    return {1, "no fill"};
}

}  // namespace

DesktopAdsNetwork::DesktopAdsNetwork(DemoAdsOptions options) : options_(options), random_(options.seed) {}

// Seeding again restarts the sequence of fills, so the same options and the same order of loads
// give the same outcomes. Loads already queued keep the outcome they drew.
void DesktopAdsNetwork::SetOptions(const DemoAdsOptions& options) {
    options_ = options;
    options_.fillPercent = std::clamp(options_.fillPercent, 0, 100);
    random_.seed(options_.seed);
}

bool DesktopAdsNetwork::Fills() {
    std::uniform_int_distribution<int> percent(0, 99);
    // The draw is 0 to 99, so 0 percent never fills, 100 always does, and 30 fills on 0 to 29.
    return percent(random_) < options_.fillPercent;
}

void DesktopAdsNetwork::Initialize(std::string_view) {
    due_.push_back([this] {
        // The flags are set before the events, so a handler that asks for the state sees the new
        // one.
        initialized_ = true;
        rewardedAvailable_ = Fills();
        initialized.Invoke();
        rewardedVideoAvailabilityChanged.Invoke(rewardedAvailable_);
    });
}

void DesktopAdsNetwork::LoadBanner(std::string_view, engine::BannerPosition, bool) {
    // Drawn at the request, not at delivery, so the order of the calls decides which load gets
    // which draw.
    const bool fills = Fills();
    due_.push_back([this, fills] {
        bannerLoaded_ = fills;
        if (fills) {
            bannerLoaded.Invoke();
        } else {
            bannerLoadFailed.Invoke(NoFill());
        }
    });
}

void DesktopAdsNetwork::ShowBanner() {
    // Records a wish that may come before the load has finished; RaiseDue builds the strip once
    // both flags are set.
    bannerWanted_ = true;
}

void DesktopAdsNetwork::HideBanner() {
    bannerWanted_ = false;
}

void DesktopAdsNetwork::DestroyBanner() {
    bannerWanted_ = false;
    bannerLoaded_ = false;
}

void DesktopAdsNetwork::LoadInterstitial() {
    const bool fills = Fills();
    due_.push_back([this, fills] {
        interstitialReady_ = fills;
        if (fills) {
            interstitialReady.Invoke();
        } else {
            interstitialLoadFailed.Invoke(NoFill());
        }
    });
}

void DesktopAdsNetwork::ShowInterstitial(std::string_view placement) {
    // A refusal is queued like any other answer, so the caller's own call returns before the
    // failure event. It leaves interstitialReady_ set, so the loaded ad is kept.
    if (!interstitialReady_ || options_.failShows || shown_ != Shown::None) {
        due_.push_back([this] {
            interstitialShowFailed.Invoke(engine::AdError{3, "the interstitial could not be shown"});
        });
        return;
    }
    // An accepted show uses up the ad; the next one needs another LoadInterstitial.
    interstitialReady_ = false;
    pending_ = Shown::Interstitial;
    placement_ = std::string(placement);
}

void DesktopAdsNetwork::ShowRewardedVideo(std::string_view placement) {
    if (!IsRewardedVideoAvailable() || options_.failShows || shown_ != Shown::None) {
        due_.push_back([this] {
            rewardedVideoShowFailed.Invoke(engine::AdError{4, "the rewarded video could not be shown"});
        });
        return;
    }
    // Availability is left alone here and drawn anew when the video closes.
    pending_ = Shown::Rewarded;
    placement_ = std::string(placement);
}

void DesktopAdsNetwork::ClosePanel() {
    closeRequested_ = true;
}

void DesktopAdsNetwork::RaiseDue(engine::Engine& engine) {
    engine_ = &engine;
    now_ = engine.Time().RealTime();
    std::vector<std::function<void()>> due;
    // Handlers may make new requests while the loop runs. These land in the emptied due_ and wait
    // for the next call, so the vector being walked does not change.
    due.swap(due_);
    for (auto& raise : due) raise();

    // Comes after the queue, so a show requested by a handler, say on interstitialReady, opens in
    // this same step.
    if (pending_ != Shown::None && shown_ == Shown::None) {
        shown_ = pending_;
        pending_ = Shown::None;
        shownAt_ = now_;
        BuildPanel(engine);
        if (shown_ == Shown::Rewarded) {
            rewardedVideoOpened.Invoke();
        } else {
            interstitialOpened.Invoke();
            interstitialShowSucceeded.Invoke();
        }
    }
    // Also runs in the step that built the panel, which fills the countdown text that BuildPanel
    // left empty.
    if (shown_ != Shown::None) UpdatePanel(now_);

    // Worked out after UpdatePanel, so the banner makes way for a full-screen ad and returns in
    // the step that closes it.
    const bool bannerOnScreen = bannerWanted_ && bannerLoaded_ && shown_ == Shown::None;
    if (bannerOnScreen && banner_ == nullptr) BuildBanner(engine);
    if (!bannerOnScreen && banner_ != nullptr) {
        engine::Destroy(*banner_);
        banner_ = nullptr;
    }
}

void DesktopAdsNetwork::UpdatePanel(double now) {
    const double left = options_.videoSeconds - (now - shownAt_);
    const bool rewarded = shown_ == Shown::Rewarded;
    if (countdown_ != nullptr) {
        if (rewarded && left > 0) {
            // Rounded up, so "0 s" is not shown while time is left: with 5 s to run and 1.2 s
            // gone, 3.8 reads as 4.
            countdown_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
        } else {
            countdown_->text = rewarded ? "Reward earned: close the ad" : "Close the ad to go back";
        }
    }
    // The button just sets the flag, so the panel is destroyed here and not inside its own
    // button's handler.
    if (!closeRequested_) return;
    closeRequested_ = false;
    // The state is cleared before the events go out, so a handler that asks for another show is
    // not refused because of the ad just closed. That show opens at the next RaiseDue.
    const Shown closing = shown_;
    shown_ = Shown::None;
    if (panel_ != nullptr) engine::Destroy(*panel_);
    panel_ = nullptr;
    countdown_ = nullptr;
    if (closing == Shown::Rewarded) {
        // The reward comes before the closed event, and a close at exactly zero seconds left still
        // earns it.
        if (left <= 0) rewardedVideoRewarded.Invoke(engine::AdReward{placement_, "Coins", 1});
        rewardedVideoClosed.Invoke();
        // The next video is found (or not) for the next request.
        rewardedAvailable_ = Fills();
        rewardedVideoAvailabilityChanged.Invoke(rewardedAvailable_);
    } else {
        interstitialClosed.Invoke();
    }
}

// Reads shown_ for the title, so the caller must set it first.
void DesktopAdsNetwork::BuildPanel(engine::Engine& engine) {
    using namespace overlay_ui;
    engine::SceneObject& root = AddRoot(engine, "DemoAdPanel", kBackdrop);
    AddText(root, "TxtLabel", {0.05f, 0.86f}, {0.95f, 0.94f}, "DEMO AD", 44, kLabel);
    AddText(root, "TxtNetwork", {0.05f, 0.80f}, {0.95f, 0.86f}, kName, 28);
    engine::SceneObject& card = AddPanel(root, "Card", {0.1f, 0.36f}, {0.9f, 0.74f}, kCard);
    AddText(card, "TxtTitle", {0.05f, 0.55f}, {0.95f, 0.9f},
            shown_ == Shown::Rewarded ? "Rewarded video" : "Interstitial", 48);
    AddText(card, "TxtBody", {0.05f, 0.1f}, {0.95f, 0.5f},
            "This is a sample ad of the demo network. No real advertiser is shown.", 30);
    // The text belongs to the panel; UpdatePanel resets this pointer together with panel_.
    countdown_ = &AddText(root, "TxtCountdown", {0.05f, 0.24f}, {0.95f, 0.32f}, "", 36);
    AddButton(root, "BtnClose", {0.82f, 0.94f}, {0.97f, 0.99f}, kClose, "X", 36, [this] { ClosePanel(); });
    panel_ = &root;
}

void DesktopAdsNetwork::BuildBanner(engine::Engine& engine) {
    using namespace overlay_ui;
    engine::SceneObject& root = AddRoot(engine, "DemoAdBanner", engine::Color::Clear());
    // Only the strip takes presses; the rest of the screen stays the game's.
    if (auto* image = root.GetComponent<engine::Image>()) image->raycastTarget = false;
    engine::SceneObject& strip = AddPanel(root, "Strip", {0, 0}, {1, engine::kBannerScreenShare}, kBackdrop);
    AddText(strip, "TxtBanner", {0.02f, 0}, {0.98f, 1}, "DEMO AD  ·  Parcelora demo ads network", 24, kLabel);
    banner_ = &root;
}

}  // namespace sdlplatform
