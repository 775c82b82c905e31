/*
 * Carries the login scene's account traffic both ways. A request method copies its arguments into
 * a request struct, and Send encodes it and passes it to `sender`; a reply method decodes the
 * message, finds the LoginPageMng through the registry and turns the status into a call on it.
 * Registering, logging in and resetting a password run in numbered steps, and the page receives a
 * salt and an iteration count from one step before a later one. Signing in, with an account or as
 * a guest, also writes the static fields of User, and does so before the page is told, so its
 * result method finds the new player there.
 */
#include "game/account/MessageMngMain.h"

#include <chrono>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/net/wire/EndOfDataError.h"
#include "core/protocol/Codec.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/account/LoginPageMng.h"
#include "game/net/DRNetwokManager.h"
#include "game/state/User.h"

namespace {

void LogVersion(int majorVersion, int minorVersion, int buildVersion) {
    engine::Log::Info(engine::Format("Version ({0}.{1}.{2})", majorVersion, minorVersion, buildVersion));
}

// The statuses the three password-reset replies share: not registered, the failure
// `mismatchFailure` on a mismatch, `accepted`, a forbidden character; 3, and 5 and above, leave the
// screen as it is.
template <typename Accepted>
void HandleResetReply(LoginPageMng& login, protocol::ResetStatus status, std::uint8_t mismatchFailure,
                      Accepted&& accepted) {
    using S = protocol::ResetStatus;
    // The numbers given to msg1Fail are shared with the other reply handlers: 3 also stands for
    // NotRegistered in rLoginMsg1, and 13 for a forbidden character in each handler that has that
    // status. Renumbering one means changing these switches and LoginPageMng together.
    switch (status) {
        case S::NotRegistered:
            login.msg1Fail(3);
            break;
        case S::Mismatch:
            login.msg1Fail(mismatchFailure);
            break;
        case S::Accepted:
            // Runs before this function returns, so the callers' lambdas may capture their local
            // reply and login by reference.
            accepted();
            break;
        case S::ForbiddenCharacter:
            login.msg1Fail(13);
            break;
        default:
            break;
    }
}

}  // namespace

// The default sender asks for the network manager at each send and not here, so constructing this
// component does not touch it, and a replaced sender never does.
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

// Looked up again for each reply instead of being kept, so a login page that has been replaced is
// not called through an old pointer. Callers get a reference and need no null check.
LoginPageMng& MessageMngMain::Login() {
    LoginPageMng* login = engine::Registry::Instance().Find<LoginPageMng>().Get();
    if (login == nullptr) throw std::logic_error("MessageMngMain: no LoginPageMng in the scene");
    return *login;
}

// The writer is released when this returns, also when sending throws.
template <typename Request>
void MessageMngMain::Send(const Request& request) {
    // The writer is a local handed over by reference: a sender that needs the bytes after it
    // returns has to copy them.
    wire::MessageWriter writer = protocol::Encode(request);
    // The tag is taken from the request's type, so a struct cannot go out under another request's
    // tag.
    sender(writer, TagValue(Request::kTag), kReliable);
}

// ---- Requests ----

void MessageMngMain::sRegisterMsg1(std::string_view email, std::string_view name) {
    // As in the other requests, the viewed text is copied into the struct, so the caller's buffers
    // need to live only until the call returns.
    Send(protocol::Register1Request{std::string(email), std::string(name)});
}

void MessageMngMain::sRegisterMsg2(std::string_view name, std::string_view password) {
    Send(protocol::Register2Request{std::string(name), std::string(password)});
}

void MessageMngMain::sLoginMsg1(std::string_view name, int majorVersion, int minorVersino, int buildVersion) {
    LogVersion(majorVersion, minorVersino, buildVersion);
    Send(protocol::Login1Request{std::string(name), {majorVersion, minorVersino, buildVersion}});
}

void MessageMngMain::sLoginMsg2(std::string_view name, std::string_view password) {
    Send(protocol::Login2Request{std::string(name), std::string(password)});
}

void MessageMngMain::sLoginMsg_Guest(int majorVersion, int minorVersino, int buildVersion) {
    LogVersion(majorVersion, minorVersino, buildVersion);
    Send(protocol::LoginGuestRequest{{majorVersion, minorVersino, buildVersion}});
}

void MessageMngMain::sResetPass1(std::string_view email, std::string_view name) {
    Send(protocol::ResetPass1Request{std::string(email), std::string(name)});
}

void MessageMngMain::sResetPass2(std::string_view name, std::uint16_t code) {
    Send(protocol::ResetPass2Request{std::string(name), code});
}

void MessageMngMain::sResetPass3(std::string_view name, std::string_view password, std::uint16_t code) {
    Send(protocol::ResetPass3Request{std::string(name), std::string(password), code});
}

void MessageMngMain::sForgetUserName(std::string_view email) {
    Send(protocol::ForgetUserNameRequest{std::string(email)});
}

// ---- Replies ----
// Status values without an action leave the screen as it is (the network manager has already
// hidden the waiting indicator). A reply is read whole before anything happens, so a short one
// fails before its action.

void MessageMngMain::rRegisterMsg1(const wire::Message& message) {
    const auto reply = protocol::Decode<protocol::Register1Reply>(message);
    LoginPageMng& login = Login();
    using S = protocol::RegisterStatus;
    // Status values and failure numbers are separate scales: EmailUsed becomes 0 and NameUsed 1,
    // while InvalidEmail, EdgeSpace and InvalidName become 10, 11 and 12.
    switch (reply.status) {
        case S::EmailUsed:
            login.msg1Fail(0);
            break;
        case S::NameUsed:
            login.msg1Fail(1);
            break;
        case S::Accepted:
            login.msgReg1(reply.hash.salt, reply.hash.iteration);
            break;
        case S::InvalidEmail:
            login.msg1Fail(10);
            break;
        case S::EdgeSpace:
            login.msg1Fail(11);
            break;
        case S::InvalidName:
            login.msg1Fail(12);
            break;
        case S::ForbiddenCharacter:
            login.msg1Fail(13);
            break;
        default:
            break;
    }
}

void MessageMngMain::rRegisterMsg2(const wire::Message& message) {
    const auto reply = protocol::Decode<protocol::Register2Reply>(message);
    // The status goes on untranslated; which values mean success is decided in msgReg2, not here.
    Login().msgReg2(reply.status);
}

void MessageMngMain::rLoginMsg1(const wire::Message& message) {
    const auto reply = protocol::Decode<protocol::Login1Reply>(message);
    LoginPageMng& login = Login();
    using S = protocol::LoginStatus;
    switch (reply.status) {
        case S::NotRegistered:
            login.msg1Fail(3);
            break;
        case S::Accepted:
            login.msgLogin1(reply.hash.salt, reply.hash.iteration);
            break;
        case S::Outdated:
            login.MsgOldVersion();
            break;
        case S::ForbiddenCharacter:
            login.msg1Fail(13);
            break;
        default:
            // Unlike the register and reset replies, a login reply with an unlisted status does
            // reach the player, as failure 8.
            login.msg1Fail(8);
            break;  // TryLater, and 5 and above
    }
}

void MessageMngMain::rLoginMsg2(const wire::Message& message) {
    // Read by hand and not through Decode, because the partly filled reply is still needed after
    // the read throws.
    wire::MessageReader reader = message.GetReader();
    protocol::Login2Reply reply;
    // What the reply does not reach keeps its current value, so a short reply stores the fields
    // before its gap and no others.
    reply.account = CurrentAccount();
    try {
        reply.Read(reader);
    } catch (const wire::EndOfDataError&) {
        // If the reply breaks off before the coins, say, account.coins still holds the 250 copied
        // from User, and storing it changes nothing. The page is not called on this path, so an
        // incomplete sign-in does not move the screen on; the rethrow hands the same exception to
        // the caller.
        if (reply.status == protocol::LoginDoneStatus::SignedIn) StoreAccount(reply.account);
        throw;
    }
    LoginPageMng& login = Login();
    using S = protocol::LoginDoneStatus;
    switch (reply.status) {
        case S::Failed:
            login.msg1Fail(4);
            break;
        case S::WrongPassword:
            login.msg1Fail(5);
            break;
        case S::SignedIn:
            SignedIn(reply.account);
            break;
        case S::ForbiddenCharacter:
            login.msg1Fail(13);
            break;
        default:
            login.msg1Fail(8);
            break;  // TryLater, and 5 and above
    }
}

// Has to fill each field that StoreAccount writes unconditionally. A field added there but not
// here would be overwritten with the struct's initial value whenever a reply stops before it. The
// login count and the gifts are left out because StoreAccount does not write them.
protocol::SignedInAccount MessageMngMain::CurrentAccount() {
    protocol::SignedInAccount account;
    account.name = User::name;
    account.totalXP = User::xp_lv.currentTotalXP;
    account.coins = User::coins;
    account.colorsListPay = User::colorsListPay;
    account.selectedColor = User::selectedColor;
    account.iconTagValueSelected = User::iconTagValueSelected;
    account.frameTagValueSelected = User::frameTagValueSelected;
    account.iconsValueListPayed = User::iconsValueListPayed;
    account.framesValueListPayed = User::framesValueListPayed;
    account.adsPoints = User::adsPoints;
    return account;  // the dates stay empty: a date not received is not stored
}

void MessageMngMain::StoreAccount(const protocol::SignedInAccount& account) {
    User::isGuest = false;
    User::name = account.name;
    // An empty date means it was not received, so User keeps the one it has.
    if (!account.lastLogin.empty()) ReadServerDate(account.lastLogin, User::lastLogin, "MessageMngMain");
    if (!account.lastAdsShown.empty()) {
        ReadServerDate(account.lastAdsShown, User::lastAdsShown, "MessageMngMain");
    }
    User::xp_lv.UpdateCurrentLevelXP(account.totalXP);
    User::coins = account.coins;
    User::colorsListPay = account.colorsListPay;
    User::selectedColor = account.selectedColor;
    User::iconTagValueSelected = account.iconTagValueSelected;
    User::frameTagValueSelected = account.frameTagValueSelected;
    User::iconsValueListPayed = account.iconsValueListPayed;
    User::framesValueListPayed = account.framesValueListPayed;
    User::adsPoints = account.adsPoints;
}

void MessageMngMain::SignedIn(const protocol::SignedInAccount& account) {
    // Fetched before anything is stored: with no page in the scene this throws and User stays as
    // it was, so a repeated reply starts from the same state.
    LoginPageMng& login = Login();
    StoreAccount(account);
    std::vector<std::uint8_t> gifts;
    // With a login count of 0 the page gets an empty gift list, whatever the reply held, and no
    // warning is logged.
    if (account.loginCount != 0) {
        gifts = account.gifts;
        if (gifts.size() < kGiftDays) {
            // The gift panel reads one quantity per day; days the server left out show 0.
            engine::Log::Warning(
                engine::Format("MessageMngMain: the daily gifts cover {0} of {1} entries; the rest count 0",
                               gifts.size(), kGiftDays));
            // Five entries received, 0 to 4, become eight with zeros at 5, 6 and 7, so days 5 to 7
            // show 0. A list longer than kGiftDays is passed on whole.
            gifts.resize(kGiftDays, 0);
        }
    }
    login.msgLogin2(std::move(gifts), account.loginCount);
}

void MessageMngMain::rLoginMsg_Guest(const wire::Message& message) {
    const auto reply = protocol::Decode<protocol::LoginGuestReply>(message);
    LoginPageMng& login = Login();
    using S = protocol::GuestStatus;
    switch (reply.status) {
        case S::Failed:
        case S::Refused:
            login.msg1Fail(4);
            break;
        case S::SignedIn: {
            User::name = reply.name;
            // A guest has no account: everything but the chosen and owned icons and frames starts anew.
            User::isGuest = true;
            // The guest reply supplies only a name here, so the login time comes from the device's
            // clock and not from a server date.
            User::lastLogin = std::chrono::system_clock::now();
            // Derived from the value just stored, so the two are exactly one day apart: a guest
            // who signs in on Tuesday at 10:00 has Monday 10:00 as the last ad time.
            User::lastAdsShown = User::lastLogin - std::chrono::hours(24);
            User::xp_lv.UpdateCurrentLevelXP(0);
            User::coins = 0;
            User::colorsListPay = {0};
            User::selectedColor = {2, 3, 4, 5};
            User::adsPoints = 0;
            login.msgLogin_Guest();
            break;
        }
        case S::Outdated:
            login.MsgOldVersion();
            break;
        default:
            login.msg1Fail(8);
            break;  // 4 and above
    }
}

void MessageMngMain::rResetPass1(const wire::Message& message) {
    const auto reply = protocol::Decode<protocol::ResetPass1Reply>(message);
    LoginPageMng& login = Login();
    // This step sends an email address and a name, and a mismatch between them is failure 6.
    HandleResetReply(login, reply.status, 6, [&] { login.msgResetPass1(); });
}

void MessageMngMain::rResetPass2(const wire::Message& message) {
    const auto reply = protocol::Decode<protocol::ResetPass2Reply>(message);
    LoginPageMng& login = Login();
    // The second and third steps both send the code, and a mismatch in either is failure 7.
    HandleResetReply(login, reply.status, 7,
                     [&] { login.msgResetPass2(reply.hash.salt, reply.hash.iteration); });
}

void MessageMngMain::rResetPass3(const wire::Message& message) {
    const auto reply = protocol::Decode<protocol::ResetPass3Reply>(message);
    LoginPageMng& login = Login();
    HandleResetReply(login, reply.status, 7, [&] { login.msgResetPass3(); });
}

void MessageMngMain::rForgetUserName(const wire::Message& message) {
    const auto reply = protocol::Decode<protocol::ForgetUserNameReply>(message);
    LoginPageMng& login = Login();
    using S = protocol::ReminderStatus;
    // The request carries only an email address, and NotFound is reported as 9, apart from the 3
    // that NotRegistered gives for login and reset.
    switch (reply.status) {
        case S::NotFound:
            login.msg1Fail(9);
            break;
        case S::Sent:
            login.msgForgetUserName();
            break;
        case S::ForbiddenCharacter:
            login.msg1Fail(13);
            break;
        default:
            break;
    }
}
