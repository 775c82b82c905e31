// The forms of the login scene against a scripted server: which buttons and fields each button
// shows, the checks before anything is sent, the failure toasts, the daily gift panel and the
// outdated client.
#include <set>

#include "core/protocol/AccountMessages.h"
#include "core/protocol/Codec.h"
#include "engine/Transform.h"
#include "engine/base/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/account/LoginPnlCtrl.h"
#include "game/account/LoginUI.h"
#include "game/i18n/LanguagesManager.h"
#include "tests/game/account/login/LoginFixture.h"

namespace {

// Paths below the scene's canvas, in the form Shown() takes. ShownObjects() reports nothing
// outside this list, so a button or field added to the forms has to be added here before the
// screen test can notice it.
const std::vector<std::string> kScreenObjects = {
    "mainLoginPageUIPnl",
    "btnBack",
    "FormButtons/btnForgetPass",
    "FormButtons/btnRegister",
    "FormButtons/btnLogin2",
    "FormButtons/btnSubmit",
    "FormButtons/btnReset",
    "FormButtons/btnForgetUserName",
    "Fields/infEmail",
    "Fields/infName",
    "Fields/infPass",
    "Fields/infPassconfirm",
    "Fields/infCode",
};

// Each test starts connected, in English, with the log and the sound records cleared. No test here
// scripts an answer, so the server only records what it receives; replies are handed straight to
// the network manager with Arrive(), on the test's own thread.
class LoginScreens : public ConnectedLogin {
protected:
    // Counts an object only when its parents are active too, so a field inside a hidden group is
    // left out.
    std::set<std::string> ShownObjects() {
        std::set<std::string> shown;
        for (const std::string& path : kScreenObjects) {
            if (Shown(path)) shown.insert(path);
        }
        return shown;
    }
    // Has to return void, because ASSERT_TRUE returns from the function it stands in. A failed
    // click is recorded and ends this helper, while the calling test runs on.
    void ClickOrFail(std::string_view path) {
        const engine::UiResult result = Click(path);
        ASSERT_TRUE(result) << path << ": " << result.error;
    }
};

// A walk from the main screen and the exact set of objects it should end on, so an object left
// over from the previous form fails the row just as a missing one does.
struct ScreenRow {
    const char* what;
    std::vector<std::string> clicks;  // "<" and ">" are the popup's left and right buttons
    std::set<std::string> shown;
    // Stays null on rows that meet no popup. A row with "<" or ">" needs a popup in any case; the
    // key adds which one it must be.
    const char* popupKey = nullptr;  // the popup passed on the way
};

TEST_F(LoginScreens, EachButtonShowsItsScreen) {
    // Shared by two rows: the log-in form itself, and the same form after the user name popup was
    // declined, which must leave it unchanged.
    const std::set<std::string> logIn = {"btnBack",
                                         "FormButtons/btnForgetPass",
                                         "FormButtons/btnLogin2",
                                         "FormButtons/btnForgetUserName",
                                         "Fields/infName",
                                         "Fields/infPass"};
    // The popup's answer picks the form. After btnForgetPass, ">" leads to the form with e-mail
    // and name that asks for a code, while "<" leads to the one that takes the code and a new
    // password.
    const std::vector<ScreenRow> rows = {
        {"start", {}, {"mainLoginPageUIPnl"}},
        {"log in", {"mainLoginPageUIPnl/btnLoginMain"}, logIn},
        {"new account",
         {"mainLoginPageUIPnl/btnNewAccount"},
         {"btnBack", "FormButtons/btnRegister", "Fields/infEmail", "Fields/infName", "Fields/infPass",
          "Fields/infPassconfirm"}},
        {"forgot password, no code yet",
         {"mainLoginPageUIPnl/btnLoginMain", "FormButtons/btnForgetPass", ">"},
         {"btnBack", "FormButtons/btnSubmit", "FormButtons/btnForgetUserName", "Fields/infEmail",
          "Fields/infName"},
         "Forget_Pass_Msg"},
        {"forgot password, with a code",
         {"mainLoginPageUIPnl/btnLoginMain", "FormButtons/btnForgetPass", "<"},
         {"btnBack", "FormButtons/btnReset", "FormButtons/btnForgetUserName", "Fields/infName",
          "Fields/infPass", "Fields/infPassconfirm", "Fields/infCode"},
         "Forget_Pass_Msg"},
        {"forgot user name",
         {"mainLoginPageUIPnl/btnLoginMain", "FormButtons/btnForgetUserName", "<"},
         {"btnBack", "FormButtons/btnSubmit", "Fields/infEmail"},
         "Forget_User_Name"},
        {"forgot user name, then no",
         {"mainLoginPageUIPnl/btnLoginMain", "FormButtons/btnForgetUserName", ">"},
         logIn,
         "Forget_User_Name"},
        {"back", {"mainLoginPageUIPnl/btnNewAccount", "btnBack"}, {"mainLoginPageUIPnl"}},
    };
    for (const ScreenRow& row : rows) {
        SCOPED_TRACE(row.what);
        // All rows run in one scene, so each begins by returning to the main screen. The component
        // is called directly because btnBack is not shown there, which is where the first row
        // already stands.
        Login().ClickBack();
        H().Step();
        for (const std::string& click : row.clicks) {
            if (click == "<" || click == ">") {
                ASSERT_TRUE(PopupShown());
                if (row.popupKey != nullptr) {
                    EXPECT_EQ(PopupKey(), row.popupKey);
                }
                ASSERT_TRUE(click == "<" ? PopupLeft() : PopupRight());
            } else {
                ClickOrFail(click);
            }
        }
        EXPECT_EQ(ShownObjects(), row.shown);
        // Either answer must also have closed the popup.
        EXPECT_FALSE(PopupShown());
    }
    EXPECT_TRUE(server->Requests().empty()) << "moving between forms sends nothing";
}

TEST_F(LoginScreens, AFailedCheckMarksTheFieldShowsItsToastAndSendsNothing) {
    ClickOrFail("mainLoginPageUIPnl/btnLoginMain");
    // One letter short of the shortest name accepted. The password is valid, so the name is the
    // only field that can fail.
    ASSERT_TRUE(Type("infName", "Na"));
    ASSERT_TRUE(Type("infPass", "secret1"));
    // Drops the sounds of the steps so far, so the counts below belong to the log-in press alone.
    H().Platform().FakeAudio().ClearRecords();
    ClickOrFail("FormButtons/btnLogin2");
    EXPECT_EQ(ToastKey(), "Enter_Name");
    EXPECT_TRUE(ToastShown());
    EXPECT_EQ(Played("Error"), 1u);
    // A refused press plays the error sound in place of the click sound.
    EXPECT_EQ(Played("Click"), 0u);
    EXPECT_EQ(Login().infName->textComponent->color, engine::Color::FromBytes(255, 82, 82));
    // Just past the toast's 3 seconds, by one frame of 0.1.
    H().StepSeconds(3.1, kFrame);
    EXPECT_FALSE(ToastShown()) << "a 3-second toast";
    EXPECT_EQ(Login().infPass->GetText(), "secret1") << "nothing typed is lost";

    // Corrected, the first login step goes out with the name and the client version.
    ASSERT_TRUE(Type("infName", "dia"));
    ClickOrFail("FormButtons/btnLogin2");
    // The request crosses a network thread, so RequestTags() polls for it. Comparing the whole
    // list also proves that the refused press sent nothing, since an earlier request would stand
    // in front of this one.
    ASSERT_EQ(RequestTags(1), std::vector<std::uint16_t>{TagValue(Tags::Message::MM_Login1)});
    const Request request = server->Requests()[0];
    wire::MessageReader reader = request.Reader();
    const auto login = protocol::Decode<protocol::Login1Request>(reader);
    // Typing adds to what the field holds: "Na" from the refused try and "dia" make the full name.
    EXPECT_EQ(login.name, "Nadia");
    // The version the client reports about itself; the two have to be changed together.
    EXPECT_EQ(login.version, (protocol::ClientVersion{2, 0, 3}));
    // Passing the check takes the red mark off again.
    EXPECT_EQ(Login().infName->textComponent->color, engine::Color::White());
}

// The name's trailing space gets through the form check, so this covers the second check on the
// way to registering.
TEST_F(LoginScreens, RegistrationRefusesSpacesAtTheEdges) {
    ClickOrFail("mainLoginPageUIPnl/btnNewAccount");
    ASSERT_TRUE(Type("infEmail", "nadia@example.com"));
    ASSERT_TRUE(Type("infName", "Nadia "));
    ASSERT_TRUE(Type("infPass", "secret1"));
    ASSERT_TRUE(Type("infPassconfirm", "secret1"));
    ClickOrFail("FormButtons/btnRegister");
    EXPECT_EQ(ToastKey(), "Space_Error");
    // The space check comes before the questions, so a refused form never asks for confirmation.
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Login().infName->textComponent->color, engine::Color::FromBytes(255, 82, 82));

    // SetText replaces the content; typing would add to the name and keep the space inside it.
    Login().infName->SetText("Nadia");
    ClickOrFail("FormButtons/btnRegister");
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(PopupKey(), "Confirm_Email");
    // Two questions follow each other, and the left button agrees to both. The second is up as
    // soon as the first is answered, with no frame stepped between them.
    ASSERT_TRUE(PopupLeft());
    EXPECT_EQ(PopupKey(), "PrivacyAgreeMsg");
    ASSERT_TRUE(PopupLeft());
    ASSERT_EQ(RequestTags(1), std::vector<std::uint16_t>{TagValue(Tags::Message::MM_Register1)});
    const Request request = server->Requests()[0];
    wire::MessageReader reader = request.Reader();
    const auto registration = protocol::Decode<protocol::Register1Request>(reader);
    EXPECT_EQ(registration.email, "nadia@example.com");
    EXPECT_EQ(registration.name, "Nadia");
}

// The toast depends on tag and status together. Status 4 gives Space_Error for MM_Register1,
// SpChar_Error for MM_Login1 and Login_Fail_Later for MM_Login_Guest.
struct FailureRow {
    Tags::Message tag;
    std::uint8_t status;
    std::string toast;
    float seconds;
};

TEST_F(LoginScreens, FailedRepliesShowTheirToastAndForgetTheCredentials) {
    // MM_Login1 with status 3 is kept out of this table, because it leaves the waiting panel up
    // and ends the program; AnOutdatedClientQuitsTenSecondsAfterTheToast covers it.
    const std::vector<FailureRow> rows = {
        {Tags::Message::MM_Register1, 0, "Email_Used", 5},
        {Tags::Message::MM_Register1, 1, "Name_Used", 5},
        {Tags::Message::MM_Register1, 3, "Enter_Email", 5},
        {Tags::Message::MM_Register1, 4, "Space_Error", 5},
        {Tags::Message::MM_Register1, 5, "Enter_Name", 5},
        {Tags::Message::MM_Register1, 6, "SpChar_Error", 5},
        {Tags::Message::MM_Login1, 0, "Name_Not_Rigistered", 5},
        {Tags::Message::MM_Login1, 1, "Login_Fail_Later", 5},
        {Tags::Message::MM_Login1, 4, "SpChar_Error", 5},
        {Tags::Message::MM_Login2, 0, "Login_Fail", 5},
        {Tags::Message::MM_Login2, 1, "Wrong_Pass", 5},
        {Tags::Message::MM_Login2, 3, "Login_Fail_Later", 5},
        {Tags::Message::MM_Login_Guest, 1, "Login_Fail", 5},
        {Tags::Message::MM_Login_Guest, 4, "Login_Fail_Later", 5},
        {Tags::Message::MM_ResetPass1, 1, "Email_Not_Match", 5},
        {Tags::Message::MM_ResetPass2, 1, "Code_Wrong", 5},
        {Tags::Message::MM_ResetPass3, 0, "Name_Not_Rigistered", 5},
        {Tags::Message::MM_ForgetUserName, 0, "Email_Not_Found", 5},
        {Tags::Message::MM_ForgetUserName, 4, "SpChar_Error", 5},
    };
    for (const FailureRow& row : rows) {
        SCOPED_TRACE(engine::Format("tag {0} status {1}", TagValue(row.tag), static_cast<int>(row.status)));
        // Filled in by hand, as if a request were under way. Without a value to start from, the
        // checks for empty credentials would prove nothing.
        User::name = "Nadia";
        User::password = "0AF9";
        // Raised so that the reply has a waiting panel to take down.
        Notifications().WaitingUI_SetActive(true, true, 0.5f, "empty");
        H().Platform().FakeAudio().ClearRecords();
        // The reply is handled within this call, so its effects are checked without stepping a
        // frame.
        Arrive(StatusReply(TagValue(row.tag), row.status));
        EXPECT_TRUE(ToastShown());
        EXPECT_EQ(ToastKey(), row.toast);
        EXPECT_EQ(Played("Error"), 1u);
        EXPECT_TRUE(User::name.empty());
        EXPECT_TRUE(User::password.empty());
        EXPECT_FALSE(WaitingPanelShown());
        // Brackets the time the toast stays: at 4.8 seconds it is still up, at 5.2 it is gone. It
        // must be gone before the next row, whose ToastShown() check would otherwise pass on the
        // old toast.
        H().StepSeconds(row.seconds - 0.2, kFrame);
        EXPECT_TRUE(ToastShown());
        H().StepSeconds(0.4, kFrame);
        EXPECT_FALSE(ToastShown());
    }
    // A failed registration's second step: its own toasts, back to the main screen.
    for (const auto& [status, toast] :
         std::vector<std::pair<std::uint8_t, std::string>>{{0, "Register_Fail"}, {2, "SpChar_Error"}}) {
        // The second round can click this button only because the first reply led back to the main
        // screen.
        ClickOrFail("mainLoginPageUIPnl/btnNewAccount");
        H().Platform().FakeAudio().ClearRecords();
        Arrive(StatusReply(TagValue(Tags::Message::MM_Register2), status));
        EXPECT_EQ(ToastKey(), toast);
        EXPECT_EQ(Played("Error"), 1u);
        EXPECT_TRUE(Shown("mainLoginPageUIPnl"));
    }
    // After all these failures nothing may have been stored, as otherwise a refused name or
    // password would still be there at the next start.
    EXPECT_FALSE(profile->Settings().HasKey(LoginPageMng::kUserNameKey));
    EXPECT_FALSE(profile->Secrets().Has(LoginPageMng::kPasswordKey));
}

TEST_F(LoginScreens, ASignInWithoutADailyGiftGoesStraightToTheLobby) {
    User::name = "Nadia";
    User::password = "ABCDEF0123";
    // A login count of 0 means there is no daily gift, and the helper then leaves the gift list
    // out of the reply.
    Arrive(SignedInReply("Nadia", 0, {}));
    EXPECT_FALSE(Shown("LoginPnl"));
    // The target is set as soon as the reply arrives. The scene change itself takes some frames
    // and passes through LoadingScene first.
    EXPECT_EQ(ScenesManager::next_Current_SceneTag,
              static_cast<std::uint8_t>(ScenesManager::SceneTags::MainRoomScene));
    EXPECT_TRUE(H().RunUntil([&] { return ActiveScene() == "LoadingScene"; }, 5, kFrame));
    // The name goes to the plain settings and the password to the secret store, in the form
    // User::password held it.
    EXPECT_EQ(profile->Settings().GetString(LoginPageMng::kUserNameKey, ""), "Nadia");
    EXPECT_EQ(profile->Secrets().Get(LoginPageMng::kPasswordKey), "ABCDEF0123");
}

TEST_F(LoginScreens, TheDailyGiftPanelShowsTheCycleAndGoesOnToTheLobby) {
    User::password = "ABCDEF0123";
    // Login count 3 makes day 3 the current one. The list has eight entries for seven cards: entry
    // 0 is not shown, and card n takes entry n, so day 1 reads +10 and day 7 reads +50.
    Arrive(SignedInReply("Nadia", 3, {0, 10, 15, 20, 25, 30, 40, 50}));
    H().Step();
    ASSERT_TRUE(Shown("LoginPnl"));
    // With a gift to show, the scene waits for the collect button.
    EXPECT_EQ(ActiveScene(), "LoginScene");
    auto& gifts = *E().FindComponentOfType<LoginPnlCtrl>(true);
    ASSERT_EQ(gifts.loginDailyUI.size(), 7u);
    const std::vector<std::string> quantities = {"+10", "+15", "+20", "+25", "+30", "+40", "+50"};
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        // The list counts from 0 while the card objects are named from 1, hence day - 1 here and
        // day in the path.
        LoginUI& entry = *gifts.loginDailyUI[static_cast<std::size_t>(day - 1)];
        const std::string card = "LoginPnl/Box/Day" + std::to_string(day);
        EXPECT_EQ(Ui().ReadText(std::string(kPage) + card + "/txtQuan").text,
                  quantities[static_cast<std::size_t>(day - 1)]);
        EXPECT_EQ(Ui().ReadText(std::string(kPage) + card + "/txtDay").text, "Day " + std::to_string(day));
        // With day 3 current, days 1 and 2 are faded, day 3 is enlarged and highlighted, and days
        // 4 to 7 stay plain.
        const bool faded = day < 3;
        const bool current = day == 3;
        const engine::Color background = entry.Object().GetComponent<engine::Image>()->color;
        // Compared with the flag rather than only expected on past days, so a faded card for today
        // or a later day fails too.
        EXPECT_EQ(background == LoginUI::kFadedColor, faded);
        EXPECT_EQ(entry.imgGift->color == LoginUI::kFadedColor, faded);
        // The coins' picture itself, not a flat square of colour.
        EXPECT_FALSE(entry.imgGift->sprite.IsEmpty());
        EXPECT_FLOAT_EQ(entry.Object().transform.LocalScale().x, current ? 1.15f : 1.0f);
        EXPECT_FLOAT_EQ(entry.Object().transform.LocalScale().y, current ? 1.15f : 1.0f);
        EXPECT_EQ(entry.Object().GetComponent<engine::Image>()->sprite,
                  current ? gifts.imgBG_CurrentDay : gifts.imgBG_Normal);
        EXPECT_EQ(entry.highlight->ActiveSelf(), current);
    }
    ASSERT_TRUE(Click("LoginPnl/Box/btnCollect"));
    EXPECT_TRUE(H().RunUntil([&] { return ActiveScene() == "LoadingScene"; }, 5, kFrame));
    // LoadingScene is only a stop on the way; 60 more frames give it time to hand over to the
    // lobby.
    H().StepSeconds(6.0, kFrame);
    EXPECT_EQ(ActiveScene(), "MainRoomScene");
}

// Arabic reads the cards from the right: day 1 sits right of day 2 in each row, and switching back
// to English puts them back where the scene placed them.
TEST_F(LoginScreens, TheDailyGiftCardsReadFromTheRightInArabic) {
    // Measures the card's centre on the screen, where the reader sees it. The check inside is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value.
    const auto cardX = [&](int day) {
        const std::string path = std::string(kPage) + "LoginPnl/Box/Day" + std::to_string(day);
        engine::Rect rect;
        EXPECT_TRUE(engine::RectTransform::ScreenRectOf(*Ui().Find(path), rect)) << path;
        return rect.Center().x;
    };
    const std::vector<std::uint8_t> quantities = {0, 10, 15, 20, 25, 30, 40, 50};
    User::password = "ABCDEF0123";
    Arrive(SignedInReply("Nadia", 2, quantities));
    H().Step();
    ASSERT_TRUE(Shown("LoginPnl"));
    // One pair from each row of cards, since each row has to be mirrored by itself.
    EXPECT_LT(cardX(1), cardX(2));
    EXPECT_LT(cardX(5), cardX(6));
    // Kept to compare with after the switch to Arabic and back.
    const float englishDay1 = cardX(1);

    LanguagesManager::Instance().ChangeLanguage(
        static_cast<std::uint8_t>(LanguagesManager::LanguageTags::Arb), false);
    // The panel is filled again with the same day and gifts, so the language is the only thing
    // that differs between the measurements.
    E().FindComponentOfType<LoginPnlCtrl>(true)->InitializeLoginPnl(2, quantities);
    H().Step();
    EXPECT_GT(cardX(1), cardX(2));
    EXPECT_GT(cardX(5), cardX(6));
    // A card further along as well, so swapping just the first two would not pass.
    EXPECT_GT(cardX(1), cardX(4));

    LanguagesManager::Instance().ChangeLanguage(
        static_cast<std::uint8_t>(LanguagesManager::LanguageTags::Eng), false);
    E().FindComponentOfType<LoginPnlCtrl>(true)->InitializeLoginPnl(2, quantities);
    H().Step();
    // Back at the very first position: filling the panel several times must not shift the cards a
    // little more each time.
    EXPECT_FLOAT_EQ(cardX(1), englishDay1);
}

TEST_F(LoginScreens, AnOutdatedClientQuitsTenSecondsAfterTheToast) {
    // Unlike the other failed replies, this one keeps the waiting panel up until the program
    // quits.
    Arrive(StatusReply(TagValue(Tags::Message::MM_Login1), 3));
    EXPECT_EQ(ToastKey(), "Install_New_Ver");
    EXPECT_TRUE(WaitingPanelShown());
    // The two steps bracket the limit: no quit after 9.9 seconds, a quit after 10.1.
    H().StepSeconds(9.9, kFrame);
    EXPECT_FALSE(E().QuitRequested());
    H().StepSeconds(0.2, kFrame);
    EXPECT_TRUE(E().QuitRequested());
}

TEST_F(LoginScreens, TheLanguageChosenAtTheFirstStartIsKeptAndNotAskedAgain) {
    // The fixture chose English; Arabic is chosen here on a second start with the panel cleared.
    EXPECT_FALSE(Shown("languagePnl"));
    EXPECT_TRUE(profile->Settings().HasKey(LoginPageMng::kLanguageKey));
    // Makes the profile look like one where no language was chosen yet. It has to be saved before
    // StartGame(), which drops this profile object and opens the same folder again.
    profile->Settings().DeleteKey(LoginPageMng::kLanguageKey);
    profile->Settings().Save();
    StartGame();
    ASSERT_TRUE(WaitForConnection());
    ASSERT_TRUE(Shown("languagePnl"));
    ASSERT_TRUE(Click("languagePnl/Box/Btn_AR"));
    EXPECT_FALSE(Shown("languagePnl"));
    EXPECT_EQ(LanguagesManager::Instance().LanguageCurrentTag, 0);
    // Another start on the same folder, with a new language manager, so the choice is not carried
    // over in memory.
    StartGame();
    EXPECT_FALSE(Shown("languagePnl"));
    EXPECT_EQ(LanguagesManager::Instance().LanguageCurrentTag, 0);
}

TEST_F(LoginScreens, TheCornerButtonsOpenTheSettingsAndShareTheGame) {
    ASSERT_TRUE(Click("btnSetting"));
    EXPECT_TRUE(Shown("SettingPnl/pnl_SettingMainCover/Box/pnl_MainSetting"));
    ASSERT_TRUE(Click("SettingPnl/pnl_SettingMainCover/Box/btnBack"));
    ASSERT_TRUE(Click("btnShare"));
    EXPECT_TRUE(Logged("Share General clicked"));
    // The request is looked for two frames after the press, not straight away.
    H().Step(2, kFrame);
    ASSERT_EQ(H().Platform().FakeShare().Requests().size(), 1u);
    // Compared through the language manager, so the check follows the current language instead of
    // a fixed text.
    EXPECT_EQ(H().Platform().FakeShare().Requests()[0].text,
              LanguagesManager::Instance().GetString("Share_General"));
    // Neither the settings nor sharing may leave the main screen of the login scene.
    EXPECT_TRUE(Shown("mainLoginPageUIPnl"));
}

}  // namespace
