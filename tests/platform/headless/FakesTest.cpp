// The stepped clock and the recording fakes of the headless platform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessHarness.h"

namespace engine {
namespace {

// Uses exact equality on purpose. Adding 0.1 over and over in binary floating point can drift in
// the last digits, and tests that compare times would then depend on how many steps were taken.
TEST(SteppedClock, StepsAreExact) {
    SteppedClock clock(2.5);
    for (int i = 0; i < 10; ++i) clock.Advance(0.1);
    EXPECT_EQ(clock.Now(), 3.5);
    // Both a negative step and an earlier absolute time must leave the clock at 3.5; only the
    // later value 4.0 moves it.
    clock.Advance(-1.0);
    clock.Set(1.0);
    EXPECT_EQ(clock.Now(), 3.5) << "never back";
    clock.Set(4.0);
    EXPECT_EQ(clock.Now(), 4.0);
}

TEST(FakeAudio, RecordsPlaysAndKnowsWhenAClipEnds) {
    SteppedClock clock;
    FakeAudioOutput audio(clock);
    audio.RegisterClip("Click", AudioClip{1000, 1, std::vector<std::int16_t>(500)});        // 0.5 s
    audio.RegisterClip("Background", AudioClip{1000, 2, std::vector<std::int16_t>(2000)});  // 1 s stereo
    // The sample vector holds the values of both channels, so the duration is 2000 / 2 channels /
    // 1000 per second = 1.0 s. Forgetting the channels would give 2 s.
    EXPECT_DOUBLE_EQ((AudioClip{1000, 2, std::vector<std::int16_t>(2000)}.Duration()), 1.0);
    auto click = audio.CreatePlayer();
    auto music = audio.CreatePlayer();
    click->SetClip("Click");
    // Volumes above 1 are cut to 1, so 1.5 reads back as 1.0.
    click->SetVolume(1.5f);
    EXPECT_EQ(click->Volume(), 1.0f);
    music->SetClip("Background");
    music->SetLoop(true);
    music->SetVolume(0.6f);
    click->Play();
    music->Play();
    // Playing is judged by the stepped clock alone: at 0.4 s the half-second click still runs, and
    // at 0.6 s it is over without anyone having stopped it.
    clock.Advance(0.4);
    EXPECT_TRUE(click->IsPlaying());
    clock.Advance(0.2);
    EXPECT_FALSE(click->IsPlaying()) << "a half-second clip ends";
    // The clock now stands at 5.6 s, far past the one-second clip, so only the loop flag keeps the
    // music playing.
    clock.Advance(5.0);
    EXPECT_TRUE(music->IsPlaying()) << "a looping clip goes on";
    EXPECT_TRUE(audio.IsClipPlaying("Background"));
    EXPECT_FLOAT_EQ(audio.VolumeOf("Background"), 0.6f);
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());

    // A play of an unregistered clip makes no sound but is still recorded, with known set to
    // false, so a test can spot a misspelt clip name.
    auto missing = audio.CreatePlayer();
    missing->SetClip("Nope");
    missing->Play();
    EXPECT_FALSE(missing->IsPlaying());
    EXPECT_EQ(audio.PlayedClips(), (std::vector<std::string>{"Click", "Background", "Nope"}));
    EXPECT_FALSE(audio.Records().back().known);
    EXPECT_EQ(audio.PlayCount("Click"), 1u);
    EXPECT_EQ(audio.PlayerCount(), 3u);
    // The count covers living players: destroying one takes it from 3 to 2, while its record in
    // the list of plays is a separate matter.
    missing.reset();
    EXPECT_EQ(audio.PlayerCount(), 2u);
}

TEST(FakeShare, CompletesAtTheNextPlatformStep) {
    HeadlessHarness h;
    std::vector<std::string> results;
    // Notes the result name, a space and the target, so a successful share reads "Shared
    // Headless".
    auto done = [&](ShareResult result, const std::string& target) {
        results.push_back(std::string(ShareResultName(result)) + " " + target);
    };
    h.Platform().Share().Share({"Parcelora", "Parcelora", "Join room 42", ""}, done);
    EXPECT_TRUE(results.empty());
    h.Step(1);
    EXPECT_EQ(results, (std::vector<std::string>{"Shared Headless"}));
    ASSERT_EQ(h.Platform().FakeShare().Requests().size(), 1u);
    EXPECT_EQ(h.Platform().FakeShare().Requests()[0].text, "Join room 42");

    // With automatic completion off, the request stays pending through any number of steps until
    // the test finishes it by hand. That lets a test look at the time while the share sheet is
    // open.
    h.Platform().FakeShare().SetAutoComplete(false);
    h.Platform().FakeShare().SetOutcome(ShareResult::Dismissed, "");
    h.Platform().Share().Share({"", "", "picture", "/tmp/shared img.png"}, done);
    h.Step(3);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(h.Platform().FakeShare().CompleteNext());
    // The trailing space is right: the scripted target is empty, so nothing follows the separator.
    EXPECT_EQ(results.back(), "Dismissed ");
    // Each call finishes one pending request, and false means that none was left.
    EXPECT_FALSE(h.Platform().FakeShare().CompleteNext());
}

// Two records are compared at the end: the events the network raised, in their order, and the
// requests made to it. Requests are noted at once, events arrive with the next step, so the two
// lists do not line up entry by entry.
TEST(FakeAds, ScriptedOutcomesArriveAsEventsAtTheNextStep) {
    HeadlessHarness h;
    FakeAdsNetwork& ads = h.Platform().FakeAds();
    AdsNetwork& sdk = h.Platform().Ads();
    std::vector<std::string> events;
    sdk.initialized.Subscribe([&] { events.push_back("initialized"); });
    sdk.bannerLoaded.Subscribe([&] { events.push_back("banner loaded"); });
    sdk.bannerLoadFailed.Subscribe(
        [&](const AdError& e) { events.push_back("banner failed: " + e.description); });
    sdk.interstitialReady.Subscribe([&] { events.push_back("interstitial ready"); });
    sdk.interstitialClosed.Subscribe([&] { events.push_back("interstitial closed"); });
    sdk.interstitialShowFailed.Subscribe(
        [&](const AdError&) { events.push_back("interstitial show failed"); });
    sdk.rewardedVideoAvailabilityChanged.Subscribe(
        [&](bool a) { events.push_back(a ? "video available" : "no video"); });
    sdk.rewardedVideoRewarded.Subscribe([&](const AdReward& r) {
        events.push_back("rewarded " + r.placementName + " " + r.rewardName + " " +
                         std::to_string(r.rewardAmount));
    });
    sdk.rewardedVideoShowFailed.Subscribe(
        [&](const AdError& e) { events.push_back("video failed: " + e.description); });

    sdk.Initialize("1a2b3c4d5");
    EXPECT_FALSE(sdk.IsInitialized());
    h.Step(1);
    EXPECT_TRUE(sdk.IsInitialized());
    sdk.LoadBanner("DefaultBanner", BannerPosition::Bottom, true);
    sdk.LoadInterstitial();
    h.Step(1);
    // Hiding leaves the banner loaded; the fake tracks loaded and visible as separate states.
    sdk.HideBanner();
    EXPECT_TRUE(ads.BannerLoaded());
    EXPECT_FALSE(ads.BannerVisible());
    sdk.ShowInterstitial("DefaultInterstitial");
    // Showing uses the loaded interstitial up at once, before any step. The second show therefore
    // fails, and the next step delivers "closed" for the first and "show failed" for the second.
    EXPECT_FALSE(sdk.IsInterstitialReady());
    sdk.ShowInterstitial("DefaultInterstitial");  // none ready any more
    h.Step(1);

    // This failure is queued ahead of the availability change below, and a single step delivers
    // them in that order.
    sdk.ShowRewardedVideo("DefaultRewardedVideo");  // none available
    ads.SetRewardedVideoAvailable(true);
    h.Step(1);
    EXPECT_TRUE(sdk.IsRewardedVideoAvailable());
    sdk.ShowRewardedVideo("DefaultRewardedVideo");
    // The outcome is fixed when the video is shown, not when the event is delivered. The show
    // above keeps the default reward of 1 for its own placement, although its event arrives after
    // this line; the show below gets the scripted placement and 5 coins.
    ads.SetRewardedOutcome(FakeAdsNetwork::RewardedOutcome::Rewarded, {"OtherPlacement", "Coins", 5});
    sdk.ShowRewardedVideo("DefaultRewardedVideo");
    ads.SetBannerLoads(false, {7, "no fill"});
    sdk.LoadBanner("DefaultBanner", BannerPosition::Bottom, true);
    h.Step(1);
    // Raises no event, and so appears among the requests alone.
    sdk.SetPaused(true);

    const std::vector<std::string> expected = {
        "initialized",
        "banner loaded",
        "interstitial ready",
        "interstitial closed",
        "interstitial show failed",
        "video failed: no rewarded video is available",
        "video available",
        "rewarded DefaultRewardedVideo Coins 1",
        "rewarded OtherPlacement Coins 5",
        "banner failed: no fill",
    };
    EXPECT_EQ(events, expected);
    const std::vector<std::string> requests = {
        "Initialize 1a2b3c4d5",
        "LoadBanner DefaultBanner Bottom adaptive",
        "LoadInterstitial",
        "HideBanner",
        "ShowInterstitial DefaultInterstitial",
        "ShowInterstitial DefaultInterstitial",
        "ShowRewardedVideo DefaultRewardedVideo",
        "ShowRewardedVideo DefaultRewardedVideo",
        "ShowRewardedVideo DefaultRewardedVideo",
        "LoadBanner DefaultBanner Bottom adaptive",
        "SetPaused true",
    };
    EXPECT_EQ(ads.Requests(), requests);
    // Counts by the name of the call, whatever its arguments, and includes the show that failed.
    EXPECT_EQ(ads.CountRequests("ShowRewardedVideo"), 3u);
}

TEST(FakeUrlsAndApplication, RecordWhatWasAsked) {
    HeadlessHarness h;
    EXPECT_TRUE(h.Platform().Urls().Open("https://example.org/privacy"));
    // A refused address is still recorded, so a test can check what was asked for even when
    // opening fails.
    h.Platform().FakeUrls().SetAccepts(false);
    EXPECT_FALSE(h.Platform().Urls().Open("mailto:support@example.org"));
    EXPECT_EQ(h.Platform().FakeUrls().Opened(),
              (std::vector<std::string>{"https://example.org/privacy", "mailto:support@example.org"}));
    EXPECT_EQ(h.Platform().App().PlatformName(), "Headless");
    EXPECT_FALSE(h.Platform().App().TemporaryCachePath().empty());
    EXPECT_FALSE(h.Platform().App().QuitRequested());
}

TEST(FakeRenderer, CountsFramesAndReadsAKnownPattern) {
    HeadlessHarness h;
    h.Step(3);
    EXPECT_EQ(h.Platform().FakeRender().FramesRendered(), 3u);
    EXPECT_EQ(h.Platform().FakeRender().LastFrame(), 3u);
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(h.Platform().GetRenderer()->ReadPixels(10, 20, 2, 2, rgb));
    // The pattern is red = x, green = y, blue = 128, three bytes per pixel, row by row: (10,20),
    // (11,20), (10,21), (11,21). A swapped axis or a wrong row order would show at once.
    EXPECT_EQ(rgb, (std::vector<std::uint8_t>{10, 20, 128, 11, 20, 128, 10, 21, 128, 11, 21, 128}));
    // An area of zero width is refused, not answered with an empty success.
    EXPECT_FALSE(h.Platform().GetRenderer()->ReadPixels(0, 0, 0, 5, rgb));
    // With rendering off the frame is still stepped but not drawn, so the count stays at 3.
    h.Platform().SetRendering(false);
    h.Step(1);
    EXPECT_EQ(h.Platform().FakeRender().FramesRendered(), 3u);
    EXPECT_EQ(h.Platform().ScreenSize(), glm::ivec2(720, 1280));
}

}  // namespace
}  // namespace engine
