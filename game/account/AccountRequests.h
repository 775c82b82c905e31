#pragma once
// The payloads of the account requests, field by field in the order the server reads them.
// MessageMngMain sends them; the tag of each is the Tags::Message named beside it.
#include <cstdint>
#include <string_view>

#include "core/net/wire/MessageWriter.h"

namespace AccountRequests {

// MM_Register1: email, user name.
wire::MessageWriter Register1(std::string_view email, std::string_view name);
// MM_Register2: user name, password hash.
wire::MessageWriter Register2(std::string_view name, std::string_view passwordHash);
// MM_Login1: user name, client version.
wire::MessageWriter Login1(std::string_view name, int majorVersion, int minorVersion, int buildVersion);
// MM_Login2: user name, password hash.
wire::MessageWriter Login2(std::string_view name, std::string_view passwordHash);
// MM_Login_Guest: client version.
wire::MessageWriter LoginGuest(int majorVersion, int minorVersion, int buildVersion);
// MM_ResetPass1: email, user name.
wire::MessageWriter ResetPass1(std::string_view email, std::string_view name);
// MM_ResetPass2: user name, the code from the mail.
wire::MessageWriter ResetPass2(std::string_view name, std::uint16_t code);
// MM_ResetPass3: user name, new password hash, the code from the mail.
wire::MessageWriter ResetPass3(std::string_view name, std::string_view passwordHash, std::uint16_t code);
// MM_ForgetUserName: email.
wire::MessageWriter ForgetUserName(std::string_view email);

}  // namespace AccountRequests
