/*
 * Lets a test check the whole way from an encoded account reply to the call it causes on the login
 * page. A builder encodes a reply, Deliver passes the message to the matching reader of
 * MessageMngMain, and the recording page turns the resulting calls into lines of text that a test
 * can compare. Connecting the manager to the page and turning the returned writer into a message
 * are left to the test.
 */
#pragma once
// A LoginPageMng that records the result methods the replies call, and helpers to build replies.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/net/wire/Message.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"
#include "core/protocol/AccountMessages.h"
#include "core/protocol/Codec.h"
#include "game/account/LoginPageMng.h"
#include "game/account/MessageMngMain.h"

// The overrides do not call the base class, so a recorded result has no other effect on the page.
// Each entry is the name of the call followed by its arguments, separated by spaces.
class RecordingLoginPageMng : public LoginPageMng {
public:
    // Writes two upper-case digits per byte without separators, so A1, 02, FF becomes "A102FF". An
    // empty array gives an empty string, which leaves two spaces in a row in the recorded line.
    static std::string Hex(const std::vector<std::uint8_t>& bytes) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string text;
        for (std::uint8_t b : bytes) {
            // The high half comes first, and a small byte keeps its leading zero.
            text.push_back(kDigits[b >> 4]);
            text.push_back(kDigits[b & 15]);
        }
        return text;
    }

    // Recorded as "fail", not under the method's name. The status appears as a decimal number, for
    // example "fail 3".
    void msg1Fail(std::uint8_t msgStatus) override { calls.push_back("fail " + std::to_string(msgStatus)); }
    void msgReg1(std::vector<std::uint8_t> s, int i) override {
        calls.push_back("msgReg1 " + Hex(s) + " " + std::to_string(i));
    }
    void msgReg2(protocol::RegisterDoneStatus status) override {
        calls.push_back("msgReg2 " + std::to_string(static_cast<int>(status)));
    }
    void msgLogin1(std::vector<std::uint8_t> s, int i) override {
        calls.push_back("msgLogin1 " + Hex(s) + " " + std::to_string(i));
    }
    // The default gifts of SignedInFields with their count would read "msgLogin2 000A141E28323C64
    // 3".
    void msgLogin2(std::vector<std::uint8_t> gifts, std::uint8_t count) override {
        calls.push_back("msgLogin2 " + Hex(gifts) + " " + std::to_string(count));
    }
    void msgLogin_Guest() override { calls.push_back("msgLogin_Guest"); }
    void msgResetPass1() override { calls.push_back("msgResetPass1"); }
    void msgResetPass2(std::vector<std::uint8_t> s, int i) override {
        calls.push_back("msgResetPass2 " + Hex(s) + " " + std::to_string(i));
    }
    void msgResetPass3() override { calls.push_back("msgResetPass3"); }
    void msgForgetUserName() override { calls.push_back("msgForgetUserName"); }
    void MsgOldVersion() override { calls.push_back("MsgOldVersion"); }
    void LoginNextScene() override { calls.push_back("LoginNextScene"); }

    // Oldest call first. Nothing here empties it, so a test that delivers several replies sees the
    // calls of all of them.
    std::vector<std::string> calls;
};

// Hands a reply to its reader by tag.
inline void Deliver(MessageMngMain& manager, const wire::Message& message) {
    switch (static_cast<Tags::Message>(message.Tag())) {
        case Tags::Message::MM_Register1:
            manager.rRegisterMsg1(message);
            break;
        case Tags::Message::MM_Register2:
            manager.rRegisterMsg2(message);
            break;
        case Tags::Message::MM_Login1:
            manager.rLoginMsg1(message);
            break;
        case Tags::Message::MM_Login2:
            manager.rLoginMsg2(message);
            break;
        case Tags::Message::MM_Login_Guest:
            manager.rLoginMsg_Guest(message);
            break;
        case Tags::Message::MM_ResetPass1:
            manager.rResetPass1(message);
            break;
        case Tags::Message::MM_ResetPass2:
            manager.rResetPass2(message);
            break;
        case Tags::Message::MM_ResetPass3:
            manager.rResetPass3(message);
            break;
        case Tags::Message::MM_ForgetUserName:
            manager.rForgetUserName(message);
            break;
        // Other tags are dropped without a failure, so an empty call list can also mean that the
        // tag has no case here.
        default:
            break;
    }
}

// The fields of a signed-in reply after the status byte.
struct SignedInFields {
    std::string name = "Nadia";
    std::string lastLogin = "2026-03-01 12:34:56";
    std::string lastAdsShown = "2026-02-28T08:00:00Z";
    std::uint32_t totalXP = 100;
    std::uint32_t coins = 1234;
    // 300 does not fit in one byte, so a reader that takes these entries as bytes gets them wrong.
    std::vector<std::uint16_t> colorsListPay = {0, 7, 300};
    std::vector<std::uint16_t> selectedColor = {7, 3, 4, 5};
    // The chosen icon and frame also occur in the lists below; keep that when changing either
    // side.
    std::uint16_t icon = 4;
    std::uint16_t frame = 2;
    std::vector<std::uint16_t> icons = {0, 4};
    std::vector<std::uint16_t> frames = {0, 1, 2};
    std::uint8_t adsPoints = 6;
    // Not 0, so the gifts are part of the default reply.
    std::uint8_t loginCount = 3;
    std::vector<std::uint8_t> gifts = {0, 10, 20, 30, 40, 50, 60, 100};
};

inline protocol::SignedInAccount AccountOf(const SignedInFields& f) {
    // The values are matched by position. Swapping neighbours of the same type, such as totalXP
    // and coins or icon and frame, would still compile and fill the wrong fields.
    return {f.name, f.lastLogin, f.lastAdsShown, f.totalXP, f.coins,     f.colorsListPay, f.selectedColor,
            f.icon, f.frame,     f.icons,        f.frames,  f.adsPoints, f.loginCount,    f.gifts};
}

// Tag 4, status 2; the gift array travels when the login count is not 0.
inline wire::MessageWriter SignedInReply(const SignedInFields& f) {
    // The status is fixed and the fields are free; AccountReply is the reverse, with any status
    // and the default fields.
    return protocol::Encode(protocol::Login2Reply{protocol::LoginDoneStatus::SignedIn, AccountOf(f)});
}

// A complete reply of an account tag with that status: the fields a status needs follow it (a
// salt and count, a guest name, the signed-in account of SignedInFields).
inline wire::MessageWriter AccountReply(Tags::Message tag, std::uint8_t status) {
    using namespace protocol;
    // The three bytes cover a set high bit and a leading zero, so a signed or shortened conversion
    // shows up in the recorded hex.
    const HashParameters hash{{0xA1, 0x02, 0xFF}, 10000};
    switch (tag) {
        case Tags::Message::MM_Register1:
            // The status is cast without a check, so a test can also pass a number that has no
            // named status. The hash is supplied whatever the status is.
            return Encode(Register1Reply{static_cast<RegisterStatus>(status), hash});
        case Tags::Message::MM_Register2:
            return Encode(Register2Reply{static_cast<RegisterDoneStatus>(status)});
        case Tags::Message::MM_Login1:
            return Encode(Login1Reply{static_cast<LoginStatus>(status), hash});
        case Tags::Message::MM_Login2:
            return Encode(Login2Reply{static_cast<LoginDoneStatus>(status), AccountOf(SignedInFields{})});
        case Tags::Message::MM_Login_Guest:
            return Encode(LoginGuestReply{static_cast<GuestStatus>(status), "Guest_1234"});
        case Tags::Message::MM_ResetPass1:
            return Encode(ResetPass1Reply{static_cast<ResetStatus>(status)});
        case Tags::Message::MM_ResetPass2:
            return Encode(ResetPass2Reply{static_cast<ResetStatus>(status), hash});
        case Tags::Message::MM_ResetPass3:
            return Encode(ResetPass3Reply{static_cast<ResetStatus>(status)});
        case Tags::Message::MM_ForgetUserName:
            return Encode(ForgetUserNameReply{static_cast<ReminderStatus>(status)});
        default:
            // This marks the test as failed but lets it run on, since gtest's fatal form cannot be
            // used in a function that returns a value. The caller then gets an empty writer.
            ADD_FAILURE() << "tag " << TagValue(tag) << " is no account reply";
            return {};
    }
}
