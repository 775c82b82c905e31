// Our demo ads network: the rewarded video earns its reward only when closed after its countdown,
// fill rate and failures come from its options, and the banner strip shows only when asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "platform/headless/HeadlessHarness.h"
#include "platform/sdl/DesktopAdsNetwork.h"

namespace {

using sdlplatform::DemoAdsOptions;
using sdlplatform::DesktopAdsNetwork;

// Collects the network's events as short words in the order they arrive. Each test calls Make()
// once, since every call would subscribe the handlers again, and then Pump() to let requests take
// effect.
class DemoAds : public ::testing::Test {
protected:
    // The handlers are in place before Initialize(), so no event can be missed. The closing Pump()
    // lets the start take effect, after which a test may ask for a video.
    void Make(DemoAdsOptions options) {
        ads.SetOptions(options);
        ads.rewardedVideoRewarded.Subscribe(
            [this](const engine::AdReward& reward) { events.push_back("rewarded " + reward.placementName); });
        ads.rewardedVideoClosed.Subscribe([this] { events.push_back("closed"); });
        ads.rewardedVideoShowFailed.Subscribe([this](const engine::AdError&) { events.push_back("failed"); });
        ads.interstitialClosed.Subscribe([this] { events.push_back("interstitial closed"); });
        ads.interstitialShowFailed.Subscribe(
            [this](const engine::AdError&) { events.push_back("interstitial failed"); });
        ads.Initialize("5c0ffee42");
        Pump();
    }
    // One frame of the harness, then the platform events step.
    void Pump(double seconds = 0.1) {
        harness.Step(1, seconds);
        ads.RaiseDue(harness.GetEngine());
    }
    bool Shown(const std::string& name) {
        // The banner strip is looked for among the persistent roots, which do not belong to any
        // one scene. An object already marked as destroyed counts as gone even if it is still
        // listed.
        for (const engine::SceneObject& root : harness.GetEngine().PersistentObjects().Roots()) {
            if (root.name == name && !root.IsDestroyed()) return true;
        }
        return false;
    }

    // Declared before the network and so destroyed after it: the network's panels and strip live
    // in this engine.
    engine::HeadlessHarness harness;
    DesktopAdsNetwork ads;
    std::vector<std::string> events;
};

TEST_F(DemoAds, AVideoWatchedToItsEndEarnsTheRewardOnce) {
    Make({});
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo("DefaultRewardedVideo");
    Pump();
    ASSERT_TRUE(ads.PanelShown());
    // Sixty frames of 0.1 s make about 6 s, enough to outlast the countdown; the next test closes
    // after about 2 s, before it ends.
    for (int i = 0; i < 60; ++i) Pump(0.1);
    // Closing is only a request here; the Pump() after it raises the events, the reward before the
    // close.
    ads.ClosePanel();
    Pump();
    EXPECT_FALSE(ads.PanelShown());
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded DefaultRewardedVideo", "closed"}));
}

TEST_F(DemoAds, AVideoClosedBeforeItsCountdownEndsEarnsNothing) {
    Make({});
    ads.ShowRewardedVideo("DefaultRewardedVideo");
    Pump();
    for (int i = 0; i < 20; ++i) Pump(0.1);
    ads.ClosePanel();
    Pump();
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
}

TEST_F(DemoAds, FillRateAndFailuresFollowTheOptions) {
    // The two ways a show can fail: with a fill rate of 0 no video is available at all, while with
    // 100 and failing shows one is offered and fails when shown. Both must end in the same event.
    struct Row {
        const char* what;
        DemoAdsOptions options;
        bool available;
        std::vector<std::string> afterShow;
    };
    const std::vector<Row> rows = {
        {"no fill", {0, false}, false, {"failed"}},
        {"shows fail", {100, true}, true, {"failed"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new network for each row, so that no availability or pending event carries over from
        // the row before.
        DesktopAdsNetwork network;
        network.SetOptions(row.options);
        std::vector<std::string> seen;
        network.rewardedVideoShowFailed.Subscribe([&](const engine::AdError&) { seen.push_back("failed"); });
        network.Initialize("key");
        // Raising the due events is enough here; no frame has to be stepped, since no countdown is
        // involved.
        network.RaiseDue(harness.GetEngine());
        EXPECT_EQ(network.IsRewardedVideoAvailable(), row.available);
        network.ShowRewardedVideo("DefaultRewardedVideo");
        network.RaiseDue(harness.GetEngine());
        EXPECT_FALSE(network.PanelShown());
        EXPECT_EQ(seen, row.afterShow);
    }
}

TEST_F(DemoAds, TheInterstitialShowsOnceAndTheBannerOnlyWhenAskedFor) {
    Make({});
    ads.LoadInterstitial();
    ads.LoadBanner("DefaultBanner", engine::BannerPosition::Bottom, true);
    Pump();
    ASSERT_TRUE(ads.IsInterstitialReady());
    // Loading alone must not put the strip on screen, although this load has already been given
    // its step.
    EXPECT_FALSE(Shown("DemoAdBanner"));
    ads.ShowBanner();
    Pump();
    EXPECT_TRUE(Shown("DemoAdBanner"));
    ads.ShowInterstitial("DefaultInterstitial");
    Pump();
    EXPECT_TRUE(ads.PanelShown());
    // The interstitial is used up by showing it, even while its panel is still open.
    EXPECT_FALSE(ads.IsInterstitialReady());
    ads.ClosePanel();
    Pump();
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial closed"}));
    ads.ShowInterstitial("DefaultInterstitial");
    Pump();
    EXPECT_EQ(events.back(), "interstitial failed") << "nothing is ready until the next load";
    ads.HideBanner();
    // Pump() steps the engine before it raises events, so the second call runs a whole frame after
    // the network has had its turn to act on the hide.
    Pump();
    Pump();
    EXPECT_FALSE(Shown("DemoAdBanner"));
}

}  // namespace
