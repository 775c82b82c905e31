#pragma once
// The rules user names and e-mail addresses follow, checked again here whatever the client checked.
// Lengths count UTF-16 code units, as the client counts them.
#include <cstddef>
#include <string_view>

namespace server {

enum class FieldCheck { Ok, Invalid, ForbiddenCharacter };

// 7 to 35 units, an at sign and a dot each somewhere after the first character, no forbidden
// character.
FieldCheck CheckEmail(std::string_view email);
// 3 to 20 units, no forbidden character.
FieldCheck CheckName(std::string_view name);
// Any of * ! ? { } [ ] / | \ = ` ~ " ' : ; , < > & ( ) ^ % $ # and the Arabic question mark, and
// any control character (they would let a name or address break the mail files' lines).
bool HasForbiddenCharacter(std::string_view text);
// The text starts or ends with a white-space character.
bool HasEdgeWhitespace(std::string_view text);
std::size_t Utf16Length(std::string_view utf8);
// A client password hash: upper-case hexadecimal, two digits per salt byte.
bool IsClientHash(std::string_view hash, std::size_t saltBytes);

}  // namespace server
