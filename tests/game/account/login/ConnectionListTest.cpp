// The background connection over the list of ports: each entry over IPv4, then IPv6, in order;
// the popup when nothing answers; the buttons that need the server while there is none.
#include <condition_variable>
#include <mutex>
#include <regex>

#include "engine/base/Format.h"

#include "core/protocol/AccountMessages.h"
#include "core/protocol/Codec.h"
#include "tests/game/account/login/LoginFixture.h"

namespace {

// A host-name look-up that blocks until the test releases it (or, so that a test of a frame that
// blocks fails instead of hanging, until a deadline passes).
class HeldLookUp {
public:
    // Counts the call before blocking, so a test that sees the count rise knows that a look-up is
    // under way. A wait that ends by the deadline is noted in answeredUnreleased, and the address
    // is returned in either case.
    std::optional<std::string> LookUp() {
        asked.fetch_add(1);
        std::unique_lock lock(mutex_);
        if (!released_.wait_for(lock, std::chrono::seconds(10), [this] { return isReleased_; }))
            answeredUnreleased = true;
        return "127.0.0.1";
    }
    void Release() {
        {
            // The flag changes under the mutex, so the waiting thread cannot miss it between
            // testing the flag and going to sleep.
            std::lock_guard lock(mutex_);
            isReleased_ = true;
        }
        released_.notify_all();
    }

    // Atomic because the test reads these two while the connecting thread may be writing them,
    // without taking the mutex.
    std::atomic<int> asked{0};
    std::atomic<bool> answeredUnreleased{false};

private:
    std::mutex mutex_;
    std::condition_variable released_;
    // Stays true once set, so look-ups after the release return without waiting.
    bool isReleased_ = false;
};

class ConnectionList : public LoginFixture {
protected:
    // "isIpv4=(True), connectionTypeFromTag=(1), portNum=(5000)" for every attempt, in order.
    std::vector<std::string> Attempts() {
        std::vector<std::string> attempts;
        // The first group is the whole text between the outer parentheses, which is why match[1]
        // is taken; True or False alone is the second group. The transport is matched as a single
        // digit.
        const std::regex attempt(
            "Try connect to (isIpv4=\\((True|False)\\), connectionTypeFromTag=\\(\\d\\), "
            "portNum=\\(\\d+\\))");
        for (const auto& line : H().Log().Lines()) {
            std::smatch match;
            if (std::regex_search(line.text, match, attempt)) attempts.push_back(match[1]);
        }
        return attempts;
    }
    // Writes an attempt in the form that Attempts() extracts from the log, so expected and actual
    // lists can be compared directly. Format has to print a bool as True or False for this to
    // hold.
    static std::string AttemptOf(bool isIpv4, const LoginPort& entry) {
        return engine::Format("isIpv4=({0}), connectionTypeFromTag=({1}), portNum=({2})", isIpv4,
                              static_cast<int>(entry.kind), entry.port);
    }
    // Each failed attempt logs this line once, so an entry that fails over both families adds two.
    std::size_t FailedCallBacks() {
        return H().Log().Count("LoginPageMng: ConnectionEstablished_CallBack: isConnected = false...");
    }

    // Six entries of the default transports on ports where nothing listens.
    static std::vector<LoginPort> DeadList() {
        std::vector<LoginPort> ports = LoginConnectionSettings::DefaultPorts();
        for (LoginPort& entry : ports) entry.port = DeadPort();
        return ports;
    }
};

TEST_F(ConnectionList, WithNothingListeningEveryEntryIsTriedTwiceThenThePlayerIsAskedToConnect) {
    const std::vector<LoginPort> ports = DeadList();
    // The list has to be in place before the game starts, because the background connection begins
    // with it.
    UsePorts(ports);
    StartGame();
    ASSERT_TRUE(WaitForConnection());

    std::vector<std::string> expected;
    // For each entry IPv4 comes directly before IPv6; the list is not gone through once per
    // family.
    for (const LoginPort& entry : ports) {
        expected.push_back(AttemptOf(true, entry));
        expected.push_back(AttemptOf(false, entry));
    }
    EXPECT_EQ(Attempts(), expected);
    // Six entries over two families.
    EXPECT_EQ(FailedCallBacks(), 12u);
    EXPECT_FALSE(Net().IsConnected());
    EXPECT_EQ(ToastKey(), "Couldnt_Connect");
    EXPECT_TRUE(ToastShown());
    EXPECT_FALSE(WaitingPanelShown());
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(PopupKey(), "Will_Connect");
    EXPECT_EQ(Notifications().popup_txtBtn1->GetKeyName(), "Connect");
    EXPECT_EQ(Notifications().popup_txtBtn2->GetKeyName(), "Cancel");

    // "Connect" after the failed pass tries the whole list again, from its first entry.
    ASSERT_TRUE(PopupLeft());
    ASSERT_TRUE(WaitForConnection());
    // The log still holds the lines of the first pass, so the attempts add up: 12 and 12 more, in
    // the same order.
    std::vector<std::string> twice = expected;
    twice.insert(twice.end(), expected.begin(), expected.end());
    EXPECT_EQ(Attempts(), twice);
    EXPECT_EQ(FailedCallBacks(), 24u);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(PopupKey(), "Will_Connect");
    // The second failed pass has to raise a popup of its own, so that the one seen above is not
    // left over from the first.
    EXPECT_EQ(H().Log().Count("Popup pnl been Initiated"), 2u);
}

TEST_F(ConnectionList, ConnectWhileAPassRunsStartsNoSecondOne) {
    const std::vector<LoginPort> ports = DeadList();
    UsePorts(ports);
    StartGame();
    // Makes sure that the pass is still running; otherwise the clicks below could rightly start a
    // new one.
    ASSERT_TRUE(Login().IsBackgroundConnectionRunning());
    Login().Clk_Connect();
    Login().Clk_Connect();
    EXPECT_TRUE(Logged("LoginPageMng: the connection is being made already"));
    ASSERT_TRUE(WaitForConnection());
    EXPECT_EQ(Attempts().size(), 12u) << "one pass only";
    EXPECT_EQ(FailedCallBacks(), 12u);
    EXPECT_EQ(H().Log().Count("Popup pnl been Initiated"), 1u);
}

TEST_F(ConnectionList, ASlowHostNameLookUpHoldsUpNoFrameAndTheAttemptsKeepTheirOrder) {
    std::vector<LoginPort> ports = DeadList();
    // Two entries are enough to see the order kept and the host name looked up again for the
    // second one.
    ports.resize(2);
    UsePorts(ports);
    // Shared with the look-up function in the settings, so the object lives as long as anything
    // can still call it, even if the test ends early.
    auto held = std::make_shared<HeldLookUp>();
    // A changed copy goes back as a whole before the game starts, so the first attempt already
    // uses the held look-up.
    DRNetwokManager::ServerSettings where = Net().Settings();
    where.lookUpIpv4 = [held](std::string_view) { return held->LookUp(); };
    Net().SetSettings(std::move(where));

    StartGame();
    // From here the look-up is known to be in progress and stays blocked until Release().
    ASSERT_TRUE(PollUntil([&] { return held->asked.load() == 1; }));
    const double before = E().Time().RealTime();
    // Had the look-up run on this thread, it would have blocked until its deadline and set
    // answeredUnreleased, which is checked below.
    H().StepSeconds(3.0, kFrame);
    // The small margin allows for rounding in the sum of many frame times.
    EXPECT_GE(E().Time().RealTime() - before, 3.0 - 1e-6) << "the frames went on during the look-up";
    EXPECT_TRUE(WaitingPanelShown()) << "still connecting";
    EXPECT_TRUE(Attempts().empty()) << "nothing is tried before the address is known";
    EXPECT_TRUE(Login().IsBackgroundConnectionRunning());

    held->Release();
    ASSERT_TRUE(WaitForConnection());
    EXPECT_FALSE(held->answeredUnreleased.load()) << "the look-up ran on the frame's thread";
    // Four attempts but two look-ups: the IPv6 attempts do not use this function.
    EXPECT_EQ(held->asked.load(), 2) << "one look-up per IPv4 attempt";
    EXPECT_EQ(Attempts(), (std::vector<std::string>{AttemptOf(true, ports[0]), AttemptOf(false, ports[0]),
                                                    AttemptOf(true, ports[1]), AttemptOf(false, ports[1])}));
    EXPECT_TRUE(PopupShown());
}

TEST_F(ConnectionList, OnlyTheFifthEntryListeningConnectsThereAfterBothFamiliesOfTheOthers) {
    ScriptedServer server;
    std::vector<LoginPort> ports = DeadList();
    // Index 4 is the fifth entry. The server and the client each have their own TransportKind, and
    // both must name the same transport for the connection to succeed.
    ports[4] = {server.Port(server::TransportKind::Tcp), protocol::TransportKind::Tcp};
    UsePorts(ports);
    StartGame();
    ASSERT_TRUE(WaitForConnection());

    ASSERT_TRUE(Net().IsConnected());
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < 4; ++i) {
        expected.push_back(AttemptOf(true, ports[i]));
        expected.push_back(AttemptOf(false, ports[i]));
    }
    // IPv4 succeeds on this entry, so no IPv6 attempt follows it, nor any attempt on the sixth
    // entry.
    expected.push_back(AttemptOf(true, ports[4]));
    EXPECT_EQ(Attempts(), expected);
    // Four dead entries over two families.
    EXPECT_EQ(FailedCallBacks(), 8u);
    // The index counts from 0, so 4 agrees with ports[4] above.
    EXPECT_EQ(Login().progress->curPortIndx.load(), 4);
    EXPECT_TRUE(Login().progress->isIPv4.load());
    EXPECT_TRUE(Logged("LoginPageMng: ConnectionEstablished_CallBack: isConnected = true..."));
    EXPECT_FALSE(WaitingPanelShown());
    EXPECT_FALSE(PopupShown());
    // With nothing remembered the player stays on the main screen and nothing is sent.
    EXPECT_TRUE(Shown("mainLoginPageUIPnl"));
    // A few more steps give a request sent by mistake the chance to reach the server before the
    // check.
    H().Step(10, 0.0);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ConnectionList, RememberedCredentialsSendTheFirstLoginStepRightAfterConnecting) {
    ScriptedServer server;
    UsePorts({{server.Port(server::TransportKind::Bichannel), protocol::TransportKind::Bichannel}});
    {
        // Lives only in this block, so the profile is written and closed before the game opens the
        // folder, as if an earlier run had left it there. The name goes into the settings and the
        // password into the secret store.
        engine::Profile earlier(folder.Path() / "profile",
                                engine::SecretStoreOptions{.backend = engine::SecretBackend::File});
        earlier.Settings().SetString(LoginPageMng::kUserNameKey, "Nadia");
        earlier.Settings().Save();
        earlier.Secrets().Set(LoginPageMng::kPasswordKey, "00112233445566778899AABBCCDDEEFF");
    }
    StartGame();
    // Being connected is not enough here: the request arrives some time later, so the test polls
    // for it before taking the first one.
    ASSERT_TRUE(PollUntil([&] { return !server.Requests().empty(); }));
    const Request first = server.Requests().front();
    EXPECT_EQ(first.tag, TagValue(Tags::Message::MM_Login1));
    wire::MessageReader reader = first.Reader();
    EXPECT_EQ(protocol::Decode<protocol::Login1Request>(reader).name, "Nadia");
    // The remembered value is put into User just as it was stored.
    EXPECT_EQ(User::password, "00112233445566778899AABBCCDDEEFF");
}

// Every button that needs the server asks to connect instead, and sends nothing.
TEST_F(ConnectionList, ButtonsThatNeedTheServerOfferToConnect) {
    UsePorts({{DeadPort(), protocol::TransportKind::Tcp}});
    StartGame();
    ASSERT_TRUE(WaitForConnection());
    // The failed pass leaves its popup open. It is closed so that a popup seen later must come
    // from the button just clicked.
    ClosePopup();
    ASSERT_TRUE(Click("languagePnl/Box/Btn_EN"));
    // Waits until the language change is over, with a little to spare, before any button is
    // clicked.
    H().StepSeconds(CtrlSetting::kLanguageChangeSeconds + 0.1, kFrame);

    for (const char* button : {"mainLoginPageUIPnl/btnLoginMain", "mainLoginPageUIPnl/btnNewAccount",
                               "mainLoginPageUIPnl/btnGuest"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(Click(button));
        EXPECT_TRUE(PopupShown());
        EXPECT_EQ(PopupKey(), "Will_Connect");
        ClosePopup();
        EXPECT_TRUE(Shown("mainLoginPageUIPnl")) << "the screen stays";
    }

    // The form buttons, on their screens with valid input.
    struct FormCase {
        const char* button;
        // Puts the page into the state where the button and its input fields are shown, since the
        // click has to find the button there.
        std::function<void(LoginPageMng&)> screen;
    };
    const std::vector<FormCase> forms = {
        {"FormButtons/btnLogin2",
         [](LoginPageMng& l) {
             l.CtrlBtns(false, true, true, false, true, false, false, true);
             l.CtrlInf(false, true, true, false, false);
         }},
        {"FormButtons/btnRegister",
         [](LoginPageMng& l) {
             l.CtrlBtns(false, true, false, true, false, false, false, false);
             l.CtrlInf(true, true, true, true, false);
         }},
        {"FormButtons/btnSubmit",
         [](LoginPageMng& l) {
             l.CtrlBtns(false, true, false, false, false, true, false, true);
             l.CtrlInf(true, true, false, false, false);
         }},
        {"FormButtons/btnReset",
         [](LoginPageMng& l) {
             l.CtrlBtns(false, true, false, false, false, false, true, true);
             l.CtrlInf(false, true, true, true, true);
         }},
    };
    for (const FormCase& form : forms) {
        SCOPED_TRACE(form.button);
        LoginPageMng& login = Login();
        form.screen(login);
        // All five fields are filled for every form, whichever of them it reads, and the
        // confirmation equals the password. This way the input checks pass and the missing
        // connection is what stops the request.
        login.infEmail->SetText("nadia@example.com");
        login.infName->SetText("Nadia");
        login.infPass->SetText("secret1");
        login.infPassconfirm->SetText("secret1");
        login.infCode->SetText("40213");
        // One step lets the page take up the new screen and texts before the click.
        H().Step();
        // The message is evaluated only if the click fails; it then clicks once more to get the
        // reason.
        ASSERT_TRUE(Click(form.button)) << Click(form.button).error;
        EXPECT_TRUE(PopupShown());
        EXPECT_EQ(PopupKey(), "Will_Connect");
        ClosePopup();
    }
    // Covers all the clicks of this test, on the main screen and on the forms: this is how the log
    // line of a sent request begins.
    EXPECT_FALSE(Logged("Message sent, Tag ="));
}

}  // namespace
