// The ads controller over the headless ads network: start-up, the rewarded-video requester, the
// "maybe" interstitial and its trial counter, and a platform without an app key.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/AdsNetwork.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/shell/AdsCtrl.h"
#include "game/shell/NotificationMng.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

class AdsCtrlTest : public ShellFixture {
protected:
    void TearDown() override {
        // The configured key is static and outlives the harness. Without this reset, the empty key
        // set by one test would switch off ads in the tests that run after it.
        AdsCtrl::SetConfiguredAppKey(std::string(AdsCtrl::kDefaultAppKey));
        ShellFixture::TearDown();
    }
    engine::FakeAdsNetwork& Network() { return H().Platform().FakeAds(); }
    AdsCtrl& Ads() { return Find<AdsCtrl>(); }
    // Started, the network initialised and an interstitial loaded.
    void StartReady() {
        Start();
        // The network finishes its start-up and the interstitial load over later frames, so a test
        // that reads its state directly after Start() would be too early.
        H().Step(3);
        ASSERT_TRUE(Network().IsInterstitialReady());
    }
    // Queues a reward and steps one frame to deliver it. The placement is captured by value
    // because the queued function runs after this call has set it up, not while it is being
    // written.
    void Reward(std::string placement) {
        Network().RaiseLater([this, placement] {
            Network().rewardedVideoRewarded.Invoke(engine::AdReward{placement, "Coins", 1});
        });
        H().Step();
    }
};

TEST_F(AdsCtrlTest, StartsTheNetworkWithTheKeyAndKeepsTheBannerHiddenUntilAskedFor) {
    StartReady();
    EXPECT_EQ(Network().CountRequests(std::string("Initialize ") + std::string(AdsCtrl::kDefaultAppKey)), 1u);
    EXPECT_EQ(Network().CountRequests("LoadBanner DefaultBanner Bottom adaptive"), 1u);
    EXPECT_TRUE(Network().BannerLoaded());
    // Loading the banner and showing it are separate steps: it is ready here, but stays out of
    // sight until ShowHiddenBannerAds().
    EXPECT_FALSE(Network().BannerVisible());
    EXPECT_TRUE(H().Log().Contains("Banner ads loaded"));
    Ads().ShowHiddenBannerAds();
    EXPECT_TRUE(Network().BannerVisible());
}

TEST_F(AdsCtrlTest, AnEmptyAppKeyReportsTheUnsupportedPlatformAndServesNothing) {
    // The key has to be set before Start(), since the controller decides during start-up whether
    // to initialise the network.
    AdsCtrl::SetConfiguredAppKey("");
    Start();
    H().Step(3);
    EXPECT_TRUE(H().Log().Contains("AdsCtrl: Unsupported platform for ads (Headless)"));
    EXPECT_EQ(Network().CountRequests("Initialize"), 0u);
    // The network itself now has a video, so the two false results below come from the controller
    // having no key and not from a missing video.
    Network().SetRewardedVideoAvailable(true);
    EXPECT_FALSE(Ads().IsRewardedVideoAvailable());
    EXPECT_FALSE(Ads().ShowRewardedVideoAds([](bool) {}));
}

TEST_F(AdsCtrlTest, WithoutAVideoTheRequestReturnsFalseAtOnceAndForgetsTheRequester) {
    StartReady();
    int calls = 0;
    EXPECT_FALSE(Ads().ShowRewardedVideoAds([&](bool) { ++calls; }));
    // A refused request must not keep its callback. If it did, the reward raised below would call
    // a requester that has already been told false.
    EXPECT_FALSE(static_cast<bool>(Ads().toCall_RewardedVideoEnd));
    EXPECT_EQ(Network().CountRequests("ShowRewardedVideo"), 0u);
    EXPECT_TRUE(
        H().Log().Contains("ShowRewardedVideo: Tring to show rewarded video before it is ready?!..."));
    Reward("DefaultRewardedVideo");
    EXPECT_EQ(calls, 0);
}

TEST_F(AdsCtrlTest, OnlyTheRewardOfItsPlacementCallsTheRequesterAndOnlyOnce) {
    StartReady();
    Network().SetRewardedVideoAvailable(true);
    // The network's own outcome brings no reward: only the rewards below arrive.
    Network().SetRewardedOutcome(engine::FakeAdsNetwork::RewardedOutcome::ClosedWithoutReward);
    H().Step();
    struct Row {
        const char* placement;
        int callsAfter;
    };
    // The rows run in order against a single request, so the counts add up. The wrong placement
    // leaves 0, the lower-case name matches because case is ignored and gives 1, and the exact
    // name stays at 1 because the callback was cleared by the first match.
    const Row rows[] = {{"OtherPlacement", 0}, {"defaultrewardedvideo", 1}, {"DefaultRewardedVideo", 1}};
    int calls = 0;
    // Starts empty, so that a callback that never came differs from one that came with false.
    std::optional<bool> result;
    ASSERT_TRUE(Ads().ShowRewardedVideoAds([&](bool finished) {
        ++calls;
        result = finished;
    }));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.placement);
        Reward(row.placement);
        EXPECT_EQ(calls, row.callsAfter);
    }
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_FALSE(static_cast<bool>(Ads().toCall_RewardedVideoEnd));
    EXPECT_TRUE(
        H().Log().Contains("PlacementName: (OtherPlacement), RewardName: (Coins),  RewardAmount: (1)"));
}

TEST_F(AdsCtrlTest, AFailedShowTellsThePlayerAndDoesNotCallTheRequester) {
    StartReady();
    Network().SetRewardedVideoAvailable(true);
    Network().SetRewardedOutcome(engine::FakeAdsNetwork::RewardedOutcome::ShowFailed);
    H().Step();
    int calls = 0;
    // True means only that the show was started. The failure arrives in the frames stepped below,
    // and the player gets a toast while the requester hears nothing, not even false.
    ASSERT_TRUE(Ads().ShowRewardedVideoAds([&](bool) { ++calls; }));
    H().Step(2);
    EXPECT_EQ(calls, 0);
    NotificationMng& notifications = Find<NotificationMng>();
    EXPECT_TRUE(notifications.toastPnl->ActiveSelf());
    EXPECT_EQ(notifications.toastTxt->keyNameCompineExtraText.value_or(""),
              "Error occure on showing ads, try later");
    EXPECT_TRUE(H().Log().Contains("RewardedVideoAdShowFailedEvent: Error occure: (show failed)"));
}

TEST_F(AdsCtrlTest, TheFirstMaybeRequestNeverShowsAndTheChanceGrowsWithTheTrials) {
    StartReady();
    // With nothing stored yet, the request only counts: the counter becomes 1 and no ad is shown.
    // It also gets that first request out of the way, since the rows below expect that a stored 0
    // can lead to a show.
    Ads().ShowInterstitialAds_Request_RandomShowPercentage();
    EXPECT_EQ(settings.GetInt("InterstitialAdTrials", -1), 1);
    EXPECT_EQ(Network().CountRequests("ShowInterstitial"), 0u);

    struct Row {
        int stored;
        int chance;
    };
    // The chance belongs to the trial being made, which is the stored count plus one. A stored 2
    // makes trial 3 at 15 percent, a stored 13 makes trial 14 at 75, and from a stored 14 on the
    // ad is certain.
    const Row rows[] = {{0, 10}, {1, 10}, {2, 15}, {3, 15},  {4, 25},  {5, 25},   {6, 35},
                        {7, 35}, {8, 50}, {9, 50}, {10, 75}, {13, 75}, {14, 100}, {30, 100}};
    for (const Row& row : rows) {
        // Each round moves the generator on, so four rounds try a row with different draws.
        for (int draw = 0; draw < 4; ++draw) {
            SCOPED_TRACE(testing::Message() << "stored " << row.stored << ", draw " << draw);
            EXPECT_EQ(AdsCtrl::ChanceForTrial(row.stored + 1), row.chance);
            // Made ready again for each round, because a shown interstitial is used up and without
            // a ready one the counter would not move.
            Network().MakeInterstitialReady();
            H().Step();
            settings.SetInt("InterstitialAdTrials", row.stored);
            Network().ClearRequests();
            // A copy of the generator foretells the draw without advancing the real one. This
            // holds as long as the controller's first draw in the request is the same Range(0,
            // 100). A draw of 12 with 2 stored is below 15, so the ad shows and the counter
            // returns to 0; with 1 stored it is not below 10, and the counter becomes 2.
            engine::Random predictor = random;
            const bool expectShown = predictor.Range(0, 100) < row.chance;
            Ads().ShowInterstitialAds_Request_RandomShowPercentage();
            EXPECT_EQ(Network().CountRequests("ShowInterstitial DefaultInterstitial"), expectShown ? 1u : 0u);
            EXPECT_EQ(settings.GetInt("InterstitialAdTrials", -1), expectShown ? 0 : row.stored + 1);
        }
    }
}

TEST_F(AdsCtrlTest, NoReadyInterstitialLeavesTheCounterAlone) {
    Network().SetInterstitialLoads(false);
    Start();
    H().Step(3);
    // A stored 14 would make the next trial certain, so only the missing interstitial can hold the
    // ad back. The counter must keep its 14, so the player's trials are not lost.
    settings.SetInt("InterstitialAdTrials", 14);
    Ads().ShowInterstitialAds_Request_RandomShowPercentage();
    Ads().ShowInterstitialAds();
    EXPECT_EQ(settings.GetInt("InterstitialAdTrials"), 14);
    EXPECT_EQ(Network().CountRequests("ShowInterstitial"), 0u);
}

TEST_F(AdsCtrlTest, AClosedInterstitialLoadsTheNextOne) {
    StartReady();
    Ads().ShowInterstitialAds();
    EXPECT_FALSE(Network().IsInterstitialReady());
    H().Step(3);
    EXPECT_TRUE(Network().IsInterstitialReady());
    // The first load belongs to start-up and the second follows the close of the shown ad.
    EXPECT_EQ(Network().CountRequests("LoadInterstitial"), 2u);
}

}  // namespace
