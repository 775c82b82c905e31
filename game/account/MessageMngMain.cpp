#include "game/account/MessageMngMain.h"

#include <chrono>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/account/AccountRequests.h"
#include "game/account/LoginPageMng.h"
#include "game/net/DRNetwokManager.h"
#include "game/state/User.h"

namespace {

void LogVersion(int majorVersion, int minorVersion, int buildVersion) {
    engine::Log::Info(engine::Format("Version ({0}.{1}.{2})", majorVersion, minorVersion, buildVersion));
}

// The statuses the three password-reset replies share: 0 not registered, 1 the failure
// `mismatchFailure`, 2 `accepted` (which reads the rest of the reply), 4 a forbidden character;
// 3, and 5 and above, leave the screen as it is.
template <typename Accepted>
void HandleResetReply(LoginPageMng& login, std::uint8_t status, std::uint8_t mismatchFailure,
                      Accepted&& accepted) {
    switch (status) {
        case 0:
            login.msg1Fail(3);
            break;
        case 1:
            login.msg1Fail(mismatchFailure);
            break;
        case 2:
            accepted();
            break;
        case 4:
            login.msg1Fail(13);
            break;
        default:
            break;
    }
}

}  // namespace

MessageMngMain::MessageMngMain()
    : sender([](wire::MessageWriter& writer, std::uint16_t tag, std::uint8_t mode) {
          DRNetwokManager::Instance().SendMessage(writer, tag, mode);
      }) {}

void MessageMngMain::OnCreate() {
    engine::Registry::Instance().Register(*this);
}

void MessageMngMain::OnDestroyed() {
    engine::Registry::Instance().Unregister(*this);
}

LoginPageMng& MessageMngMain::Login() {
    LoginPageMng* login = engine::Registry::Instance().Find<LoginPageMng>().Get();
    if (login == nullptr) throw std::logic_error("MessageMngMain: no LoginPageMng in the scene");
    return *login;
}

// The writer is released when this returns, also when sending throws.
void MessageMngMain::Send(wire::MessageWriter writer, Tags::Message tag) {
    sender(writer, TagValue(tag), kReliable);
}

// ---- Requests ----

void MessageMngMain::sRegisterMsg1(std::string_view email, std::string_view name) {
    Send(AccountRequests::Register1(email, name), Tags::Message::MM_Register1);
}

void MessageMngMain::sRegisterMsg2(std::string_view name, std::string_view password) {
    Send(AccountRequests::Register2(name, password), Tags::Message::MM_Register2);
}

void MessageMngMain::sLoginMsg1(std::string_view name, int majorVersion, int minorVersino, int buildVersion) {
    LogVersion(majorVersion, minorVersino, buildVersion);
    Send(AccountRequests::Login1(name, majorVersion, minorVersino, buildVersion), Tags::Message::MM_Login1);
}

void MessageMngMain::sLoginMsg2(std::string_view name, std::string_view password) {
    Send(AccountRequests::Login2(name, password), Tags::Message::MM_Login2);
}

void MessageMngMain::sLoginMsg_Guest(int majorVersion, int minorVersino, int buildVersion) {
    LogVersion(majorVersion, minorVersino, buildVersion);
    Send(AccountRequests::LoginGuest(majorVersion, minorVersino, buildVersion),
         Tags::Message::MM_Login_Guest);
}

void MessageMngMain::sResetPass1(std::string_view email, std::string_view name) {
    Send(AccountRequests::ResetPass1(email, name), Tags::Message::MM_ResetPass1);
}

void MessageMngMain::sResetPass2(std::string_view name, std::uint16_t code) {
    Send(AccountRequests::ResetPass2(name, code), Tags::Message::MM_ResetPass2);
}

void MessageMngMain::sResetPass3(std::string_view name, std::string_view password, std::uint16_t code) {
    Send(AccountRequests::ResetPass3(name, password, code), Tags::Message::MM_ResetPass3);
}

void MessageMngMain::sForgetUserName(std::string_view email) {
    Send(AccountRequests::ForgetUserName(email), Tags::Message::MM_ForgetUserName);
}

// ---- Replies ----
// Status values without an action leave the screen as it is (the network manager has already
// hidden the waiting indicator).

void MessageMngMain::rRegisterMsg1(const wire::Message& message) {
    wire::MessageReader reader = message.GetReader();
    const std::uint8_t status = reader.ReadByte();
    LoginPageMng& login = Login();
    switch (status) {
        case 0:
            login.msg1Fail(0);
            break;
        case 1:
            login.msg1Fail(1);
            break;
        case 2: {
            std::vector<std::uint8_t> salt = reader.ReadByteArray();
            const int iteration = reader.ReadInt();
            login.msgReg1(std::move(salt), iteration);
            break;
        }
        case 3:
            login.msg1Fail(10);
            break;
        case 4:
            login.msg1Fail(11);
            break;
        case 5:
            login.msg1Fail(12);
            break;
        case 6:
            login.msg1Fail(13);
            break;
        default:
            break;
    }
}

void MessageMngMain::rRegisterMsg2(const wire::Message& message) {
    wire::MessageReader reader = message.GetReader();
    const std::uint8_t status = reader.ReadByte();
    Login().msgReg2(status);
}

void MessageMngMain::rLoginMsg1(const wire::Message& message) {
    wire::MessageReader reader = message.GetReader();
    const std::uint8_t status = reader.ReadByte();
    LoginPageMng& login = Login();
    switch (status) {
        case 0:
            login.msg1Fail(3);
            break;
        case 2: {
            std::vector<std::uint8_t> salt = reader.ReadByteArray();
            const int iteration = reader.ReadInt();
            login.msgLogin1(std::move(salt), iteration);
            break;
        }
        case 3:
            login.MsgOldVersion();
            break;
        case 4:
            login.msg1Fail(13);
            break;
        default:
            login.msg1Fail(8);
            break;  // 1, and 5 and above
    }
}

void MessageMngMain::rLoginMsg2(const wire::Message& message) {
    wire::MessageReader reader = message.GetReader();
    const std::uint8_t status = reader.ReadByte();
    LoginPageMng& login = Login();
    switch (status) {
        case 0:
            login.msg1Fail(4);
            break;
        case 1:
            login.msg1Fail(5);
            break;
        case 2:
            ReadSignedIn(reader);
            break;
        case 4:
            login.msg1Fail(13);
            break;
        default:
            login.msg1Fail(8);
            break;  // 3, and 5 and above
    }
}

// Each field is stored as soon as it is read, so a short reply keeps what came before the gap.
void MessageMngMain::ReadSignedIn(wire::MessageReader& reader) {
    LoginPageMng& login = Login();
    User::isGuest = false;
    User::name = reader.ReadString();
    ReadServerDate(reader.ReadString(), User::lastLogin, "MessageMngMain");
    ReadServerDate(reader.ReadString(), User::lastAdsShown, "MessageMngMain");
    User::xp_lv.UpdateCurrentLevelXP(reader.ReadUInt());
    User::coins = reader.ReadUInt();
    User::colorsListPay = reader.ReadUShortArray();
    User::selectedColor = reader.ReadUShortArray();
    User::iconTagValueSelected = reader.ReadUShort();
    User::frameTagValueSelected = reader.ReadUShort();
    User::iconsValueListPayed = reader.ReadUShortArray();
    User::framesValueListPayed = reader.ReadUShortArray();
    User::adsPoints = reader.ReadByte();
    const std::uint8_t loginCount = reader.ReadByte();
    std::vector<std::uint8_t> gifts;
    if (loginCount != 0) {
        gifts = reader.ReadByteArray();
        if (gifts.size() < kGiftDays) {
            // The gift panel reads one quantity per day; days the server left out show 0.
            engine::Log::Warning(
                engine::Format("MessageMngMain: the daily gifts cover {0} of {1} entries; the rest count 0",
                               gifts.size(), kGiftDays));
            gifts.resize(kGiftDays, 0);
        }
    }
    login.msgLogin2(std::move(gifts), loginCount);
}

void MessageMngMain::rLoginMsg_Guest(const wire::Message& message) {
    wire::MessageReader reader = message.GetReader();
    const std::uint8_t status = reader.ReadByte();
    LoginPageMng& login = Login();
    switch (status) {
        case 0:
        case 1:
            login.msg1Fail(4);
            break;
        case 2: {
            User::name = reader.ReadString();
            // A guest has no account: everything but the chosen and owned icons and frames starts anew.
            User::isGuest = true;
            User::lastLogin = std::chrono::system_clock::now();
            User::lastAdsShown = User::lastLogin - std::chrono::hours(24);
            User::xp_lv.UpdateCurrentLevelXP(0);
            User::coins = 0;
            User::colorsListPay = {0};
            User::selectedColor = {2, 3, 4, 5};
            User::adsPoints = 0;
            login.msgLogin_Guest();
            break;
        }
        case 3:
            login.MsgOldVersion();
            break;
        default:
            login.msg1Fail(8);
            break;  // 4 and above
    }
}

void MessageMngMain::rResetPass1(const wire::Message& message) {
    wire::MessageReader reader = message.GetReader();
    const std::uint8_t status = reader.ReadByte();
    LoginPageMng& login = Login();
    HandleResetReply(login, status, 6, [&] { login.msgResetPass1(); });
}

void MessageMngMain::rResetPass2(const wire::Message& message) {
    wire::MessageReader reader = message.GetReader();
    const std::uint8_t status = reader.ReadByte();
    LoginPageMng& login = Login();
    HandleResetReply(login, status, 7, [&] {
        std::vector<std::uint8_t> salt = reader.ReadByteArray();
        const int iteration = reader.ReadInt();
        login.msgResetPass2(std::move(salt), iteration);
    });
}

void MessageMngMain::rResetPass3(const wire::Message& message) {
    wire::MessageReader reader = message.GetReader();
    const std::uint8_t status = reader.ReadByte();
    LoginPageMng& login = Login();
    HandleResetReply(login, status, 7, [&] { login.msgResetPass3(); });
}

void MessageMngMain::rForgetUserName(const wire::Message& message) {
    wire::MessageReader reader = message.GetReader();
    const std::uint8_t status = reader.ReadByte();
    LoginPageMng& login = Login();
    switch (status) {
        case 0:
            login.msg1Fail(9);
            break;
        case 1:
            login.msgForgetUserName();
            break;
        case 4:
            login.msg1Fail(13);
            break;
        default:
            break;
    }
}
