/*
 * Builds the codec rows for registering, logging in, guest login, password reset and the user name
 * reminder. Each row pairs a filled payload with the bytes expected for it, and Case turns the
 * payload into the write and read-back functions that the table tests run. Numbers are written
 * high byte first, while the characters inside strings are low byte first. A reply whose status
 * brings no further data ends after that one byte.
 */
#include "core/protocol/AccountMessages.h"
#include "tests/core/protocol/CodecCase.h"

namespace protocol_test {

std::vector<CodecCase> AccountCases() {
    using namespace protocol;
    // Strings: a 4-byte byte count, then UTF-16 little-endian.
    const std::string ab = "00000004 6100 6200 ";
    const std::string Na = "00000004 4E00 6100 ";
    const std::string AB = "00000004 4100 4200 ";
    // Each part of the version takes four bytes, so 2, 0, 3 needs twelve.
    const std::string version = "00000002 00000000 00000003 ";
    const ClientVersion v203{2, 0, 3};

    // Neighbouring fields get different values, so two fields written in the wrong order change
    // the bytes.
    SignedInAccount account;
    account.name = "Na";
    account.lastLogin = "1";
    account.lastAdsShown = "2";
    account.totalXP = 100;
    account.coins = 1234;
    account.colorsListPay = {0};
    // A list starts with its number of elements, not bytes: these four 2-byte values are preceded
    // by 4, whereas a string of two characters is also preceded by 4 because its count is in
    // bytes.
    account.selectedColor = {2, 3, 4, 5};
    account.iconTagValueSelected = 7;
    account.frameTagValueSelected = 8;
    account.iconsValueListPayed = {1, 7};
    account.framesValueListPayed = {};
    account.adsPoints = 5;
    account.loginCount = 3;
    // Gift amounts take one byte each: 10 becomes 0A and 70 becomes 46, after a count of 8.
    account.gifts = {0, 10, 20, 30, 40, 50, 60, 70};
    // Covers the account up to adsPoints. The login count and gifts are left out because the two
    // signed-in rows end differently.
    const std::string accountHead =
        Na +
        "| 00000002 3100 | 00000002 3200 | 00000064 | 000004D2 | 00000001 0000 |"
        " 00000004 0002 0003 0004 0005 | 0007 | 0008 | 00000002 0001 0007 | 00000000 | 05 ";
    SignedInAccount noGift = account;
    // With a login count of 0 the payload stops at that byte, without even a list count. The gifts
    // are emptied as well, since a reader has none to restore and the read-back compares whole
    // payloads.
    noGift.loginCount = 0;
    noGift.gifts.clear();

    // The reset code takes two unsigned bytes: 54321 is D431, which is above the signed 16-bit
    // range.
    return {
        Case("register 1 request", Register1Request{"ab", "Na"}, ab + Na),
        Case("register 1 accepted", Register1Reply{RegisterStatus::Accepted, {{1, 2, 3}, 1000}},
             "02 | 00000003 01 02 03 | 000003E8"),
        Case("register 1 name used", Register1Reply{RegisterStatus::NameUsed, {}}, "01"),
        Case("register 2 request", Register2Request{"Na", "AB"}, Na + AB),
        Case("register 2 registered", Register2Reply{RegisterDoneStatus::Registered}, "01"),
        Case("login 1 request", Login1Request{"Na", v203}, Na + version),
        Case("login 1 accepted", Login1Reply{LoginStatus::Accepted, {{0xAA}, 7}},
             "02 | 00000001 AA | 00000007"),
        Case("login 1 outdated", Login1Reply{LoginStatus::Outdated, {}}, "03"),
        Case("login 2 request", Login2Request{"Na", "AB"}, Na + AB),
        Case("login 2 signed in with the day's gift", Login2Reply{LoginDoneStatus::SignedIn, account},
             "02 | " + accountHead + "| 03 | 00000008 00 0A 14 1E 28 32 3C 46"),
        Case("login 2 signed in without a gift", Login2Reply{LoginDoneStatus::SignedIn, noGift},
             "02 | " + accountHead + "| 00"),
        Case("login 2 wrong password", Login2Reply{LoginDoneStatus::WrongPassword, {}}, "01"),
        Case("guest request", LoginGuestRequest{v203}, version),
        Case("guest signed in", LoginGuestReply{GuestStatus::SignedIn, "Na"}, "02 | " + Na),
        Case("guest outdated", LoginGuestReply{GuestStatus::Outdated, {}}, "03"),
        Case("reset 1 request", ResetPass1Request{"ab", "Na"}, ab + Na),
        Case("reset 1 accepted", ResetPass1Reply{ResetStatus::Accepted}, "02"),
        Case("reset 2 request", ResetPass2Request{"Na", 54321}, Na + "| D431"),
        Case("reset 2 accepted", ResetPass2Reply{ResetStatus::Accepted, {{1, 2}, 5}},
             "02 | 00000002 01 02 | 00000005"),
        Case("reset 2 mismatch", ResetPass2Reply{ResetStatus::Mismatch, {}}, "01"),
        Case("reset 3 request", ResetPass3Request{"Na", "AB", 54321}, Na + AB + "| D431"),
        Case("reset 3 unavailable", ResetPass3Reply{ResetStatus::Unavailable}, "05"),
        Case("user name request", ForgetUserNameRequest{"ab"}, ab),
        Case("user name sent", ForgetUserNameReply{ReminderStatus::Sent}, "01"),
    };
}

}  // namespace protocol_test
