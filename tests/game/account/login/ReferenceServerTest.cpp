// Whole sign-ins through the scene's buttons against the reference server's game logic on a
// temporary database: registration, automatic sign-in on the next start, a wrong password, the
// guest, the password reset with the code from the outbox, two profiles, and a restart from the
// watchdog with the connection still open.
#include <cctype>
#include <fstream>
#include <sstream>

#include "game/net/DRNPing.h"
#include "server/logic/GameLogic.h"
#include "server/logic/LogicOptions.h"
#include "tests/game/account/login/LoginFixture.h"

namespace {

// Reads the bytes unchanged. A file that can't be opened gives an empty string, so a caller
// looking for missing text should first check that something expected is there.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets one server and one database, while the client can be started several times on
// different profile folders. Accounts therefore outlive a client start, and remembered sign-ins
// stay with their folder.
class ReferenceServer : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        options_.databasePath = (folder.Path() / "accounts.db").string();
        options_.outboxFolder = (folder.Path() / "outbox").string();
        options_.verifierOpsLimit = 1;
        options_.verifierMemLimit = 8192;
        options_.saltIterations = 50;
        options_.log = [](server::LogicLogLevel, std::string_view) {};
        // The order matters: the logic is built with the server's sender, the server is started
        // with the logic, and the ports are read for the client only after that.
        server_ = std::make_unique<server::testkit::TestServer>();
        logic_ = std::make_unique<server::GameLogic>(options_, server_->Sender(), clock_);
        ASSERT_TRUE(logic_->Ready()) << logic_->StartupError();
        server_->Start(*logic_);
        UsePorts({{server_->Port(server::TransportKind::Tcp), protocol::TransportKind::Tcp},
                  {server_->Port(server::TransportKind::WebSocket), protocol::TransportKind::WebSocket}});
    }
    // The client goes first, while its server still runs. The host is stopped before the logic it
    // was started with is destroyed. The null check covers the test that takes the server down
    // itself.
    void TearDown() override {
        harness.reset();
        if (server_ != nullptr) server_->Host().Stop();
        logic_.reset();
        server_.reset();
        LoginFixture::TearDown();
    }

    std::filesystem::path ProfileFolder(int n) { return folder.Path() / ("profile" + std::to_string(n)); }

    // A start on the profile, connected, with the language chosen on a first start.
    void Start(const std::filesystem::path& profileFolder) {
        StartGame(profileFolder);
        // Both checks are needed: WaitForConnection also succeeds when the attempts have ended
        // without a connection, as the last test shows.
        ASSERT_TRUE(WaitForConnection());
        ASSERT_TRUE(Net().IsConnected());
        if (Shown("languagePnl")) {
            ASSERT_TRUE(Click("languagePnl/Box/Btn_EN"));
            // Runs a tenth of a second past the language change, so the waiting panel is gone
            // before a test presses anything.
            H().StepSeconds(CtrlSetting::kLanguageChangeSeconds + 0.1, kFrame);
        }
    }
    // ASSERT needs a void function and leaves only the helper, so the path in the message tells
    // which press of a longer sequence failed.
    void Press(std::string_view path) {
        const engine::UiResult result = Click(path);
        ASSERT_TRUE(result) << path << ": " << result.error;
    }
    void Fill(std::string_view field, std::string_view text) {
        const engine::UiResult result = Type(field, text);
        ASSERT_TRUE(result) << field << ": " << result.error;
    }
    // Waits for the sign-in: the gift panel or the move to the loading scene.
    bool SignedIn() {
        // Either sign is enough, because a sign-in may stop at the gift panel or go straight on.
        // Callers that need the loading scene must deal with the panel themselves.
        return PollUntil([&] { return Shown("LoginPnl") || ScenesManager::next_Current_SceneTag == 3; });
    }

    // Expects the main screen without a signed-in player, and ends with the new player signed in.
    // The two popups come one after the other, so each needs its own answer.
    void Register(std::string_view email, std::string_view name, std::string_view password) {
        Press("mainLoginPageUIPnl/btnNewAccount");
        Fill("infEmail", email);
        Fill("infName", name);
        Fill("infPass", password);
        Fill("infPassconfirm", password);
        Press("FormButtons/btnRegister");
        ASSERT_TRUE(PopupLeft());  // the e-mail is right
        ASSERT_TRUE(PopupLeft());  // agreed
        ASSERT_TRUE(SignedIn());
        EXPECT_TRUE(Logged("Login successfully"));
        EXPECT_EQ(User::name, name);
    }
    // Returns right after the press without waiting, so that a caller can wait for either a
    // sign-in or an error toast.
    void SignInByForm(std::string_view name, std::string_view password) {
        Press("mainLoginPageUIPnl/btnLoginMain");
        Fill("infName", name);
        Fill("infPass", password);
        Press("FormButtons/btnLogin2");
    }
    // The reset code from the one mail in the outbox.
    std::string MailedCode() {
        // Takes the first mail that holds the marker. Directory order isn't defined, so this
        // relies on a single reset mail per test.
        for (const auto& entry : std::filesystem::directory_iterator(options_.outboxFolder)) {
            const std::string mail = ReadFile(entry.path());
            const std::string marker = "reset code is ";
            const std::size_t at = mail.find(marker);
            if (at == std::string::npos) continue;
            std::string code;
            // Collects digits up to the first other character: "reset code is 0421." gives "0421",
            // and as text it keeps a leading zero. The cast is needed because isdigit is undefined
            // for negative char values.
            for (std::size_t i = at + marker.size();
                 i < mail.size() && std::isdigit(static_cast<unsigned char>(mail[i])); ++i)
                code += mail[i];
            return code;
        }
        // Empty when no mail holds the marker; the caller checks for it before typing the code.
        return {};
    }

    // Members are destroyed in reverse order, so the clock outlives the logic built with it. The
    // options are also kept to build a second logic on the same database.
    server::LogicOptions options_;
    server::ManualServerClock clock_;
    std::unique_ptr<server::testkit::TestServer> server_;
    std::unique_ptr<server::GameLogic> logic_;
};

TEST_F(ReferenceServer, ARegisteredPlayerIsSignedInAutomaticallyOnTheNextStart) {
    Start(ProfileFolder(1));
    Register("nadia@example.com", "Nadia", "secret1");
    // After registering, User::password holds the hash and not the typed password. Its length is
    // two characters per salt byte, so 16 bytes would give 32 characters.
    const std::string hash = User::password;
    ASSERT_EQ(hash.size(), options_.saltBytes * 2);

    // Remembered: the name in the settings file, the hash in the secret store only, and in no log line.
    EXPECT_EQ(profile->Settings().GetString(LoginPageMng::kUserNameKey, ""), "Nadia");
    EXPECT_EQ(profile->Secrets().Get(LoginPageMng::kPasswordKey), hash);
    // Searches the raw file, so the hash would be found under whatever key it was written. Finding
    // the name first proves that the file was really read.
    const std::string settingsFile = ReadFile(ProfileFolder(1) / engine::Profile::kSettingsFileName);
    EXPECT_NE(settingsFile.find("Nadia"), std::string::npos);
    EXPECT_EQ(settingsFile.find(hash), std::string::npos);
    for (const auto& line : H().Log().Lines())
        EXPECT_EQ(line.text.find(hash), std::string::npos) << line.text;

    // User is static and survives a new start within the same process. Without the reset, the name
    // from the registration could satisfy the checks below.
    User::ResetToInitialValues();
    Start(ProfileFolder(1));
    ASSERT_TRUE(SignedIn()) << "no input needed";
    EXPECT_EQ(User::name, "Nadia");
    EXPECT_FALSE(User::isGuest);
    for (const auto& line : H().Log().Lines())
        EXPECT_EQ(line.text.find(hash), std::string::npos) << line.text;
}

TEST_F(ReferenceServer, AWrongPasswordShowsWrongPassAndLosesNothing) {
    Start(ProfileFolder(1));
    Register("nadia@example.com", "Nadia", "secret1");

    // A second profile remembers nobody, so the form must be used, while the account already
    // exists on the server.
    Start(ProfileFolder(2));
    SignInByForm("Nadia", "secret2");
    ASSERT_TRUE(PollUntil([&] { return ToastShown() && ToastKey() == "Wrong_Pass"; }));
    EXPECT_EQ(ActiveScene(), "LoginScene");
    EXPECT_TRUE(Shown("FormButtons/btnLogin2")) << "still on the log-in screen";
    EXPECT_EQ(Login().infName->GetText(), "Nadia");
    // The password may be stored only after the server has accepted it; otherwise the next start
    // would send the wrong one by itself.
    EXPECT_FALSE(profile->Secrets().Has(LoginPageMng::kPasswordKey));

    // The right password still works.
    Login().infPass->SetText("secret1");
    Press("FormButtons/btnLogin2");
    EXPECT_TRUE(SignedIn());
    EXPECT_EQ(User::name, "Nadia");
}

TEST_F(ReferenceServer, AFailedAutomaticSignInLeavesThePlayerOnTheMainScreenAndKeepsWhatWasRemembered) {
    Start(ProfileFolder(1));
    Register("nadia@example.com", "Nadia", "secret1");
    // As long as a true hash, so it is refused for its value and not for its length.
    const std::string wrongHash(options_.saltBytes * 2, 'A');
    profile->Secrets().Set(LoginPageMng::kPasswordKey, wrongHash);

    User::ResetToInitialValues();
    Start(ProfileFolder(1));
    ASSERT_TRUE(PollUntil([&] { return ToastShown() && ToastKey() == "Wrong_Pass"; }));
    EXPECT_TRUE(Shown("mainLoginPageUIPnl"));
    EXPECT_FALSE(WaitingPanelShown());
    // The signed-in state stays empty although a name was sent, while the two checks below show
    // that the stored pair is untouched by the refusal.
    EXPECT_TRUE(User::name.empty());
    EXPECT_EQ(profile->Settings().GetString(LoginPageMng::kUserNameKey, ""), "Nadia");
    EXPECT_EQ(profile->Secrets().Get(LoginPageMng::kPasswordKey), wrongHash);
}

TEST_F(ReferenceServer, AGuestReachesTheLobby) {
    Start(ProfileFolder(1));
    Press("mainLoginPageUIPnl/btnGuest");
    // The keys pin the order of the two questions: first the guest warning, then the privacy
    // agreement.
    EXPECT_EQ(PopupKey(), "Login_Guest_Msg");
    ASSERT_TRUE(PopupLeft());
    EXPECT_EQ(PopupKey(), "PrivacyAgreeMsg");
    ASSERT_TRUE(PopupLeft());
    ASSERT_TRUE(PollUntil([&] { return ActiveScene() == "LoadingScene"; }));
    EXPECT_TRUE(User::isGuest);
    EXPECT_TRUE(User::name.starts_with("Guest_"));
    // Six seconds of frames carry the loading scene through to the main room.
    H().StepSeconds(6.0, kFrame);
    EXPECT_EQ(ActiveScene(), "MainRoomScene");
    EXPECT_FALSE(profile->Settings().HasKey(LoginPageMng::kUserNameKey)) << "a guest is not remembered";
}

TEST_F(ReferenceServer, APasswordResetWithTheMailedCodeLetsThePlayerSignInWithTheNewPassword) {
    Start(ProfileFolder(1));
    Register("nadia@example.com", "Nadia", "secret1");

    // Starting on a fresh profile keeps the automatic sign-in from skipping the form that leads to
    // the reset.
    Start(ProfileFolder(2));
    Press("mainLoginPageUIPnl/btnLoginMain");
    Press("FormButtons/btnForgetPass");
    ASSERT_TRUE(PopupRight());  // no code yet
    Fill("infEmail", "nadia@example.com");
    Fill("infName", "Nadia");
    Press("FormButtons/btnSubmit");
    // The mail is looked for only after this toast, which tells that the server has handled the
    // request.
    ASSERT_TRUE(PollUntil([&] { return ToastKey() == "Email_Code_sent"; }));
    EXPECT_TRUE(Shown("FormButtons/btnReset"));
    const std::string code = MailedCode();
    ASSERT_FALSE(code.empty());

    // The name is carried over to the reset screen, so only the password, its repeat and the code
    // are typed.
    EXPECT_EQ(Login().infName->GetText(), "Nadia");
    Fill("infPass", "newSecret");
    Fill("infPassconfirm", "newSecret");
    Fill("infCode", code);
    Press("FormButtons/btnReset");
    ASSERT_TRUE(PollUntil([&] { return ToastKey() == "Pass_Changed"; }));
    EXPECT_TRUE(Shown("mainLoginPageUIPnl"));
    // A reset changes the password but signs nobody in; the player is back on the main screen.
    EXPECT_TRUE(User::name.empty());

    // The old password is tried first, to show that it was replaced and not merely joined by the
    // new one. The form stays open after the refusal, so the next attempt changes just the
    // password.
    SignInByForm("Nadia", "secret1");
    ASSERT_TRUE(PollUntil([&] { return ToastKey() == "Wrong_Pass"; }));
    Login().infPass->SetText("newSecret");
    Press("FormButtons/btnLogin2");
    ASSERT_TRUE(SignedIn());
    EXPECT_EQ(User::name, "Nadia");
}

TEST_F(ReferenceServer, TwoProfileFoldersRememberTwoAccounts) {
    Start(ProfileFolder(1));
    Register("nadia@example.com", "Nadia", "secret1");
    Start(ProfileFolder(2));
    Register("omar@example.com", "Omar", "secret2");

    // Going 1, 2, 1 returns to the first folder after the second was used, so a start that
    // overwrote the other profile's memory would show up in the last round.
    for (const auto& [number, name] :
         std::vector<std::pair<int, std::string>>{{1, "Nadia"}, {2, "Omar"}, {1, "Nadia"}}) {
        SCOPED_TRACE(name);
        User::ResetToInitialValues();
        Start(ProfileFolder(number));
        ASSERT_TRUE(SignedIn());
        EXPECT_EQ(User::name, name);
    }
}

TEST_F(ReferenceServer, AfterARestartWithTheConnectionOpenThePlayerIsSignedInAgain) {
    Start(ProfileFolder(1));
    Register("nadia@example.com", "Nadia", "secret1");
    // The gift panel may or may not appear, since SignedIn accepts both. Left open, it would hold
    // back the loading scene awaited next.
    if (Shown("LoginPnl")) Press("LoginPnl/Box/btnCollect");
    ASSERT_TRUE(PollUntil([&] { return ActiveScene() == "LoadingScene"; }));
    H().StepSeconds(6.0, kFrame);
    ASSERT_EQ(ActiveScene(), "MainRoomScene");

    Registered<DRNPing>()->ClkRestartGame();
    ASSERT_TRUE(H().RunUntil([&] { return ActiveScene() == "LoginScene"; }, 200, kFrame));
    ASSERT_TRUE(Net().IsConnected()) << "the connection stayed open";
    // The log still holds "Login successfully" from the registration, which would end the wait
    // below at once. It also makes the check for a new connection cover only the time after the
    // restart.
    H().Log().Clear();
    // The clock runs, so any message still held from the scenes before lets the sign-in reply by.
    ASSERT_TRUE(PollUntil(
        [&] {
            // The condition itself advances one frame on each poll.
            H().Step(1, kFrame);
            return Logged("Login successfully");
        },
        std::chrono::seconds(60)));
    // The scene has to take over the open connection through this callback, as no connection
    // attempt will trigger the sign-in.
    EXPECT_TRUE(Logged("LoginPageMng: ConnectionEstablished_CallBack: isConnected = true..."));
    EXPECT_FALSE(Logged("Try connect to")) << "no new connection";
    EXPECT_FALSE(WaitingPanelShown());
    EXPECT_EQ(User::name, "Nadia");
}

// The server is down when the scene starts: every entry fails and the popup offers to connect. The
// server comes back on the same port; "Connect" tries the list again and the player signs in.
TEST_F(ReferenceServer, AServerThatComesBackIsReachedWithConnectWithoutLeavingTheScene) {
    // Read before the server is destroyed, because the replacement must listen on the same port
    // for the client's unchanged list to reach it.
    const std::uint16_t port = server_->Port(server::TransportKind::Tcp);
    server_.reset();
    logic_.reset();
    // One entry keeps the list short: a single failed attempt brings up the popup.
    UsePorts({{port, protocol::TransportKind::Tcp}});
    StartGame(ProfileFolder(1));
    ASSERT_TRUE(WaitForConnection());
    ASSERT_FALSE(Net().IsConnected());
    ASSERT_TRUE(PopupShown());
    ASSERT_EQ(PopupKey(), "Will_Connect");

    // The host comes first because the logic is built with its sender. The same options open the
    // same database file.
    server::ServerHost back;
    server::GameLogic backLogic(options_, back.Sender(), clock_);
    ASSERT_TRUE(backLogic.Ready()) << backLogic.StartupError();
    ASSERT_TRUE(back.Start(backLogic, {"127.0.0.1"}, {{port, server::TransportKind::Tcp}}));

    ASSERT_TRUE(PopupLeft());  // "Connect"
    ASSERT_TRUE(WaitForConnection());
    ASSERT_TRUE(Net().IsConnected());
    EXPECT_FALSE(WaitingPanelShown());
    // Done by hand because Start would begin a new game, and the point is to stay in the running
    // scene.
    ASSERT_TRUE(Click("languagePnl/Box/Btn_EN"));
    H().StepSeconds(CtrlSetting::kLanguageChangeSeconds + 0.1, kFrame);
    Press("mainLoginPageUIPnl/btnGuest");
    ASSERT_TRUE(PopupLeft());
    ASSERT_TRUE(PopupLeft());
    ASSERT_TRUE(PollUntil([&] { return ActiveScene() == "LoadingScene"; }));
    EXPECT_TRUE(User::isGuest);

    // The client is dropped and the host stopped while backLogic still exists. Both locals end
    // before TearDown runs, so this can't be left to it.
    harness.reset();
    back.Stop();
}

}  // namespace
