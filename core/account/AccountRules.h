#pragma once
// The rules user names, e-mail addresses and passwords follow, the same for the client's forms and
// the server. Lengths count UTF-16 code units. Each side adds its own reaction to a failed check,
// and the server its own extra refusals.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace account {

inline constexpr std::size_t kEmailMin = 7, kEmailMax = 35;
inline constexpr std::size_t kNameMin = 3, kNameMax = 20;
// The server sees only the password's hash, so this one is checked by the client alone.
inline constexpr std::size_t kPasswordMin = 5, kPasswordMax = 25;

enum class FieldCheck : std::uint8_t { Ok, Invalid, ForbiddenCharacter };

// Code points of UTF-8 text; a malformed byte counts as one U+FFFD.
std::vector<char32_t> CodePoints(std::string_view utf8);
std::size_t Utf16Length(std::string_view utf8);
// Any of * ! ? { } [ ] / | \ = ` ~ " ' : ; , < > & ( ) ^ % $ # or the Arabic question mark.
bool HasForbiddenCharacter(std::string_view text);
// The text starts or ends with a white-space character.
bool HasEdgeWhiteSpace(std::string_view text);

// In order: 7 to 35 units with an at sign and a dot each somewhere after the first character
// (else Invalid), then no forbidden character.
FieldCheck CheckEmail(std::string_view email);
// In order: 3 to 20 units (else Invalid), then no forbidden character and no format character
// (HasFormatCharacter). Reserved names (IsReservedName) are the taken-name answer of each side.
FieldCheck CheckName(std::string_view name);
// 5 to 25 units; any character is allowed.
bool IsPasswordLengthValid(std::string_view password);

}  // namespace account
