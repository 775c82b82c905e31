#pragma once
// The account messages (tags 1 to 9): one request and one reply per tag, fields in wire order.
// Every reply opens with its status byte; the fields after it travel only with the status that
// names them. Read throws wire::EndOfDataError at the first missing field, keeping what it read.
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "core/net/wire/MessageReader.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"

namespace protocol {

// ---- Status bytes ----
// Tag 1.
enum class RegisterStatus : std::uint8_t {
    EmailUsed = 0,
    NameUsed = 1,
    Accepted = 2,
    InvalidEmail = 3,
    EdgeSpace = 4,
    InvalidName = 5,
    ForbiddenCharacter = 6,
};
// Tag 2.
enum class RegisterDoneStatus : std::uint8_t { Failed = 0, Registered = 1, ForbiddenCharacter = 2 };
// Tag 3.
enum class LoginStatus : std::uint8_t {
    NotRegistered = 0,
    TryLater = 1,
    Accepted = 2,
    Outdated = 3,
    ForbiddenCharacter = 4,
};
// Tag 4.
enum class LoginDoneStatus : std::uint8_t {
    Failed = 0,
    WrongPassword = 1,
    SignedIn = 2,
    TryLater = 3,
    ForbiddenCharacter = 4,
};
// Tag 5; clients treat Refused as Failed.
enum class GuestStatus : std::uint8_t { Failed = 0, Refused = 1, SignedIn = 2, Outdated = 3 };
// Tags 6, 7 and 8; 3 is not used.
enum class ResetStatus : std::uint8_t {
    NotRegistered = 0,
    Mismatch = 1,
    Accepted = 2,
    ForbiddenCharacter = 4,
    Unavailable = 5,
};
// Tag 9.
enum class ReminderStatus : std::uint8_t { NotFound = 0, Sent = 1, ForbiddenCharacter = 4, Unavailable = 5 };

// Three ints on the wire: major, minor, build.
struct ClientVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
    auto operator<=>(const ClientVersion&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// The salt and iteration count of a password hash, as three replies hand them out.
struct HashParameters {
    std::vector<std::uint8_t> salt{};
    int iteration = 0;
    bool operator==(const HashParameters&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 1: register, first step ----
struct Register1Request {
    static constexpr Tags::Message kTag = Tags::Message::MM_Register1;
    std::string email{};
    std::string name{};
    bool operator==(const Register1Request&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct Register1Reply {
    static constexpr Tags::Message kTag = Tags::Message::MM_Register1;
    RegisterStatus status = RegisterStatus::EmailUsed;
    HashParameters hash{};  // Accepted only
    bool operator==(const Register1Reply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 2: register, second step ----
struct Register2Request {
    static constexpr Tags::Message kTag = Tags::Message::MM_Register2;
    std::string name{};
    std::string password{};  // the password hash
    bool operator==(const Register2Request&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct Register2Reply {
    static constexpr Tags::Message kTag = Tags::Message::MM_Register2;
    RegisterDoneStatus status = RegisterDoneStatus::Failed;
    bool operator==(const Register2Reply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 3: log in, first step ----
struct Login1Request {
    static constexpr Tags::Message kTag = Tags::Message::MM_Login1;
    std::string name{};
    ClientVersion version{};
    bool operator==(const Login1Request&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct Login1Reply {
    static constexpr Tags::Message kTag = Tags::Message::MM_Login1;
    LoginStatus status = LoginStatus::NotRegistered;
    HashParameters hash{};  // Accepted only
    bool operator==(const Login1Reply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 4: log in, second step ----
struct Login2Request {
    static constexpr Tags::Message kTag = Tags::Message::MM_Login2;
    std::string name{};
    std::string password{};  // the password hash
    bool operator==(const Login2Request&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
// The account of a signed-in player. Dates are universal time as "yyyy-MM-dd HH:mm:ss".
struct SignedInAccount {
    std::string name{};
    std::string lastLogin{};
    std::string lastAdsShown{};
    std::uint32_t totalXP = 0;
    std::uint32_t coins = 0;
    std::vector<std::uint16_t> colorsListPay{};
    std::vector<std::uint16_t> selectedColor{};
    std::uint16_t iconTagValueSelected = 0;
    std::uint16_t frameTagValueSelected = 0;
    std::vector<std::uint16_t> iconsValueListPayed{};
    std::vector<std::uint16_t> framesValueListPayed{};
    std::uint8_t adsPoints = 0;
    // The day (1 to 7) of the daily gift cycle, 0 for no daily gift.
    std::uint8_t loginCount = 0;
    // Only when loginCount is not 0: the gift of day d at element d.
    std::vector<std::uint8_t> gifts{};
    bool operator==(const SignedInAccount&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct Login2Reply {
    static constexpr Tags::Message kTag = Tags::Message::MM_Login2;
    LoginDoneStatus status = LoginDoneStatus::Failed;
    SignedInAccount account{};  // SignedIn only
    bool operator==(const Login2Reply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 5: play as a guest ----
struct LoginGuestRequest {
    static constexpr Tags::Message kTag = Tags::Message::MM_Login_Guest;
    ClientVersion version{};
    bool operator==(const LoginGuestRequest&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct LoginGuestReply {
    static constexpr Tags::Message kTag = Tags::Message::MM_Login_Guest;
    GuestStatus status = GuestStatus::Failed;
    std::string name{};  // SignedIn only
    bool operator==(const LoginGuestReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 6: reset the password, the code by mail ----
struct ResetPass1Request {
    static constexpr Tags::Message kTag = Tags::Message::MM_ResetPass1;
    std::string email{};
    std::string name{};
    bool operator==(const ResetPass1Request&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct ResetPass1Reply {
    static constexpr Tags::Message kTag = Tags::Message::MM_ResetPass1;
    ResetStatus status = ResetStatus::NotRegistered;
    bool operator==(const ResetPass1Reply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 7: reset the password, the code checked ----
struct ResetPass2Request {
    static constexpr Tags::Message kTag = Tags::Message::MM_ResetPass2;
    std::string name{};
    std::uint16_t code = 0;
    bool operator==(const ResetPass2Request&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct ResetPass2Reply {
    static constexpr Tags::Message kTag = Tags::Message::MM_ResetPass2;
    ResetStatus status = ResetStatus::NotRegistered;
    HashParameters hash{};  // Accepted only
    bool operator==(const ResetPass2Reply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 8: reset the password, the new hash ----
struct ResetPass3Request {
    static constexpr Tags::Message kTag = Tags::Message::MM_ResetPass3;
    std::string name{};
    std::string password{};  // the new password hash
    std::uint16_t code = 0;
    bool operator==(const ResetPass3Request&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct ResetPass3Reply {
    static constexpr Tags::Message kTag = Tags::Message::MM_ResetPass3;
    ResetStatus status = ResetStatus::NotRegistered;
    bool operator==(const ResetPass3Reply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 9: a reminder of the user name ----
struct ForgetUserNameRequest {
    static constexpr Tags::Message kTag = Tags::Message::MM_ForgetUserName;
    std::string email{};
    bool operator==(const ForgetUserNameRequest&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct ForgetUserNameReply {
    static constexpr Tags::Message kTag = Tags::Message::MM_ForgetUserName;
    ReminderStatus status = ReminderStatus::NotFound;
    bool operator==(const ForgetUserNameReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

}  // namespace protocol
