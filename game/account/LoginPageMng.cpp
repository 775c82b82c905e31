#include "account/LoginPageMng.h"

#include <string>
#include <utility>

#include "account/MessageMngMain.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "shell/AudioMng.h"
#include "shell/NotificationMng.h"
#include "shell/ScenesManager.h"
#include "state/User.h"

LoginPageMng::FailureToast LoginPageMng::FailureToastFor(std::uint8_t msgStatus) {
    switch (msgStatus) {
        case 0: return {"Email_Used", 5};
        case 1: return {"Name_Used", 5};
        case 3: return {"Name_Not_Rigistered", 5};
        case 4: return {"Login_Fail", 5};
        case 5: return {"Wrong_Pass", 5};
        case 6: return {"Email_Not_Match", 5};
        case 7: return {"Code_Wrong", 5};
        case 8: return {"Login_Fail_Later", 5};
        case 9: return {"Email_Not_Found", 5};
        case 10: return {"Enter_Email", 5};
        case 11: return {"Space_Error", 5};
        case 12: return {"Enter_Name", 5};
        case 13: return {"SpChar_Error", 5};
        default: return {"Error", 3};
    }
}

void LoginPageMng::OnCreate() {
    if (messageMngMain == nullptr) messageMngMain = GetEngine().FindComponentOfType<MessageMngMain>(true);
}

void LoginPageMng::OnFirstFrame() { OnCreate(); }

AudioMng* LoginPageMng::Audio() {
    if (audioMng == nullptr) audioMng = GetEngine().FindComponentOfType<AudioMng>(true);
    return audioMng;
}

NotificationMng* LoginPageMng::Notifications() {
    if (notificationMng == nullptr) notificationMng = GetEngine().FindComponentOfType<NotificationMng>(true);
    return notificationMng;
}

void LoginPageMng::PlaySound(std::string_view name) {
    if (AudioMng* audio = Audio()) {
        audio->Play(name);
    } else {
        engine::Log::Warning("LoginPageMng: no AudioMng to play " + std::string(name));
    }
}

void LoginPageMng::msg1Fail(std::uint8_t msgStatus) {
    const FailureToast toast = FailureToastFor(msgStatus);
    engine::Log::Info(engine::Format("LoginPageMng: msg1Fail ({0}) -> {1}", static_cast<int>(msgStatus), toast.key));
    PlaySound("Error");
    User::name.clear();
    User::password.clear();
    if (NotificationMng* notifications = Notifications()) {
        notifications->Toast_Initiate(toast.seconds, toast.key, "", false);
        notifications->WaitingUI_SetActive(false, false, 0.75f, "Loading");
    } else {
        engine::Log::Warning("LoginPageMng: no NotificationMng to show " + std::string(toast.key));
    }
}

void LoginPageMng::msgReg1(std::vector<std::uint8_t> saltFromServer, int iterationFromServer) {
    engine::Log::Info(engine::Format("LoginPageMng: msgReg1, salt of {0} bytes, {1} iterations", saltFromServer.size(),
                                     iterationFromServer));
    registerSalt = std::move(saltFromServer);
    registerIteration = iterationFromServer;
}

void LoginPageMng::msgReg2(std::uint8_t status) {
    engine::Log::Info(engine::Format("LoginPageMng: msgReg2 ({0})", static_cast<int>(status)));
}

void LoginPageMng::msgLogin1(std::vector<std::uint8_t> saltFromServer, int iterationFromServer) {
    engine::Log::Info(engine::Format("LoginPageMng: msgLogin1, salt of {0} bytes, {1} iterations",
                                     saltFromServer.size(), iterationFromServer));
    salt = std::move(saltFromServer);
    iteration = iterationFromServer;
}

void LoginPageMng::msgLogin2(std::vector<std::uint8_t> giftsQuan, std::uint8_t count) {
    engine::Log::Info("Login successfully");
    loginGiftsQuan = std::move(giftsQuan);
    loginCount = count;
}

void LoginPageMng::msgLogin_Guest() {
    engine::Log::Info("Login as guest sucssessfully");
    LoginNextScene();
}

void LoginPageMng::msgResetPass1() { engine::Log::Info("LoginPageMng: msgResetPass1, the code was sent"); }

void LoginPageMng::msgResetPass2(std::vector<std::uint8_t> saltFromServer, int iterationFromServer) {
    engine::Log::Info(engine::Format("LoginPageMng: msgResetPass2, salt of {0} bytes, {1} iterations",
                                     saltFromServer.size(), iterationFromServer));
    resetSalt = std::move(saltFromServer);
    resetIteration = iterationFromServer;
}

void LoginPageMng::msgResetPass3() {
    engine::Log::Info("LoginPageMng: msgResetPass3, the password was changed");
    User::name.clear();
    User::password.clear();
    salt.clear();
    iteration = 0;
}

void LoginPageMng::msgForgetUserName() { engine::Log::Info("LoginPageMng: msgForgetUserName, the name was sent"); }

void LoginPageMng::MsgOldVersion() {
    engine::Log::Warning("LoginPageMng: this client version is outdated");
    if (NotificationMng* notifications = Notifications()) {
        notifications->WaitingUI_SetActive(true, true, 0.75f, "Install_New_Ver");
        notifications->Toast_Initiate(30.0f, "Install_New_Ver", "", false);
    }
    StartRoutine(QuitAfter(kQuitAfterOldVersionSeconds));
}

engine::Routine LoginPageMng::QuitAfter(float seconds) {
    co_await engine::WaitGameSeconds{seconds};
    GetEngine().RequestQuit();
}

void LoginPageMng::LoginNextScene() {
    PlaySound("Click");
    if (ScenesManager* scenes = GetEngine().FindComponentOfType<ScenesManager>(true)) {
        scenes->ChangeScene(ScenesManager::SceneTags::MainRoomScene);
    } else {
        engine::Log::Error("LoginPageMng: no ScenesManager to go to the lobby");
    }
}
