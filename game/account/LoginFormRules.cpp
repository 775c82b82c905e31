/*
 * Checks the texts of the login forms and reports the first failure as a field and a toast key.
 * Fields that are absent are skipped, so one function serves forms with different fields. The
 * character and length rules come from the shared account rules; the digit rules are kept here.
 */
#include "game/account/LoginFormRules.h"

#include <vector>

#include "core/account/AccountRules.h"
#include "game/i18n/LangKey.h"

namespace LoginFormRules {
namespace {

// The first digit of each block of ten decimal digits in the Basic Multilingual Plane.
constexpr char32_t kDigitBlocks[] = {
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66,
    0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50,
    0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
};

// Each block covers ten code points: 0x0665 lies in the block from 0x0660, while 0x003A is 0x0030
// + 10 and so just outside the first.
bool IsDecimalDigit(char32_t point) {
    for (const char32_t first : kDigitBlocks) {
        if (point >= first && point < first + 10) return true;
    }
    return false;
}

// The toast of a failed e-mail or name check: `invalidKey` for its length or shape.
std::string_view ToastOf(account::FieldCheck check, std::string_view invalidKey) {
    return check == account::FieldCheck::Invalid ? invalidKey : LangKey("SpChar_Error");
}

}  // namespace

bool CheckCharValidity(std::string_view txt) {
    return !account::HasForbiddenCharacter(txt);
}

bool IsDecimalDigits(std::string_view utf8) {
    const std::vector<char32_t> points = account::CodePoints(utf8);
    // Without this an empty text would pass, as the loop would find nothing to reject.
    if (points.empty()) return false;
    for (const char32_t point : points) {
        // A character beyond the plane is two UTF-16 units, neither of them a digit.
        if (!IsDecimalDigit(point)) return false;
    }
    return true;
}

std::optional<std::uint16_t> ParseCode(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        // Testing after every digit keeps value small enough never to overflow: at most 65535 * 10
        // + 9. "65536" passes as 6553 and fails on its last digit; "007" gives 7.
        if (value > 65535) return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// The order of the checks decides which field is marked when several are wrong.
Failure CheckInfValidity(const Fields& fields) {
    if (fields.email) {
        const account::FieldCheck check = account::CheckEmail(*fields.email);
        if (check != account::FieldCheck::Ok) return {Field::Email, ToastOf(check, LangKey("Enter_Email"))};
    }
    if (fields.name) {
        const account::FieldCheck check = account::CheckName(*fields.name);
        if (check != account::FieldCheck::Ok) return {Field::Name, ToastOf(check, LangKey("Enter_Name"))};
    }
    if (fields.password && !account::IsPasswordLengthValid(*fields.password)) {
        return {Field::Password, LangKey("Enter_Pass")};
    }
    // A missing password counts as empty, so a repeated password shown without one must be empty
    // too.
    if (fields.passwordAgain && *fields.passwordAgain != fields.password.value_or(std::string())) {
        return {Field::PasswordAgain, LangKey("Pass_Not_Match")};
    }
    if (fields.code && !IsDecimalDigits(*fields.code)) return {Field::Code, LangKey("Enter_Code")};
    return {};
}

Failure CheckSpaceStartEnd(const Fields& fields) {
    if (fields.email && account::HasEdgeWhiteSpace(*fields.email))
        return {Field::Email, LangKey("Space_Error")};
    if (fields.name && account::HasEdgeWhiteSpace(*fields.name)) return {Field::Name, LangKey("Space_Error")};
    if (fields.password && account::HasEdgeWhiteSpace(*fields.password))
        return {Field::Password, LangKey("Space_Error")};
    return {};
}

}  // namespace LoginFormRules
