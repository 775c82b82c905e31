/*
 * Builds comparison keys in four steps: decode with CodePoints, fold and decompose each point,
 * sort the combining marks, encode as UTF-8 again. Folding uses the sorted tables of
 * NameFoldTable.h, searched by bisection, except for Hangul syllables, which are computed. The
 * reserved-name test compares such keys, while the format-character test looks at the decoded text
 * itself. Nothing is cached, so each call works its keys out anew.
 */
#include "core/account/NameKey.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/account/AccountRules.h"
#include "core/account/NameFoldTable.h"

namespace account {
namespace {

// Hangul syllables decompose by arithmetic (Unicode chapter 3.12) rather than by table.
constexpr char32_t kSyllableBase = 0xAC00, kLeadBase = 0x1100, kVowelBase = 0x1161, kTrailBase = 0x11A7;
// The 28 trail values include "no trailing consonant", which is why kTrailBase lies one below the
// first real one, U+11A8. 19 leads x 21 vowels x 28 trails make the 11172 syllables.
constexpr char32_t kVowelCount = 21, kTrailCount = 28, kSyllableCount = 11172;

// Kept in readable spelling: IsReservedName keys these on each call, so a new entry needs no
// folding by hand.
constexpr std::array<std::string_view, 3> kRobotNames = {"Beginner_PC", "Intermediate_PC", "Expert_PC"};
constexpr std::string_view kGuestPrefix = "Guest_";

std::uint8_t CombiningClass(char32_t point) {
    const auto& classes = fold_table::kClasses;
    // Finds the first range starting after the point; the one before it is the only candidate.
    // This needs kClasses sorted by first and free of overlaps.
    const auto* found =
        std::upper_bound(std::begin(classes), std::end(classes), point,
                         [](char32_t value, const auto& range) { return value < range.first; });
    // The point lies before the first range, so there is no range to step back to. Class 0, given
    // here and for gaps between ranges, marks a starter.
    if (found == std::begin(classes)) return 0;
    --found;
    return point <= found->last ? found->value : 0;
}

void AppendFolded(char32_t point, std::vector<char32_t>& out) {
    if (point >= kSyllableBase && point < kSyllableBase + kSyllableCount) {
        // U+D55C has index 10588: lead 10588 / 588 = 18, vowel 4 / 28 = 0, trail 10588 % 28 = 4,
        // giving U+1112 U+1161 U+11AB.
        const char32_t index = point - kSyllableBase;
        out.push_back(kLeadBase + index / (kVowelCount * kTrailCount));
        out.push_back(kVowelBase + (index % (kVowelCount * kTrailCount)) / kTrailCount);
        if (index % kTrailCount != 0) out.push_back(kTrailBase + index % kTrailCount);
        return;
    }
    const auto& folds = fold_table::kFolds;
    const auto* found = std::lower_bound(std::begin(folds), std::end(folds), point,
                                         [](const auto& fold, char32_t value) { return fold.point < value; });
    // lower_bound stops at the first entry not below the point, which may belong to a higher one;
    // a point without its own entry is kept as it is.
    if (found == std::end(folds) || found->point != point) {
        out.push_back(point);
        return;
    }
    // The replacement is not folded again, so kFoldData has to hold the final, fully decomposed
    // form.
    out.insert(out.end(), fold_table::kFoldData + found->offset,
               fold_table::kFoldData + found->offset + found->length);
}

// Marks between two starters are sorted by combining class, keeping the order of equal classes.
void PutMarksInCanonicalOrder(std::vector<char32_t>& points) {
    std::size_t start = 0;
    while (start < points.size()) {
        if (CombiningClass(points[start]) == 0) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < points.size() && CombiningClass(points[end]) != 0) ++end;
        // The sort must be stable because the order of marks with equal classes is significant.
        // Marks of classes 230 and 220 after a letter swap places, so either typing order ends up
        // the same.
        std::stable_sort(points.begin() + static_cast<std::ptrdiff_t>(start),
                         points.begin() + static_cast<std::ptrdiff_t>(end),
                         [](char32_t a, char32_t b) { return CombiningClass(a) < CombiningClass(b); });
        start = end;
    }
}

// The reverse of CodePoints: the shortest form for the value, six bits per continuation byte.
// U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
void AppendUtf8(char32_t point, std::string& out) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

bool IsIgnorable(char32_t point) {
    const auto& ranges = fold_table::kIgnorable;
    const auto* found =
        std::upper_bound(std::begin(ranges), std::end(ranges), point,
                         [](char32_t value, const auto& range) { return value < range.first; });
    // The begin test must come first, since found - 1 does not exist for a point below the first
    // range.
    return found != std::begin(ranges) && point <= (found - 1)->last;
}

}  // namespace

std::string NameKey(std::string_view utf8) {
    std::vector<char32_t> points;
    for (const char32_t point : CodePoints(utf8)) AppendFolded(point, points);
    // Runs on the whole folded text, not per point, because a mark split off one character can
    // form a run with marks that follow it in the input.
    PutMarksInCanonicalOrder(points);
    std::string key;
    // Each point takes at least one byte, so this is a lower bound; the string grows for non-ASCII
    // text.
    key.reserve(points.size());
    for (const char32_t point : points) AppendUtf8(point, key);
    return key;
}

bool SameNameKey(std::string_view left, std::string_view right) {
    return NameKey(left) == NameKey(right);
}

bool HasFormatCharacter(std::string_view utf8) {
    // Tests the decoded text rather than its key, since NFKC case folding drops default-ignorable
    // points and the key would no longer show them.
    const std::vector<char32_t> points = CodePoints(utf8);
    return std::any_of(points.begin(), points.end(), IsIgnorable);
}

bool IsReservedName(std::string_view utf8) {
    const std::string key = NameKey(utf8);
    for (const std::string_view robot : kRobotNames) {
        if (key == NameKey(robot)) return true;
    }
    // Robot names must match as a whole, but here the start is enough: "GUEST_7" and a bare
    // "guest_" are both reserved.
    return key.starts_with(NameKey(kGuestPrefix));
}

}  // namespace account
