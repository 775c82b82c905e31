/*
 * Runs the login scene: connects to the server in the background, shows the form for each task,
 * checks the typed text and carries each request through its steps. Click handlers send the first
 * request; the msg handlers take the replies and send the next step or finish. The typed text
 * stays in the form fields between the steps, so they must not be cleared before the last reply
 * that reads them. User::name and User::password hold the identity being signed in, the latter as
 * a hash. Missing scene objects are tolerated through null checks.
 */
#include "game/account/LoginPageMng.h"

#include <exception>
#include <utility>

#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/services/SecretStore.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/account/HashPassword.h"
#include "game/account/LoginPnlCtrl.h"
#include "game/account/MessageMngMain.h"
#include "game/i18n/LangKey.h"
#include "game/i18n/LanguagesManager.h"
#include "game/net/DRNPing.h"
#include "game/net/DRNetwokManager.h"
#include "game/shell/AudioMng.h"
#include "game/shell/CtrlSetting.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/ScenesManager.h"
#include "game/shell/ShareMng.h"
#include "game/state/User.h"

namespace {

const engine::Color kFieldTextColor = engine::Color::White();
const engine::Color kFieldErrorColor = engine::Color::FromBytes(255, 82, 82);
constexpr float kFormToastSeconds = 3.0f;
// The entry being tried is counted in a byte.
constexpr std::size_t kMaxPorts = 255;
// The highest transport number that BackgroundConnection will try; entries above it are skipped.
constexpr std::uint8_t kLastTransport =
    static_cast<std::uint8_t>(DRNetwokManager::ConnectionTypeTags::WebSocketNetworkListener);

void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// For components this switches the whole scene object that carries them, not just the component.
// ShownFields later reads that same active state.
template <typename T>
void Show(T* component, bool shown) {
    if (component != nullptr) component->Object().SetActive(shown);
}

}  // namespace

// Maps the server's failure status to a toast key and its seconds. Codes without a case, such as 2
// or 14, give the general error text for 3 seconds instead of 5.
LoginPageMng::FailureToast LoginPageMng::FailureToastFor(std::uint8_t msgStatus) {
    switch (msgStatus) {
        case 0:
            return {LangKey("Email_Used"), 5};
        case 1:
            return {LangKey("Name_Used"), 5};
        case 3:
            return {LangKey("Name_Not_Rigistered"), 5};
        case 4:
            return {LangKey("Login_Fail"), 5};
        case 5:
            return {LangKey("Wrong_Pass"), 5};
        case 6:
            return {LangKey("Email_Not_Match"), 5};
        case 7:
            return {LangKey("Code_Wrong"), 5};
        case 8:
            return {LangKey("Login_Fail_Later"), 5};
        case 9:
            return {LangKey("Email_Not_Found"), 5};
        case 10:
            return {LangKey("Enter_Email"), 5};
        case 11:
            return {LangKey("Space_Error"), 5};
        case 12:
            return {LangKey("Enter_Name"), 5};
        case 13:
            return {LangKey("SpChar_Error"), 5};
        default:
            return {LangKey("Error"), 3};
    }
}

// ---- Scene start ----

void LoginPageMng::OnCreate() {
    engine::Log::Info("LoginPageMng: created in scene " + GetEngine().ActiveScene().Name());
    // The engine has no screen-sleep control on the desktop platforms; nothing to keep awake here.
    engine::Registry::Instance().Register(*this);
    // The panel may not be found this early; OnFirstFrame searches again if this gives null.
    if (loginPnlCtrl == nullptr) loginPnlCtrl = GetEngine().FindComponentOfType<LoginPnlCtrl>(true);
    // Ports already set on the component win over the process-wide list.
    if (ports.empty()) ports = LoginConnectionSettings::Current().ports;
    if (ports.size() > kMaxPorts) {
        engine::Log::Warning(engine::Format("LoginPageMng: {0} ports given, the first {1} are tried",
                                            ports.size(), kMaxPorts));
        // With 255 entries the index past the end is 255, the largest value a byte holds. With 256
        // it would wrap to 0 and the pass over the list would never end.
        ports.resize(kMaxPorts);
    }
}

void LoginPageMng::OnDestroyed() {
    engine::Registry::Instance().Unregister(*this);
}

void LoginPageMng::OnFirstFrame() {
    if (loginPnlCtrl == nullptr) loginPnlCtrl = GetEngine().FindComponentOfType<LoginPnlCtrl>(true);
    engine::Log::Info("Scene Start : LoginPage");
    DRNetwokManager& network = DRNetwokManager::Instance();
    // ConnectedSteps signs in automatically only while the name is empty, so a name left from an
    // earlier session would stop the remembered log-in.
    User::name.clear();
    // The result is not needed here: the call finds the AudioMng and keeps it for later sounds.
    // The next call likewise serves only to log a missing NotificationMng at once.
    Audio();
    Notifications();

    // Works on a copy so that only the two addresses change and the other network settings are
    // kept. They must be set before the connection is started below.
    DRNetwokManager::ServerSettings where = network.Settings();
    where.hostName = LoginConnectionSettings::Current().hostName;
    where.ipv6Address = LoginConnectionSettings::Current().ipv6Address;
    network.SetSettings(std::move(where));
    StartBackgroundConnection();

    engine::SettingsStore* settings = GetEngine().Services().settings;
    // The language panel opens only when no language has been saved yet; without a settings store
    // it stays hidden.
    Show(languagePnl, settings != nullptr && !settings->HasKey(kLanguageKey));
    // Puts the scene into its starting state: main page shown, every form field hidden and
    // emptied.
    ClickBack();
}

// Searches until an AudioMng is found, then keeps the pointer for later calls.
AudioMng* LoginPageMng::Audio() {
    if (audioMng == nullptr) audioMng = GetEngine().FindComponentOfType<AudioMng>(true);
    return audioMng;
}

MessageMngMain* LoginPageMng::Messages() {
    return engine::Registry::Instance().Find<MessageMngMain>().Get();
}

NotificationMng* LoginPageMng::Notifications() {
    NotificationMng* notifications = engine::Registry::Instance().Find<NotificationMng>().Get();
    if (notifications == nullptr) engine::Log::Warning("LoginPageMng: no NotificationMng");
    return notifications;
}

void LoginPageMng::PlaySound(std::string_view name) {
    if (AudioMng* audio = Audio()) {
        audio->Play(name);
    } else {
        engine::Log::Warning("LoginPageMng: no AudioMng to play " + std::string(name));
    }
}

bool LoginPageMng::IsConnected() const {
    return DRNetwokManager::Instance().IsConnected();
}

// The gate before a request is sent. A failed check has already shown its toast, so only the error
// sound is added here. When the fields are fine but the connection is down, the player is offered
// to connect and has to press the button again afterwards.
bool LoginPageMng::ReadyToSend(bool fieldsPassed) {
    if (!fieldsPassed) {
        PlaySound("Error");
        return false;
    }
    PlaySound("Click");
    if (!IsConnected()) {
        Show_WillConnect();
        return false;
    }
    return true;
}

// Wraps a method as a popup button's action. The popup can outlive this component, so the action
// holds a handle and does nothing once the component is gone, where a plain this pointer would
// dangle.
std::function<void()> LoginPageMng::Action(void (LoginPageMng::*method)()) {
    return [self = engine::Handle<LoginPageMng>(*this), method] {
        if (LoginPageMng* alive = self.Get()) (alive->*method)();
    };
}

// ---- Background connection ----

void LoginPageMng::StartBackgroundConnection() {
    // Two passes at once would share the same progress and move its index and address family under
    // each other.
    if (backgroundConnection_.IsRunning()) {
        engine::Log::Info("LoginPageMng: the connection is being made already");
        return;
    }
    // A pass that used up the whole list starts over from its first entry, so a player whose
    // server comes back can connect without leaving the scene.
    if (!ports.empty() && progress->curPortIndx.load() >= ports.size()) {
        engine::Log::Info("LoginPageMng: every entry failed last time; trying the list again from the first");
        progress->curPortIndx = 0;
        progress->isIPv4 = true;
    }
    backgroundConnection_ = StartRoutine(BackgroundConnection());
}

// Runs from the Connect button of the Show_WillConnect popup; a press while a pass is running has
// no effect.
void LoginPageMng::Clk_Connect() {
    StartBackgroundConnection();
}

// Tries the entries one at a time until one connects. Each gets IPv4 first, then IPv6: two ports
// give entry 0 IPv4, 0 IPv6, 1 IPv4, 1 IPv6, and the loop ends at index 2. It waits frame by
// frame, so the scene keeps running meanwhile.
engine::Routine LoginPageMng::BackgroundConnection() {
    if (NotificationMng* notifications = Notifications())
        notifications->WaitingUI_SetActive(true, true, 0.75f, "Connecting");
    // The callback below shares ownership of this state, so a late answer can still set its flag
    // after the component is destroyed.
    const std::shared_ptr<ConnectionProgress> attempt = progress;
    DRNetwokManager& network = DRNetwokManager::Instance();
    while (attempt->curPortIndx.load() < ports.size() && !network.IsConnected()) {
        const LoginPort entry = ports[attempt->curPortIndx.load()];
        const auto transport = static_cast<std::uint8_t>(entry.kind);
        if (transport > kLastTransport) {
            // The manager would never answer an attempt over an unknown transport.
            engine::Log::Error(engine::Format("LoginPageMng: port {0} has no transport {1}, skipped",
                                              entry.port, static_cast<int>(transport)));
            // An entry with an unknown transport is left for both address families at once, and
            // the next one starts with IPv4.
            attempt->isIPv4 = true;
            attempt->curPortIndx.fetch_add(1);
            continue;
        }
        // Must be cleared before Connect: if the callback ran before Connect returned, clearing
        // afterwards would erase the answer and the wait would never end.
        attempt->isCallBackReceived = false;
        // The callback only raises the flag and ignores the error; whether the attempt worked is
        // read from IsConnected after the wait.
        network.Connect(
            attempt->isIPv4.load(), transport, entry.port,
            [attempt](const std::optional<net::ConnectionError>&) { attempt->isCallBackReceived = true; });
        while (!attempt->isCallBackReceived.load()) co_await engine::NextFrame{};
        ConnectionEstablished_CallBack(*attempt);
    }
    // Also when the scene starts on a connection that stayed open (a restart from the watchdog).
    if (network.IsConnected()) {
        ConnectedSteps();
        co_return;
    }
    // Reached when the list is used up without a connection. The popup shown afterwards lets the
    // player start a new pass, which StartBackgroundConnection begins at the first entry.
    if (NotificationMng* notifications = Notifications()) {
        notifications->Toast_Initiate(3.0f, "Couldnt_Connect", "", false);
        notifications->WaitingUI_SetActive(false, false, 0.75f, "Loading");
    }
    Show_WillConnect();
}

// Moves on to the next attempt after a failure: from IPv4 to IPv6 of the same entry, then to IPv4
// of the next. After a success nothing changes, so a later reconnect begins with the entry and
// address family that worked.
void LoginPageMng::ConnectionEstablished_CallBack(ConnectionProgress& attempt) {
    if (!DRNetwokManager::Instance().IsConnected()) {
        engine::Log::Info("LoginPageMng: ConnectionEstablished_CallBack: isConnected = false...");
        if (attempt.isIPv4.load()) {
            attempt.isIPv4 = false;
        } else {
            attempt.isIPv4 = true;
            attempt.curPortIndx.fetch_add(1);
        }
    }
}

void LoginPageMng::ConnectedSteps() {
    engine::Log::Info("LoginPageMng: ConnectionEstablished_CallBack: isConnected = true...");
    if (NotificationMng* notifications = Notifications())
        notifications->WaitingUI_SetActive(false, false, 0.75f, "empty");
    if (DRNPing* ping = engine::Registry::Instance().Find<DRNPing>().Get()) {
        ping->PingStart_OnConnectionSuccess();
    } else {
        engine::Log::Warning("LoginPageMng: no ping watchdog to start");
    }
    // An empty name means that no sign-in has been started, so the remembered one may be tried.
    // After a reconnect in the middle of a sign-in the name is set and this is skipped.
    if (IsConnected() && User::name.empty()) LoginOnStart();
}

// Offers to connect. Connect leads to Clk_Connect, while Cancel has no action and leaves the scene
// offline.
void LoginPageMng::Show_WillConnect() {
    if (NotificationMng* notifications = Notifications()) {
        notifications->Popup_Initiate(true, "Will_Connect", true, "Connect",
                                      Action(&LoginPageMng::Clk_Connect), true, "Cancel", nullptr);
    }
}

// ---- Remembered credentials ----

std::optional<std::pair<std::string, std::string>> LoginPageMng::RememberedCredentials() {
    engine::SettingsStore* settings = GetEngine().Services().settings;
    engine::SecretStore* secrets = GetEngine().Services().secrets;
    if (settings == nullptr || secrets == nullptr) {
        engine::Log::Warning("LoginPageMng: no settings or secret store: nothing is remembered");
        return std::nullopt;
    }
    if (!settings->HasKey(kUserNameKey)) return std::nullopt;
    // Name and hash are kept in two stores and both are needed; a name without its hash counts as
    // nothing remembered.
    std::optional<std::string> hash = secrets->Get(kPasswordKey);
    if (!hash) return std::nullopt;
    return std::make_pair(settings->GetString(kUserNameKey, ""), std::move(*hash));
}

// Expects the derived hash, never the typed password. LoginOnStart reads the pair back.
void LoginPageMng::RememberCredentials(const std::string& name, const std::string& hash) {
    engine::SettingsStore* settings = GetEngine().Services().settings;
    engine::SecretStore* secrets = GetEngine().Services().secrets;
    if (settings == nullptr || secrets == nullptr) {
        engine::Log::Warning("LoginPageMng: no settings or secret store: the sign-in is not remembered");
        return;
    }
    // The hash is stored first. If that fails the name is left untouched, so a new name is not
    // saved beside an older account's hash.
    if (!secrets->Set(kPasswordKey, hash)) {
        engine::Log::Error("LoginPageMng: the password hash could not be remembered");
        return;
    }
    settings->SetString(kUserNameKey, name);
    settings->Save();
}

// ---- Log in ----

void LoginPageMng::LoginOnStart() {
    // Starts the sign-in with the remembered name and hash, without the form. With nothing
    // remembered it returns quietly and the player stays on the main page.
    std::optional<std::pair<std::string, std::string>> remembered = RememberedCredentials();
    if (!remembered) return;
    engine::Log::Info("LoginPageMng: automatic log-in of " + remembered->first);
    NotificationMng* notifications = Notifications();
    if (notifications != nullptr) notifications->WaitingUI_SetActive(true, true, 0.75f, "Connecting");
    // msgLogin1 falls back on these two values when the form fields are empty. The remembered
    // value is a hash already, so it must not be hashed again.
    User::name = std::move(remembered->first);
    User::password = std::move(remembered->second);
    if (MessageMngMain* messages = Messages(); IsConnected() && messages != nullptr) {
        messages->sLoginMsg1(User::name, version.major, version.minor, version.build);
    } else {
        // The connection may have dropped or the sender may be absent; the waiting screen raised
        // above is then taken down, as no reply would do it.
        PlaySound("Error");
        if (notifications != nullptr) notifications->WaitingUI_SetActive(false, false, 0.75f, "Loading");
    }
}

void LoginPageMng::Clk_LoginBtnMain() {
    if (!IsConnected()) {
        Show_WillConnect();
        return;
    }
    PlaySound("Click");
    ClearAllInf();
    // Shows Back, forgotten password, log-in and forgotten user name; the form has the name and
    // password fields.
    CtrlBtns(false, true, true, false, true, false, false, true);
    CtrlInf(false, true, true, false, false);
}

void LoginPageMng::ClickLogin2() {
    // Only the name and client version are sent now. The password stays in the form until
    // msgLogin1 receives the salt and iteration count needed to hash it.
    if (!ReadyToSend(CheckInfValidity())) return;
    if (MessageMngMain* messages = Messages())
        messages->sLoginMsg1(TextOf(infName), version.major, version.minor, version.build);
    if (NotificationMng* notifications = Notifications())
        notifications->WaitingUI_SetActive(true, true, 0.5f, "empty");
}

// Second step of the log-in, for both the form and the automatic one. Typed text wins over the
// values in User, so the automatic log-in depends on the fields being empty.
void LoginPageMng::msgLogin1(std::vector<std::uint8_t> saltFromServer, int iterationFromServer) {
    salt = std::move(saltFromServer);
    iteration = iterationFromServer;
    const std::string typedPassword = TextOf(infPass);
    const std::string typedName = TextOf(infName);
    // A typed password is hashed with the server's salt; with none typed, User::password already
    // holds the remembered hash and is sent as it is.
    std::string hash =
        typedPassword.empty() ? User::password : HashPassword::HashMyPassword(typedPassword, salt, iteration);
    std::string name = typedName.empty() ? User::name : typedName;
    User::name = std::move(name);
    User::password = std::move(hash);
    if (MessageMngMain* messages = Messages()) messages->sLoginMsg2(User::name, User::password);
}

void LoginPageMng::msgLogin2(std::vector<std::uint8_t> giftsQuan, std::uint8_t count) {
    loginGiftsQuan = std::move(giftsQuan);
    loginCount = count;
    // Remembered only here, once the server has accepted the log-in, so a wrong password does not
    // replace a working one.
    RememberCredentials(User::name, User::password);
    engine::Log::Info("Login successfully");
    if (NotificationMng* notifications = Notifications())
        notifications->WaitingUI_SetActive(false, false, 0.9f, "empty");
    // A count of 0 or a guest goes straight to the lobby. Otherwise the gift panel takes over and
    // this method does not change the scene, unless the panel is missing.
    if (count == 0 || User::isGuest) {
        LoginNextScene();
    } else if (loginPnlCtrl != nullptr) {
        loginPnlCtrl->InitializeLoginPnl(count, loginGiftsQuan);
    } else {
        engine::Log::Warning("LoginPageMng: no daily gift panel; on to the lobby");
        LoginNextScene();
    }
}

void LoginPageMng::LoginNextScene() {
    PlaySound("Click");
    if (ScenesManager* scenes = GetEngine().FindComponentOfType<ScenesManager>(true)) {
        scenes->ChangeScene(ScenesManager::SceneTags::MainRoomScene);
    } else {
        engine::Log::Error("LoginPageMng: no ScenesManager to go to the lobby");
    }
}

// Common end of the requests the server refuses. The form keeps its text so the player can correct
// it, and the remembered credentials in the stores are left alone.
void LoginPageMng::msg1Fail(std::uint8_t msgStatus) {
    const FailureToast toast = FailureToastFor(msgStatus);
    engine::Log::Info(
        engine::Format("LoginPageMng: msg1Fail ({0}) -> {1}", static_cast<int>(msgStatus), toast.key));
    PlaySound("Error");
    // Drops the refused identity, so msgLogin1 cannot fall back on it and ConnectedSteps sees an
    // empty name after a reconnect.
    User::name.clear();
    User::password.clear();
    if (NotificationMng* notifications = Notifications()) {
        notifications->Toast_Initiate(toast.seconds, toast.key, "", false);
        notifications->WaitingUI_SetActive(false, false, 0.75f, "Loading");
    }
}

// ---- Registration ----

void LoginPageMng::ClickNewAccount() {
    if (!IsConnected()) {
        Show_WillConnect();
        return;
    }
    PlaySound("Click");
    ClearAllInf();
    // Shows Back and the register button, with every field except the code.
    CtrlBtns(false, true, false, true, false, false, false, false);
    CtrlInf(true, true, true, true, false);
}

// Registration asks twice before sending: this popup confirms the e-mail, ConfirmEmail asks for
// consent to the privacy terms, and ClickRigister2 sends. Answering No here leaves the form as it
// is.
void LoginPageMng::ClickRegister() {
    for (engine::InputField* field : {infEmail, infName, infPass, infPassconfirm}) {
        if (field != nullptr && field->textComponent != nullptr)
            field->textComponent->color = kFieldTextColor;
    }
    // The edge-space check runs only when the first check passes, so at most one field is marked
    // and one toast shown.
    if (!ReadyToSend(CheckInfValidity() && CheckSpaceStartEnd())) return;
    if (NotificationMng* notifications = Notifications()) {
        notifications->Popup_Initiate(true, "Confirm_Email", true, "Yes", Action(&LoginPageMng::ConfirmEmail),
                                      true, "No", nullptr);
    }
}

// Agree goes on to ClickRigister2; Read opens the privacy panel and sends nothing.
void LoginPageMng::ConfirmEmail() {
    if (NotificationMng* notifications = Notifications()) {
        notifications->Popup_Initiate(true, "PrivacyAgreeMsg", true, "Agree",
                                      Action(&LoginPageMng::ClickRigister2), true, "Read",
                                      Action(&LoginPageMng::ClickReadPrivacy));
    }
}

void LoginPageMng::ClickRigister2() {
    // Sends only the e-mail and name. The password is hashed in msgReg1, when the reply has
    // brought the salt.
    if (MessageMngMain* messages = Messages()) messages->sRegisterMsg1(TextOf(infEmail), TextOf(infName));
    if (NotificationMng* notifications = Notifications())
        notifications->WaitingUI_SetActive(true, true, 0.5f, "empty");
}

void LoginPageMng::msgReg1(std::vector<std::uint8_t> saltFromServer, int iterationFromServer) {
    // Remembered only once the account exists, so a failed registration keeps the sign-in that was
    // remembered before it.
    registrationHash_ = HashPassword::HashMyPassword(TextOf(infPass), saltFromServer, iterationFromServer);
    // The hash is kept as a member because msgReg2 needs the same value to remember the new
    // account.
    if (MessageMngMain* messages = Messages()) messages->sRegisterMsg2(TextOf(infName), registrationHash_);
}

void LoginPageMng::msgReg2(protocol::RegisterDoneStatus status) {
    NotificationMng* notifications = Notifications();
    using S = protocol::RegisterDoneStatus;
    // Only these two statuses count as failures; any other is treated as a created account.
    if (status == S::Failed || status == S::ForbiddenCharacter) {
        PlaySound("Error");
        if (notifications != nullptr) {
            notifications->Toast_Initiate(
                5.0f, status == S::ForbiddenCharacter ? LangKey("SpChar_Error") : LangKey("Register_Fail"),
                "", false);
        }
    } else {
        if (notifications != nullptr) notifications->Toast_Initiate(5.0f, "Register_Succssed", "", false);
        // Has to come before ClickBack below, which empties the name field read here.
        RememberCredentials(TextOf(infName), registrationHash_);
        // Logs in with the pair just stored. ClickBack then clears the form before the reply is
        // handled, so msgLogin1 uses the remembered name and hash.
        LoginOnStart();
    }
    registrationHash_.clear();
    ClickBack();
}

void LoginPageMng::ClickReadPrivacy() {
    if (CtrlSetting* setting = Settings()) setting->ShowPrivacyPnl();
}

// ---- Guest ----

void LoginPageMng::ClickLogin_Guest() {
    // Guest log-in passes two popups as well, a notice and then the privacy terms, before
    // ConfirmLogin2_Guest sends the request.
    if (!IsConnected()) {
        Show_WillConnect();
        return;
    }
    PlaySound("Click");
    if (NotificationMng* notifications = Notifications()) {
        notifications->Popup_Initiate(true, "Login_Guest_Msg", true, "Continue",
                                      Action(&LoginPageMng::ConfirmLogin1_Guest), true, "Back", nullptr);
    }
}

void LoginPageMng::ConfirmLogin1_Guest() {
    if (NotificationMng* notifications = Notifications()) {
        notifications->Popup_Initiate(true, "PrivacyAgreeMsg", true, "Agree",
                                      Action(&LoginPageMng::ConfirmLogin2_Guest), true, "Read",
                                      Action(&LoginPageMng::ClickReadPrivacy));
    }
}

void LoginPageMng::ConfirmLogin2_Guest() {
    // A guest has neither name nor password, so the version is all that is sent, and there is no
    // salt step.
    if (MessageMngMain* messages = Messages())
        messages->sLoginMsg_Guest(version.major, version.minor, version.build);
}

// Goes straight to the lobby without RememberCredentials, so an account remembered earlier stays
// remembered.
void LoginPageMng::msgLogin_Guest() {
    engine::Log::Info("Login as guest sucssessfully");
    LoginNextScene();
}

// ---- Forgotten password ----

void LoginPageMng::ClickForgPass() {
    PlaySound("Click");
    ClearAllInf();
    // The answer picks the form: Yes goes to entering a code and new password, No to requesting a
    // code by e-mail.
    if (NotificationMng* notifications = Notifications()) {
        notifications->Popup_Initiate(true, "Forget_Pass_Msg", true, "Yes",
                                      Action(&LoginPageMng::ClickForgPassYes), true, "No",
                                      Action(&LoginPageMng::ClickForgPassNo));
    }
}

// "No": the player has no code yet; ask for one.
void LoginPageMng::ClickForgPassNo() {
    PlaySound("Click");
    ClearAllInf();
    // Shows Back, submit and forgotten user name, with the e-mail and name fields.
    CtrlBtns(false, true, false, false, false, true, false, true);
    CtrlInf(true, true, false, false, false);
}

// "Yes": the player has a code already.
void LoginPageMng::ClickForgPassYes() {
    PlaySound("Click");
    ClearAllInf();
    // Shows Back, reset and forgotten user name, with every field except the e-mail. msgResetPass1
    // opens this same form.
    CtrlBtns(false, true, false, false, false, false, true, true);
    CtrlInf(false, true, true, true, true);
}

void LoginPageMng::ClickSubmit() {
    if (!ReadyToSend(CheckInfValidity())) return;
    // One submit button serves two forms, told apart by the name field: ClickForgPassNo shows it
    // for a reset code, ClickForgUserNameYes hides it. Changing the fields of either form can
    // therefore change which request is sent.
    const bool resetCodeRequest = infName != nullptr && infName->Object().ActiveSelf();
    if (resetCodeRequest) {
        engine::Log::Info("sumbit forget Password");
        if (MessageMngMain* messages = Messages()) messages->sResetPass1(TextOf(infEmail), TextOf(infName));
    } else {
        engine::Log::Info("sumbit forget User Name");
        if (MessageMngMain* messages = Messages()) messages->sForgetUserName(TextOf(infEmail));
    }
    if (NotificationMng* notifications = Notifications())
        notifications->WaitingUI_SetActive(true, true, 0.5f, "empty");
}

void LoginPageMng::msgResetPass1() {
    // Switches to the code form without clearing the fields, so the name typed for the code
    // request is already filled in.
    CtrlBtns(false, true, false, false, false, false, true, true);
    CtrlInf(false, true, true, true, true);
    if (NotificationMng* notifications = Notifications()) {
        notifications->WaitingUI_SetActive(false, false, 1.0f, "empty");
        notifications->Toast_Initiate(5.0f, "Email_Code_sent", "", false);
    }
}

void LoginPageMng::ClickResetPassword() {
    if (!ReadyToSend(CheckInfValidity())) return;
    // The form accepts the digits of every script; the server takes 0-9 up to 65535 only.
    const std::optional<std::uint16_t> code = LoginFormRules::ParseCode(TextOf(infCode));
    // "70000" passes the form check, being all digits, but stops here because it is above 65535.
    if (!code) {
        engine::Log::Warning(
            "LoginPageMng: the reset code is not a number up to 65535 in the digits 0-9; not sent");
        return;
    }
    // Sends the name and code only; the new password follows from msgResetPass2 as a hash.
    if (MessageMngMain* messages = Messages()) messages->sResetPass2(TextOf(infName), *code);
    if (NotificationMng* notifications = Notifications())
        notifications->WaitingUI_SetActive(true, true, 0.5f, "empty");
}

void LoginPageMng::msgResetPass2(std::vector<std::uint8_t> saltFromServer, int iterationFromServer) {
    // The code is read from the form again because the final request repeats it. It is missing if
    // the form was cleared while the reply was on its way, and then nothing more is sent.
    const std::optional<std::uint16_t> code = LoginFormRules::ParseCode(TextOf(infCode));
    if (!code) {
        engine::Log::Error("LoginPageMng: msgResetPass2: the reset code is gone from the form");
        return;
    }
    const std::string hash =
        HashPassword::HashMyPassword(TextOf(infPass), saltFromServer, iterationFromServer);
    if (MessageMngMain* messages = Messages()) messages->sResetPass3(TextOf(infName), hash, *code);
}

void LoginPageMng::msgResetPass3() {
    NotificationMng* notifications = Notifications();
    if (notifications != nullptr) notifications->Toast_Initiate(3.0f, "Pass_Changed", "", false);
    // Drops the identity, hash and salt held in memory, and ClickBack returns to the main page,
    // where the player can sign in with the new password.
    User::name.clear();
    User::password.clear();
    salt.clear();
    iteration = 0;
    ClickBack();
    if (notifications != nullptr) notifications->WaitingUI_SetActive(false, false, 1.0f, "empty");
}

// ---- Forgotten user name ----

void LoginPageMng::ClickForgUserName() {
    PlaySound("Click");
    ClearAllInf();
    if (NotificationMng* notifications = Notifications()) {
        notifications->Popup_Initiate(true, "Forget_User_Name", true, "Yes",
                                      Action(&LoginPageMng::ClickForgUserNameYes), true, "No", nullptr);
    }
}

void LoginPageMng::ClickForgUserNameYes() {
    PlaySound("Click");
    ClearAllInf();
    // Shows Back and submit with the e-mail field alone; the hidden name field is what makes
    // ClickSubmit ask for the user name.
    CtrlBtns(false, true, false, false, false, true, false, false);
    CtrlInf(true, false, false, false, false);
}

void LoginPageMng::msgForgetUserName() {
    ClickBack();
    if (NotificationMng* notifications = Notifications()) {
        notifications->WaitingUI_SetActive(false, false, 1.0f, "empty");
        notifications->Toast_Initiate(5.0f, "Email_Name_sent", "", false);
    }
}

// ---- Outdated client ----

void LoginPageMng::MsgOldVersion() {
    engine::Log::Warning("LoginPageMng: this client version is outdated");
    if (NotificationMng* notifications = Notifications()) {
        // This waiting screen is not taken down here: it stays while QuitAfter counts down to
        // closing the program.
        notifications->WaitingUI_SetActive(true, true, 0.75f, "Install_New_Ver");
        notifications->Toast_Initiate(30.0f, "Install_New_Ver", "", false);
    }
    StartRoutine(QuitAfter(kQuitAfterOldVersionSeconds));
}

engine::Routine LoginPageMng::QuitAfter(float seconds) {
    // Suspends only this routine, so the scene goes on running and the message stays visible until
    // the quit request.
    co_await engine::WaitGameSeconds{seconds};
    GetEngine().RequestQuit();
}

// ---- Other buttons ----

void LoginPageMng::ClickBack() {
    // Also called at scene start and by the last replies of registration, password reset and name
    // recovery, so the click sounds then too.
    PlaySound("Click");
    ClearAllInf();
    CtrlBtns(true, false, false, false, false, false, false, false);
    CtrlInf(false, false, false, false, false);
}

void LoginPageMng::Clk_SettingBtn() {
    if (CtrlSetting* setting = Settings()) setting->ClkSetting();
}

void LoginPageMng::ClkShareGeneral() {
    engine::Log::Info("Share General clicked");
    PlaySound("Click");
    if (ShareMng* share = engine::Registry::Instance().Find<ShareMng>().Get()) {
        share->ShareText("Parcelora", "Parcelora", "Share_General", "");
    } else {
        engine::Log::Warning("LoginPageMng: no ShareMng to share with");
    }
}

void LoginPageMng::LanguageBtn_Clicked() {
    if (CtrlSetting* setting = Settings()) setting->Clk_ChangeLanguage();
    // The panel is closed even when no settings object was found to change the language.
    Show(languagePnl, false);
}

CtrlSetting* LoginPageMng::Settings() {
    CtrlSetting* setting = engine::Registry::Instance().Find<CtrlSetting>().Get();
    if (setting == nullptr) engine::Log::Warning("LoginPageMng: no settings panel in this scene");
    return setting;
}

// ---- Forms ----

void LoginPageMng::CtrlBtns(bool showMainBtns, bool showBtnBack, bool showBtnForgetPass, bool showBtnRegister,
                            bool showBtnLogin2, bool showBtnSubmit, bool showBtnReset, bool showBtnFogUName) {
    // Every call sets all eight parts, so each form states its full set and nothing is left over
    // from the form before.
    Show(mainLoginPageUIPnl, showMainBtns);
    Show(btnBack, showBtnBack);
    Show(btnForgetPass, showBtnForgetPass);
    Show(btnRegister, showBtnRegister);
    Show(btnLogin2, showBtnLogin2);
    Show(btnSubmit, showBtnSubmit);
    Show(btnReset, showBtnReset);
    Show(btnForgetUserName, showBtnFogUName);
}

void LoginPageMng::CtrlInf(bool showInfEmail, bool showInfName, bool showInfPass, bool showInfPass2,
                           bool showInfCode) {
    // The choice also decides what is checked: ShownFields leaves out hidden fields, and the rules
    // skip them.
    Show(infEmail, showInfEmail);
    Show(infName, showInfName);
    Show(infPass, showInfPass);
    Show(infPassconfirm, showInfPass2);
    Show(infCode, showInfCode);
}

void LoginPageMng::ClearAllInf() {
    // Hidden fields are cleared too, so text from one form does not turn up in the next and
    // msgLogin1 does not take a stale name or password for a typed one.
    for (engine::InputField* field : {infEmail, infName, infPass, infPassconfirm, infCode}) {
        if (field == nullptr) continue;
        field->SetText("");
        if (field->textComponent != nullptr) field->textComponent->color = kFieldTextColor;
    }
}

// Gives the text of a hidden field as well, unlike ShownFields; a missing field gives an empty
// string.
std::string LoginPageMng::TextOf(const engine::InputField* field) const {
    return field != nullptr ? field->GetText() : std::string();
}

LoginFormRules::Fields LoginPageMng::ShownFields() const {
    const auto shown = [](const engine::InputField* field) -> std::optional<std::string> {
        // Hidden or missing gives nullopt, which skips the check, while a shown but empty field
        // gives an empty string, which is checked.
        if (field == nullptr || !field->Object().ActiveSelf()) return std::nullopt;
        return field->GetText();
    };
    // The values are matched to the members of Fields by position, so the order must follow that
    // struct.
    return {shown(infEmail), shown(infName), shown(infPass), shown(infPassconfirm), shown(infCode)};
}

bool LoginPageMng::CheckInfValidity() {
    // A field marked by an earlier check is judged again now.
    for (engine::InputField* field : {infEmail, infName, infPass, infPassconfirm, infCode}) {
        if (field != nullptr && field->Object().ActiveSelf() && field->textComponent != nullptr) {
            field->textComponent->color = kFieldTextColor;
        }
    }
    // Stops at the first failure, so a form with a bad e-mail and a bad name marks only the e-mail
    // until it is corrected.
    const LoginFormRules::Failure failure = LoginFormRules::CheckInfValidity(ShownFields());
    if (failure) ShowFailure(failure);
    return !failure;
}

// Leaves earlier colours as they are; ClickRegister runs it after CheckInfValidity, which has
// reset them.
bool LoginPageMng::CheckSpaceStartEnd() {
    const LoginFormRules::Failure failure = LoginFormRules::CheckSpaceStartEnd(ShownFields());
    if (failure) ShowFailure(failure);
    return !failure;
}

void LoginPageMng::ShowFailure(const LoginFormRules::Failure& failure) {
    MarkField(failure.field);
    if (NotificationMng* notifications = Notifications())
        notifications->Toast_Initiate(kFormToastSeconds, failure.toastKey, "", false);
}

// Turns the field named by the rules into its input and colours its text. The mark stays until a
// later check or ClearAllInf restores the normal colour; Field::None marks nothing.
void LoginPageMng::MarkField(LoginFormRules::Field field) {
    engine::InputField* input = nullptr;
    switch (field) {
        case LoginFormRules::Field::Email:
            input = infEmail;
            break;
        case LoginFormRules::Field::Name:
            input = infName;
            break;
        case LoginFormRules::Field::Password:
            input = infPass;
            break;
        case LoginFormRules::Field::PasswordAgain:
            input = infPassconfirm;
            break;
        case LoginFormRules::Field::Code:
            input = infCode;
            break;
        case LoginFormRules::Field::None:
            break;
    }
    if (input != nullptr && input->textComponent != nullptr) input->textComponent->color = kFieldErrorColor;
}
