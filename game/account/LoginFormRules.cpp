#include "account/LoginFormRules.h"

#include <vector>

#include "i18n/LangKey.h"

namespace LoginFormRules {
namespace {

// Code points of UTF-8 text; a malformed byte counts as U+FFFD.
std::vector<char32_t> CodePoints(std::string_view utf8) {
    std::vector<char32_t> points;
    std::size_t index = 0;
    while (index < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[index]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t point = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        bool valid = length != 0 && index + length <= utf8.size();
        for (std::size_t offset = 1; valid && offset < length; ++offset) {
            const auto next = static_cast<unsigned char>(utf8[index + offset]);
            valid = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        if (!valid) {
            points.push_back(0xFFFD);
            ++index;
            continue;
        }
        points.push_back(point);
        index += length;
    }
    return points;
}

bool IsWhiteSpace(char32_t point) {
    return (point >= 0x09 && point <= 0x0D) || point == 0x20 || point == 0x85 || point == 0xA0 || point == 0x1680 ||
           (point >= 0x2000 && point <= 0x200A) || point == 0x2028 || point == 0x2029 || point == 0x202F ||
           point == 0x205F || point == 0x3000;
}

// The first digit of each block of ten decimal digits in the Basic Multilingual Plane.
constexpr char32_t kDigitBlocks[] = {
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66,
    0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50,
    0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
};

bool IsDecimalDigit(char32_t point) {
    for (const char32_t first : kDigitBlocks) {
        if (point >= first && point < first + 10) return true;
    }
    return false;
}

bool HasEdgeWhiteSpace(std::string_view text) {
    const std::vector<char32_t> points = CodePoints(text);
    return !points.empty() && (IsWhiteSpace(points.front()) || IsWhiteSpace(points.back()));
}

// The first occurrence of the character lies after the first character.
bool FoundAfterStart(std::string_view text, char character) {
    const std::size_t position = text.find(character);
    return position != std::string_view::npos && position >= 1;
}

bool OutOfRange(std::string_view text, std::size_t minimum, std::size_t maximum) {
    const std::size_t length = Utf16Length(text);
    return length < minimum || length > maximum;
}

}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (const char32_t point : CodePoints(utf8)) units += point > 0xFFFF ? 2 : 1;
    return units;
}

bool CheckCharValidity(std::string_view txt) {
    constexpr std::u32string_view kForbidden = U"*!?{}[]/|\\=`~\"':;,<>&()^%$#\u061F";
    for (const char32_t point : CodePoints(txt)) {
        if (kForbidden.find(point) != std::u32string_view::npos) return false;
    }
    return true;
}

bool IsDecimalDigits(std::string_view utf8) {
    const std::vector<char32_t> points = CodePoints(utf8);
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
        if (value > 65535) return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

Failure CheckInfValidity(const Fields& fields) {
    if (fields.email) {
        const std::string& email = *fields.email;
        if (OutOfRange(email, kEmailMin, kEmailMax) || !FoundAfterStart(email, '@') || !FoundAfterStart(email, '.')) {
            return {Field::Email, LangKey("Enter_Email")};
        }
        if (!CheckCharValidity(email)) return {Field::Email, LangKey("SpChar_Error")};
    }
    if (fields.name) {
        if (OutOfRange(*fields.name, kNameMin, kNameMax)) return {Field::Name, LangKey("Enter_Name")};
        if (!CheckCharValidity(*fields.name)) return {Field::Name, LangKey("SpChar_Error")};
    }
    if (fields.password && OutOfRange(*fields.password, kPasswordMin, kPasswordMax)) {
        return {Field::Password, LangKey("Enter_Pass")};
    }
    if (fields.passwordAgain && *fields.passwordAgain != fields.password.value_or(std::string())) {
        return {Field::PasswordAgain, LangKey("Pass_Not_Match")};
    }
    if (fields.code && !IsDecimalDigits(*fields.code)) return {Field::Code, LangKey("Enter_Code")};
    return {};
}

Failure CheckSpaceStartEnd(const Fields& fields) {
    if (fields.email && HasEdgeWhiteSpace(*fields.email)) return {Field::Email, LangKey("Space_Error")};
    if (fields.name && HasEdgeWhiteSpace(*fields.name)) return {Field::Name, LangKey("Space_Error")};
    if (fields.password && HasEdgeWhiteSpace(*fields.password)) return {Field::Password, LangKey("Space_Error")};
    return {};
}

}  // namespace LoginFormRules
