#pragma once
// The account rules checked again here whatever the client checked, with the server's own extra
// refusal: control characters, which would let a name or address break the mail files' lines.
#include <cstddef>
#include <string_view>

#include "core/account/AccountRules.h"

namespace server {

using account::FieldCheck;

// The shared e-mail rules; a control character is a forbidden character too.
FieldCheck CheckEmail(std::string_view email);
// The shared name rules; a control character is a forbidden character too.
FieldCheck CheckName(std::string_view name);
// One of the shared forbidden characters, or any control character.
bool HasForbiddenCharacter(std::string_view text);
// A client password hash: upper-case hexadecimal, two digits per salt byte.
bool IsClientHash(std::string_view hash, std::size_t saltBytes);

}  // namespace server
