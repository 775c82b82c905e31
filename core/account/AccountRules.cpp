/*
 * Checks account fields by decoding UTF-8 into code points and testing length and characters on
 * those. CodePoints is the base: the length, forbidden-character and white-space tests all go
 * through it, so they agree on how malformed input counts. CheckEmail and CheckName try length and
 * shape first and characters last, so a text failing both ways reports Invalid. The functions keep
 * no state and can be called in any order.
 */
#include "core/account/AccountRules.h"

#include "core/account/NameKey.h"

namespace account {
namespace {

// These are the points with Unicode's White_Space property; the zero-width space U+200B lacks it
// and so is not matched.
bool IsWhiteSpace(char32_t point) {
    return (point >= 0x09 && point <= 0x0D) || point == 0x20 || point == 0x85 || point == 0xA0 ||
           point == 0x1680 || (point >= 0x2000 && point <= 0x200A) || point == 0x2028 || point == 0x2029 ||
           point == 0x202F || point == 0x205F || point == 0x3000;
}

// The first occurrence of the character lies after the first character.
bool FoundAfterStart(std::string_view text, char character) {
    const std::size_t position = text.find(character);
    return position != std::string_view::npos && position >= 1;
}

bool InRange(std::string_view text, std::size_t minimum, std::size_t maximum) {
    const std::size_t length = Utf16Length(text);
    return length >= minimum && length <= maximum;
}

}  // namespace

std::vector<char32_t> CodePoints(std::string_view utf8) {
    std::vector<char32_t> points;
    std::size_t index = 0;
    while (index < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[index]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // The lead byte's payload bits start the value and each continuation byte adds six: E2 82
        // AC gives 0x2, then 0x82, then 0x20AC.
        char32_t point = length == 1   ? lead
                         : length == 2 ? (lead & 0x1F)
                         : length == 3 ? (lead & 0x0F)
                                       : (lead & 0x07);
        // Checked before the loop reads ahead, so a sequence cut off by the end of the text is
        // never read past it.
        bool valid = length != 0 && index + length <= utf8.size();
        for (std::size_t offset = 1; valid && offset < length; ++offset) {
            const auto next = static_cast<std::uint8_t>(utf8[index + offset]);
            valid = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        if (!valid) {
            points.push_back(0xFFFD);
            // Only one byte is skipped, so decoding resumes at the very next one: a text ending in
            // E2 82 yields two U+FFFD.
            ++index;
            continue;
        }
        points.push_back(point);
        index += length;
    }
    return points;
}

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    // Points from U+10000 up take a surrogate pair in UTF-16, so U+1F600, four bytes here, counts
    // as 2.
    for (const char32_t point : CodePoints(utf8)) units += point >= 0x10000 ? 2 : 1;
    return units;
}

bool HasForbiddenCharacter(std::string_view text) {
    // The at sign and the dot must stay out of this set, or no e-mail address could pass
    // CheckEmail.
    constexpr std::u32string_view kForbidden = U"*!?{}[]/|\\=`~\"':;,<>&()^%$#\u061F";
    for (const char32_t point : CodePoints(text)) {
        if (kForbidden.find(point) != std::u32string_view::npos) return true;
    }
    return false;
}

bool HasEdgeWhiteSpace(std::string_view text) {
    const std::vector<char32_t> points = CodePoints(text);
    // The empty test comes first because front() and back() are undefined on an empty vector.
    return !points.empty() && (IsWhiteSpace(points.front()) || IsWhiteSpace(points.back()));
}

FieldCheck CheckEmail(std::string_view email) {
    if (!InRange(email, kEmailMin, kEmailMax) || !FoundAfterStart(email, '@') ||
        !FoundAfterStart(email, '.')) {
        return FieldCheck::Invalid;
    }
    return HasForbiddenCharacter(email) ? FieldCheck::ForbiddenCharacter : FieldCheck::Ok;
}

FieldCheck CheckName(std::string_view name) {
    if (!InRange(name, kNameMin, kNameMax)) return FieldCheck::Invalid;
    // Ok says nothing about white space at the edges or reserved names; callers ask
    // HasEdgeWhiteSpace and IsReservedName for those.
    return HasForbiddenCharacter(name) || HasFormatCharacter(name) ? FieldCheck::ForbiddenCharacter
                                                                   : FieldCheck::Ok;
}

bool IsPasswordLengthValid(std::string_view password) {
    return InRange(password, kPasswordMin, kPasswordMax);
}

}  // namespace account
