// The lobby's settings overlay (sign-out offered, the language switched in place) and its rewarded
// video through the ads controller: a video watched to its end is credited through the server once,
// one closed early is credited nothing.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/shell/CtrlSetting.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace {

constexpr const char* kBox = "MainRoomScene/Canvas/SettingPnl/pnl_SettingMainCover/Box/";
// The tag MessageMngRooms::s_AdsShown sends, which asks the server for the credit.
constexpr std::uint16_t kAdsShownTag = 22;

class LobbySettingsAndAds : public LobbyFixture {
protected:
    CtrlSetting& Setting() { return Find<CtrlSetting>(); }
    std::string Read(const std::string& path) { return Ui().ReadText(path).text; }
    // The lobby with a rewarded video ready and the player allowed to watch it.
    void OpenWithVideo(engine::FakeAdsNetwork::RewardedOutcome outcome) {
        OpenReturningLobby();
        H().Platform().FakeAds().SetRewardedOutcome(outcome);
        // The fake network belongs to the engine, so it is set up after the lobby is open. The
        // frame that follows lets the game notice the video, and clearing the record leaves just
        // the requests the video itself causes.
        H().Platform().FakeAds().SetRewardedVideoAvailable(true);
        H().Step(1, kFrame);
        sent.clear();
    }
};

TEST_F(LobbySettingsAndAds, TheOverlayOffersSignOutOnEveryPage) {
    OpenReturningLobby();
    Click(std::string(kMain) + "btnSetting");
    struct Row {
        const char* press;
        const char* titleKey;
    };
    // The rows are steps of one walk and depend on their order: the page as it opens, then the
    // credits, then back to the first page, from which sign-out is pressed below.
    const Row rows[] = {
        {nullptr, "Setting"}, {"pnl_MainSetting/btnCredits", "Credits"}, {"btnBack", "Setting"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.titleKey);
        if (row.press != nullptr) Click(std::string(kBox) + row.press);
        EXPECT_EQ(Setting().TitleKey(), row.titleKey);
        EXPECT_TRUE(Setting().btn_Logout->Object().ActiveSelf());
    }
    Click(std::string(kBox) + "pnl_MainSetting/btn_Logout");
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(PopupKey(), "Logout_Msg");
}

TEST_F(LobbySettingsAndAds, SwitchingToArabicReappliesTheVisibleTextsAndMirrorsTheSliders) {
    OpenReturningLobby();
    const std::string coinsLabel = std::string(kMain) + "btnShop/Txt";
    Click(std::string(kMain) + "btnSetting");
    // Read before the switch, so the text can be shown to have changed as well as to match the
    // Arabic dictionary.
    const std::string englishShop = Read(coinsLabel);
    Click(std::string(kBox) + "pnl_MainSetting/Btn_AR");
    EXPECT_TRUE(WaitingShown());
    EXPECT_EQ(LanguagesManager::Instance().LanguageCurrentTag, 0);
    EXPECT_NE(Read(coinsLabel), englishShop);
    EXPECT_EQ(Read(coinsLabel), LanguagesManager::Instance().GetString("Shop"));
    EXPECT_EQ(Read(std::string(kBox) + "TitleBand/txt_SideTitle"), "الإعدادات");
    EXPECT_EQ(Setting().slider_AudioEffect->Direction(), engine::SliderDirection::RightToLeft);
    // The waiting indicator is still up after 1.3 s and gone after 1.5 s, counted from the end of
    // the frame that Click runs. The two checks bracket its closing time without relying on an
    // exact frame.
    H().StepSeconds(1.3, kFrame);
    EXPECT_TRUE(WaitingShown());
    H().StepSeconds(0.2, kFrame);
    EXPECT_FALSE(WaitingShown());
}

TEST_F(LobbySettingsAndAds, AVideoWatchedToItsEndIsCreditedOnce) {
    OpenWithVideo(engine::FakeAdsNetwork::RewardedOutcome::Rewarded);
    Lobby().ClickAdsContinue();
    // Several frames pass so that a second credit request, if one were sent late, would raise the
    // count above 1.
    H().Step(5, kFrame);
    EXPECT_EQ(CountSent(kAdsShownTag), 1u);
    EXPECT_FALSE(PopupShown());
}

TEST_F(LobbySettingsAndAds, AVideoClosedEarlyIsCreditedNothing) {
    OpenWithVideo(engine::FakeAdsNetwork::RewardedOutcome::ClosedWithoutReward);
    Lobby().ClickAdsContinue();
    H().Step(5, kFrame);
    EXPECT_EQ(CountSent(kAdsShownTag), 0u);
}

TEST_F(LobbySettingsAndAds, NoVideoShowsTheLobbysOwnErrorAtOnce) {
    OpenReturningLobby();
    sent.clear();
    Lobby().ClickAdsContinue();
    // Checked before any frame has run, so the error has to come from the call itself. The frames
    // afterwards make sure that no credit request follows it.
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(PopupKey(), "Ads_Error");
    H().Step(3, kFrame);
    EXPECT_EQ(CountSent(kAdsShownTag), 0u);
}

}  // namespace
