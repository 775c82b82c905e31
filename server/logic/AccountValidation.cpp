/*
 * Layers a control-character ban over the shared account text checks, and separately tests the
 * shape of a hex string.
 */
#include "server/logic/AccountValidation.h"

namespace server {
namespace {

bool HasControlCharacter(std::string_view text) {
    for (const char32_t point : account::CodePoints(text)) {
        // Covers C0, DEL and C1: U+0085 is refused, while U+00A0, the first point past the range,
        // passes.
        if (point < 0x20 || point == 0x7F || (point >= 0x80 && point < 0xA0)) {
            return true;
        }
    }
    return false;
}

// A text that passed the shared checks is still refused for a control character.
FieldCheck WithControlCharacters(FieldCheck check, std::string_view text) {
    // An earlier failure keeps its own status, so the scan runs only on text that was Ok.
    return check == FieldCheck::Ok && HasControlCharacter(text) ? FieldCheck::ForbiddenCharacter : check;
}

}  // namespace

bool HasForbiddenCharacter(std::string_view text) {
    return account::HasForbiddenCharacter(text) || HasControlCharacter(text);
}

FieldCheck CheckEmail(std::string_view email) {
    return WithControlCharacters(account::CheckEmail(email), email);
}

FieldCheck CheckName(std::string_view name) {
    return WithControlCharacters(account::CheckName(name), name);
}

bool IsClientHash(std::string_view hash, std::size_t saltBytes) {
    // Two digits per byte: 16 bytes need exactly 32 characters.
    if (hash.size() != saltBytes * 2) {
        return false;
    }
    for (const char digit : hash) {
        // Lower-case hex fails: "AF" passes, "af" does not.
        if (!((digit >= '0' && digit <= '9') || (digit >= 'A' && digit <= 'F'))) {
            return false;
        }
    }
    return true;
}

}  // namespace server
