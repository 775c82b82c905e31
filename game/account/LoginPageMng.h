#pragma once
// The login scene. As soon as the scene starts it connects to the game server in the background,
// trying the ports of LoginConnectionSettings in order (each over IPv4, then IPv6), and signs a
// returning player in with the remembered name and password hash. Otherwise it offers the forms:
// log in, register, play as a guest, reset a forgotten password, recover a forgotten user name. It
// checks what the player typed before anything is sent (LoginFormRules), drives the account
// exchanges through MessageMngMain (whose replies end in the result methods below), remembers the
// credentials after a successful sign-in, shows the daily gift panel and moves on to the lobby.
//
// Remembered: "UserName" in the settings store; the password hash, a credential as strong as the
// password, under "Pas" in the secret store only (never in the settings file, never logged).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/protocol/AccountMessages.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/account/LoginConnectionSettings.h"
#include "game/account/LoginFormRules.h"

namespace engine {
class Button;
class InputField;
class SceneObject;
}  // namespace engine
class AudioMng;
class CtrlSetting;
class LoginPnlCtrl;
class MessageMngMain;
class NotificationMng;

class LoginPageMng : public engine::Component {
public:
    struct Version {
        int major = 2;
        int minor = 0;
        int build = 3;
    };

    // The toast that a failure code shows, and for how many seconds.
    struct FailureToast {
        std::string_view key;
        float seconds;
    };
    static FailureToast FailureToastFor(std::uint8_t msgStatus);

    // Where the background connection stands. The connect attempt's thread only sets
    // isCallBackReceived; the routine then reads the outcome on the main thread. Shared with the
    // attempt, so an attempt that ends after the scene is gone writes into its own copy.
    struct ConnectionProgress {
        std::atomic<bool> isCallBackReceived{false};
        // The entry of `ports` being tried.
        std::atomic<std::uint8_t> curPortIndx{0};
        // The entry is tried over IPv4 (the host name) first, then over IPv6.
        std::atomic<bool> isIPv4{true};
    };

    static constexpr std::string_view kUserNameKey = "UserName";
    static constexpr std::string_view kPasswordKey = "Pas";
    static constexpr std::string_view kLanguageKey = "LanguageTag";
    static constexpr float kQuitAfterOldVersionSeconds = 10.0f;

    // Sent with the first login step and the guest login.
    Version version;
    AudioMng* audioMng = nullptr;
    LoginPnlCtrl* loginPnlCtrl = nullptr;
    engine::SceneObject* mainLoginPageUIPnl = nullptr;
    engine::Button* btnBack = nullptr;
    engine::Button* btnForgetPass = nullptr;
    engine::Button* btnForgetUserName = nullptr;
    engine::Button* btnRegister = nullptr;
    engine::Button* btnLogin2 = nullptr;
    engine::Button* btnSubmit = nullptr;
    engine::Button* btnReset = nullptr;
    engine::InputField* infEmail = nullptr;
    engine::InputField* infName = nullptr;
    engine::InputField* infPass = nullptr;
    engine::InputField* infPassconfirm = nullptr;
    engine::InputField* infCode = nullptr;
    engine::SceneObject* languagePnl = nullptr;
    // The last salt and iteration count the server gave at log-in.
    std::vector<std::uint8_t> salt;
    int iteration = 0;
    std::shared_ptr<ConnectionProgress> progress = std::make_shared<ConnectionProgress>();
    // The connection list; LoginConnectionSettings::Current()'s when the scene leaves it empty.
    std::vector<LoginPort> ports;
    // The daily gift of the last sign-in (day of the cycle, 0 for none, and the quantities by day).
    std::vector<std::uint8_t> loginGiftsQuan;
    std::uint8_t loginCount = 0;

    // ---- Buttons ----
    void Clk_LoginBtnMain();
    void ClickNewAccount();
    void ClickLogin_Guest();
    void ClickBack();
    void ClickForgPass();
    void ClickForgUserName();
    void ClickRegister();
    void ClickLogin2();
    void ClickSubmit();
    void ClickResetPassword();
    void Clk_SettingBtn();
    void ClkShareGeneral();
    // On the buttons "Btn_AR" and "Btn_EN" of languagePnl: the pressed button names the language,
    // changed through the settings panel (with its waiting indicator).
    void LanguageBtn_Clicked();
    // Starts the background connection again: from the entry tried last, or from the first entry
    // when the last pass failed on every one. Does nothing while a pass runs.
    void Clk_Connect();

    // ---- Popup actions ----
    void ConfirmLogin1_Guest();
    void ConfirmLogin2_Guest();
    void ClickForgPassYes();
    void ClickForgPassNo();
    void ClickForgUserNameYes();
    void ConfirmEmail();
    void ClickRigister2();
    void ClickReadPrivacy();

    // ---- Results, called by MessageMngMain (virtual so tests can record them) ----
    // Plays "Error", shows the failure's toast without a sound of its own, forgets the name and the
    // password hash in User and hides the waiting indicator.
    virtual void msg1Fail(std::uint8_t msgStatus);
    virtual void msgReg1(std::vector<std::uint8_t> saltFromServer, int iterationFromServer);
    virtual void msgReg2(protocol::RegisterDoneStatus status);
    virtual void msgLogin1(std::vector<std::uint8_t> saltFromServer, int iterationFromServer);
    virtual void msgLogin2(std::vector<std::uint8_t> giftsQuan, std::uint8_t count);
    virtual void msgLogin_Guest();
    virtual void msgResetPass1();
    virtual void msgResetPass2(std::vector<std::uint8_t> saltFromServer, int iterationFromServer);
    virtual void msgResetPass3();
    virtual void msgForgetUserName();
    // The server refuses this client version: tell the player to install the new one, then quit.
    virtual void MsgOldVersion();

    // ---- Helpers ----
    // Signs in with the remembered name and hash, when both are remembered.
    void LoginOnStart();
    // "Click" and on to the lobby.
    virtual void LoginNextScene();
    // The form checks on the fields shown; the first failure marks its field red and shows its toast.
    bool CheckInfValidity();
    static bool CheckCharValidity(std::string_view txt) { return LoginFormRules::CheckCharValidity(txt); }
    // Registration only: no e-mail, name or password may start or end with white space.
    bool CheckSpaceStartEnd();
    void ClearAllInf();
    void CtrlBtns(bool showMainBtns, bool showBtnBack, bool showBtnForgetPass, bool showBtnRegister,
                  bool showBtnLogin2, bool showBtnSubmit, bool showBtnReset, bool showBtnFogUName);
    void CtrlInf(bool showInfEmail, bool showInfName, bool showInfPass, bool showInfPass2, bool showInfCode);
    void Show_WillConnect();
    // On the main thread once the attempt has reported: a failed attempt moves on to the next
    // address or entry. (The network manager is the main thread's: the attempt's thread must not
    // read it while a scene change replaces its client.)
    static void ConnectionEstablished_CallBack(ConnectionProgress& attempt);

    // The texts of the fields on screen.
    LoginFormRules::Fields ShownFields() const;
    bool IsBackgroundConnectionRunning() const { return backgroundConnection_.IsRunning(); }

protected:
    // Registers with engine::Registry, where MessageMngMain finds it.
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    // The sound player, found by type (hidden ones too) when first needed; the message manager and
    // the notifications, registered services, looked up at each use.
    AudioMng* Audio();
    static MessageMngMain* Messages();
    NotificationMng* Notifications();
    // The scene's settings panel, a registered service.
    static CtrlSetting* Settings();
    void PlaySound(std::string_view name);
    bool IsConnected() const;
    // Whether a form goes out: the fields passed their checks (else the error sound), then the click
    // sound, then a connection is up (else the notice that one will be made).
    bool ReadyToSend(bool fieldsPassed);
    // An action for a popup that does nothing once this component is gone.
    std::function<void()> Action(void (LoginPageMng::*method)());

    void StartBackgroundConnection();
    engine::Routine BackgroundConnection();
    void ConnectedSteps();
    engine::Routine QuitAfter(float seconds);

    void ShowFailure(const LoginFormRules::Failure& failure);
    void MarkField(LoginFormRules::Field field);
    std::string TextOf(const engine::InputField* field) const;

    // The remembered name and hash, when both are there.
    std::optional<std::pair<std::string, std::string>> RememberedCredentials();
    void RememberCredentials(const std::string& name, const std::string& hash);

    engine::RoutineHandle backgroundConnection_;
    // The hash of a registration under way, remembered once the account exists.
    std::string registrationHash_;
};
