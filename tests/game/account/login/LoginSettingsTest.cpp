// The settings overlay in the login scene: its pages, the volumes, the language change, the outside
// links, and a sign-out that leaves nothing of the profile behind for the next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/shell/AudioMng.h"
#include "game/shell/CtrlSetting.h"
#include "game/shell/SettingLinks.h"
#include "tests/game/account/login/LoginFixture.h"

namespace {

// Paths are relative to the login page. kBox ends in a slash so that Press and PageShown can
// append a name directly, and Press("btnBack") clicks SettingPnl/pnl_SettingMainCover/Box/btnBack.
constexpr std::string_view kCover = "SettingPnl/pnl_SettingMainCover";
constexpr std::string_view kBox = "SettingPnl/pnl_SettingMainCover/Box/";

class LoginSettings : public ConnectedLogin {
protected:
    // SettingLinks::Current() is static and outlives the fixture, and the links test writes into
    // it. The reset sits here because TearDown also runs after an ASSERT has cut a test short.
    void TearDown() override {
        SettingLinks::ResetForTests();
        ConnectedLogin::TearDown();
    }
    CtrlSetting& Setting() { return *Registered<CtrlSetting>(); }
    AudioMng& Audio() { return *E().FindComponentOfType<AudioMng>(true); }
    engine::UiResult Press(std::string_view inBox) { return Click(std::string(kBox) + std::string(inBox)); }
    bool PageShown(std::string_view page) { return Shown(std::string(kBox) + std::string(page)); }
    // ReadText takes the full path, so kPage is put in front here. The Click and Shown helpers
    // take the path below the page.
    std::string TitleText() {
        return Ui().ReadText(std::string(kPage) + std::string(kBox) + "TitleBand/txt_SideTitle").text;
    }
};

TEST_F(LoginSettings, EveryPageHasItsTitleAndNoSignOutButtonInTheLoginScene) {
    ASSERT_TRUE(Click("btnSetting"));
    struct Row {
        const char* press;
        const char* page;
        const char* titleKey;
    };
    // The rows depend on their order, as each starts on the page the row before left open. The
    // null press checks the page the overlay opens with, and btnBack must return to the main page
    // before btnCredits, which lies on it, can be pressed.
    const Row rows[] = {
        {nullptr, "pnl_MainSetting", "Setting"},
        {"pnl_MainSetting/btnPrivacy", "pnl_TearmsPrivPnl", "Terms_And_Conditions"},
        {"btnBack", "pnl_MainSetting", "Setting"},
        {"pnl_MainSetting/btnCredits", "pnl_Credits_txt", "Credits"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.titleKey);
        if (row.press != nullptr) {
            ASSERT_TRUE(Press(row.press)) << row.press;
        }
        EXPECT_TRUE(PageShown(row.page));
        // The key tells which page the controller believes is open; the next check reads the label
        // itself, so a title that was set but not drawn would be noticed.
        EXPECT_EQ(Setting().TitleKey(), row.titleKey);
        EXPECT_EQ(TitleText(), LanguagesManager::Instance().GetString(row.titleKey));
        EXPECT_FALSE(Setting().btn_Logout->Object().ActiveInHierarchy());
    }
}

// Follows one volume change from the slider to the audio manager at once, and to the settings file
// only on the closing Back.
TEST_F(LoginSettings, VolumesChangeLiveAndAreStoredOnlyWhenTheMainPageCloses) {
    ASSERT_TRUE(Click("btnSetting"));
    // These are the volumes of a profile that has none stored. The sign-out test expects the same
    // two numbers again after the profile is cleared.
    EXPECT_FLOAT_EQ(Setting().slider_AudioBackground->Value(), 0.6f);
    EXPECT_FLOAT_EQ(Setting().slider_AudioEffect->Value(), 0.9f);
    Setting().slider_AudioBackground->SetValue(0.25f);
    Setting().slider_AudioEffect->SetValue(0.5f);
    // No frame is stepped between SetValue and this check, so the slider has to pass its value on
    // within the call.
    EXPECT_FLOAT_EQ(Audio().audioBackground_Volume, 0.25f);
    EXPECT_FLOAT_EQ(Audio().audioEffect_Volume, 0.5f);

    // Back from the terms page only returns to the main page.
    ASSERT_TRUE(Press("pnl_MainSetting/btnPrivacy"));
    ASSERT_TRUE(Press("btnBack"));
    EXPECT_TRUE(Shown(kCover));
    EXPECT_TRUE(PageShown("pnl_MainSetting"));
    // The first Back has already been handled here, so a missing key shows that leaving a sub-page
    // writes nothing.
    EXPECT_FALSE(profile->Settings().HasKey("AudioBackground_Int"));

    // The second Back starts from the main page. It closes the cover and writes both volumes, as
    // floats despite the _Int in their keys.
    ASSERT_TRUE(Press("btnBack"));
    EXPECT_FALSE(Shown(kCover));
    EXPECT_FLOAT_EQ(profile->Settings().GetFloat("AudioBackground_Int"), 0.25f);
    EXPECT_FLOAT_EQ(profile->Settings().GetFloat("AudioEffect_Int"), 0.5f);
    EXPECT_TRUE(Logged("Back clicked and titleKey  : (Setting)"));
}

TEST_F(LoginSettings, ChangingTheLanguageWaitsBehindTheIndicatorAndMirrorsTheSliders) {
    ASSERT_TRUE(Click("btnSetting"));
    ASSERT_TRUE(Press("pnl_MainSetting/Btn_AR"));
    // Tag 0 goes with Btn_AR and tag 1 with English, the value the unknown-button test finds
    // unchanged.
    EXPECT_EQ(LanguagesManager::Instance().LanguageCurrentTag, 0);
    EXPECT_TRUE(WaitingPanelShown());
    // The expected title is written out, so the check doesn't lean on the language table. The next
    // one reads a button outside the overlay, which must be relabelled as well.
    EXPECT_EQ(TitleText(), "الإعدادات");
    EXPECT_EQ(Ui().ReadText(std::string(kPage) + "mainLoginPageUIPnl/btnLoginMain/Txt").text,
              LanguagesManager::Instance().GetString("Login"));
    EXPECT_EQ(Setting().slider_AudioBackground->Direction(), engine::SliderDirection::RightToLeft);
    EXPECT_EQ(Setting().slider_AudioEffect->Direction(), engine::SliderDirection::RightToLeft);
    // The default of -1 keeps a missing key from passing for the stored tag 0.
    EXPECT_EQ(profile->Settings().GetInt(LoginPageMng::kLanguageKey, -1), 0);

    // Brackets the waiting time: the indicator is still up after 1.4 seconds and gone after 1.4 +
    // 0.2 = 1.6 seconds.
    H().StepSeconds(1.4, kFrame);
    EXPECT_TRUE(WaitingPanelShown());
    H().StepSeconds(0.2, kFrame);
    EXPECT_FALSE(WaitingPanelShown());

    ASSERT_TRUE(Press("pnl_MainSetting/Btn_EN"));
    EXPECT_EQ(TitleText(), "Settings");
    EXPECT_EQ(Setting().slider_AudioBackground->Direction(), engine::SliderDirection::LeftToRight);
}

TEST_F(LoginSettings, AnUnknownLanguageButtonChangesNothing) {
    // The language is chosen by the button's name, so the handler is called directly with a name
    // it doesn't know. It must log the name and leave before the tag or the indicator changes.
    Setting().ChangeLanguage("Btn_FR");
    EXPECT_TRUE(
        Logged("CtrlSetting: Clk_ChangeLanguage: Error on btnName (Btn_FR), can't change the language"));
    EXPECT_EQ(LanguagesManager::Instance().LanguageCurrentTag, 1);
    EXPECT_FALSE(WaitingPanelShown());
}

TEST_F(LoginSettings, TheReadButtonOfThePrivacyPopupOpensTheTermsPage) {
    // Opens the overlay without btnSetting. The main page must stay hidden, or two pages would lie
    // over each other.
    Login().ClickReadPrivacy();
    EXPECT_TRUE(Shown(kCover));
    EXPECT_TRUE(PageShown("pnl_TearmsPrivPnl"));
    EXPECT_FALSE(PageShown("pnl_MainSetting"));
}

TEST_F(LoginSettings, OutsideLinksOpenTheConfiguredAddressesAndRefuseAnythingElse) {
    // Two addresses get known values; the other rows are compared with whatever the current
    // settings hold.
    SettingLinks::Current().privacyPolicy = "https://example.org/p";
    SettingLinks::Current().supportMail = "help@example.org";
    ASSERT_TRUE(Click("btnSetting"));
    ASSERT_TRUE(Press("pnl_MainSetting/btnPrivacy"));
    struct Row {
        const char* button;
        std::string expected;
    };
    const SettingLinks& links = SettingLinks::Current();
    // Row::expected is a copy, so the expected values stay fixed even though links refers to the
    // live object. The mail address alone gains a prefix, mailto:.
    const std::vector<Row> rows = {
        {"btnPrivacyPolicy", "https://example.org/p"},
        {"btnTermsAndConditions", links.termsAndConditions},
        {"btnAcceptableUsePolicy", links.acceptableUsePolicy},
        {"btnDisclaimer", links.disclaimer},
        {"btnRefundPolicy", links.refundPolicy},
        {"btnEnginePrivacy", links.engineMakerPrivacy},
        {"btnFollow", links.socialPage},
        {"btnEmail", "mailto:help@example.org"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        // Cleared before each press, so a size of 1 means that this button opened exactly one
        // address.
        H().Platform().FakeUrls().Clear();
        ASSERT_TRUE(Press(std::string("pnl_TearmsPrivPnl/") + row.button));
        ASSERT_EQ(H().Platform().FakeUrls().Opened().size(), 1u);
        EXPECT_EQ(H().Platform().FakeUrls().Opened()[0], row.expected);
    }

    // Covers two schemes that aren't web addresses, a space inside the host and an empty entry.
    const std::vector<std::string> badPages = {"file:///etc/passwd", "javascript:alert(1)", "https://a b",
                                               ""};
    for (const std::string& bad : badPages) {
        SCOPED_TRACE(bad);
        H().Platform().FakeUrls().Clear();
        SettingLinks::Current().privacyPolicy = bad;
        // The address changes while the overlay is open, so the handler has to read it at the
        // click. A copy taken earlier would open the old, valid page and fail the check.
        Setting().ClkPrivacyPolicy();
        EXPECT_TRUE(H().Platform().FakeUrls().Opened().empty());
    }
    // A question mark would let the address add mail fields such as bcc. The others have no at
    // sign, two of them, or a leading space.
    const std::vector<std::string> badMails = {"help@example.org?bcc=x@y.z", "no-at-sign", "a@b@c", " a@b.c"};
    for (const std::string& bad : badMails) {
        SCOPED_TRACE(bad);
        H().Platform().FakeUrls().Clear();
        SettingLinks::Current().supportMail = bad;
        Setting().ClkSend_Us_Email();
        EXPECT_TRUE(H().Platform().FakeUrls().Opened().empty());
    }
}

TEST_F(LoginSettings, SigningOutForgetsTheProfileAndTheNextStartShowsTheForms) {
    // A remembered sign-in, a volume and a counter, as a player who has played a while has them.
    profile->Settings().SetString(LoginPageMng::kUserNameKey, "Nadia");
    ASSERT_TRUE(profile->Secrets().Set(LoginPageMng::kPasswordKey, "ABCDEF0123"));
    profile->Settings().SetFloat("AudioBackground_Int", 0.2f);
    profile->Settings().SetInt("InterstitialAdTrials", 4);
    ASSERT_TRUE(profile->Settings().Save());
    // User is static state, apart from what the profile stores, so sign-out has to clear both.
    User::name = "Nadia";
    User::password = "ABCDEF0123";
    User::xp_lv.UpdateCurrentLevelXP(5000);
    H().Platform().FakeAds().MakeInterstitialReady();
    H().Step(2, kFrame);

    // Called directly because the sign-out button is hidden in the login scene. Nothing is cleared
    // until the popup's left button confirms.
    Setting().ClkLogout();
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(PopupKey(), "Logout_Msg");
    ASSERT_TRUE(PopupLeft());

    EXPECT_TRUE(User::name.empty());
    EXPECT_TRUE(User::password.empty());
    EXPECT_EQ(User::xp_lv.currentTotalXP, 0u);
    EXPECT_FALSE(profile->Settings().HasKey(LoginPageMng::kUserNameKey));
    EXPECT_FALSE(profile->Settings().HasKey("InterstitialAdTrials"));
    EXPECT_FALSE(profile->Secrets().Has(LoginPageMng::kPasswordKey));
    EXPECT_FALSE(Net().IsConnected());
    EXPECT_EQ(H().Platform().FakeAds().CountRequests("ShowInterstitial"), 1u);
    EXPECT_EQ(ScenesManager::next_Current_SceneTag,
              static_cast<std::uint8_t>(ScenesManager::SceneTags::LoginScene));

    // The server keeps its request list across the new start, so only entries from this index on
    // belong to it.
    const size_t requestsBefore = server->Requests().size();
    StartGame();
    ASSERT_TRUE(WaitForConnection());
    // 0.6 instead of the 0.2 stored above shows that the volume was forgotten too.
    EXPECT_FLOAT_EQ(Audio().audioBackground_Volume, 0.6f);
    EXPECT_FLOAT_EQ(Audio().audioEffect_Volume, 0.9f);
    EXPECT_FALSE(profile->Secrets().Has(LoginPageMng::kPasswordKey));
    // The language panel belongs to a first start, so the stored language must be gone as well.
    EXPECT_TRUE(Shown("languagePnl"));
    EXPECT_TRUE(Shown("mainLoginPageUIPnl"));
    // Gives an automatic sign-in some frames to go out before the requests are searched.
    H().Step(5, kFrame);
    // No automatic sign-in went out.
    for (size_t i = requestsBefore; i < server->Requests().size(); ++i) {
        EXPECT_NE(server->Requests()[i].tag, static_cast<std::uint16_t>(Tags::Message::MM_Login1));
    }
}

}  // namespace
