// Look-alike names share one key (NFKC casefold); different names do not. The expected pairs were
// worked out with an independent Unicode library.
#include "core/account/NameKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/account/AccountRules.h"

namespace {

// Checks the exact key, not just that two names agree, so a change in the folding itself is
// noticed.
TEST(NameKey, PlainKeys) {
    struct Row {
        const char* text;
        const char* key;
    };
    // Some literals are split after an escape because a hex escape takes in every hex digit that
    // follows: \x9F directly before the letter e would be read as \x9Fe.
    const std::vector<Row> rows = {
        {"PlayerOne", "playerone"},
        {"\xEF\xBC\xB0\xEF\xBD\x8C\xEF\xBD\x81yer\xEF\xBC\xAFne", "playerone"},  // full-width letters
        {"Stra\xC3\x9F"
         "e",
         "strasse"},                 // sharp s
        {"\xEF\xAC\x81sh", "fish"},  // fi ligature
        {"\xE2\x84\x8C"
         "ello",
         "hello"},                // black-letter H
        {"\xE2\x85\xAB", "xii"},  // Roman numeral twelve
        {"\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93", "abc123"},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(account::NameKey(row.text), row.key);
    }
}

// Rows marked true guard against folding too little, rows marked false against folding too much.
// An e followed by a combining accent composes to the same letter as the precomposed one, so the
// two spellings of Café match, yet plain Cafe stays a different name.
TEST(NameKey, LookAlikesShareAKeyAndOthersDoNot) {
    struct Row {
        const char* what;
        std::string left, right;
        bool same;
    };
    // The two dots on the q are sorted into one standard order by normalization, which is why
    // either typing order gives the same key. The three jamo likewise compose into the single
    // syllable on the left.
    const std::vector<Row> rows = {
        {"letter case", "PLAYERONE", "playerone", true},
        {"sharp s and double s",
         "Stra\xC3\x9F"
         "e",
         "STRASSE", true},
        {"precomposed and combining accent", "Caf\xC3\xA9", "Cafe\xCC\x81", true},
        {"combining marks in either order", "q\xCC\x87\xCC\xA3", "q\xCC\xA3\xCC\x87", true},
        {"Greek final sigma", "\xCE\xA3\xCE\x8A\xCE\xA3\xCE\xA5\xCE\xA6\xCE\x9F\xCE\xA3",
         "\xCF\x83\xCE\xAF\xCF\x83\xCF\x85\xCF\x86\xCE\xBF\xCF\x82", true},
        {"Hangul syllables and conjoining jamo", "\xED\x95\x9C", "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB",
         true},
        {"a title-case digraph", "\xC7\x85", "d\xC5\xBE", true},
        {"script small l",
         "P\xE2\x84\x93"
         "ayer",
         "Player", true},
        {"different letters", "PlayerOne", "PlayerTwo", false},
        {"an accent matters", "Cafe", "Caf\xC3\xA9", false},
        {"Arabic letters differ", "\xD8\xB9\xD9\x84\xD9\x8A", "\xD8\xB9\xD9\x84\xD9\x89", false},
        {"dotted capital I is not plain i", "\xC4\xB0stanbul", "istanbul", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(account::SameNameKey(row.left, row.right), row.same);
    }
}

// These characters are mostly invisible or change the direction of text, so two names could look
// alike and still differ. Ordinary Arabic letters have to stay allowed, which the second row
// checks.
TEST(NameRules, FormatCharactersAreRefusedInNames) {
    struct Row {
        const char* what;
        std::string name;
        account::FieldCheck check;
    };
    // The last row breaks two rules at once, being too short and holding a zero-width space. It
    // expects Invalid, so the length check has to come before the character check.
    const std::vector<Row> rows = {
        {"plain", "PlayerOne", account::FieldCheck::Ok},
        {"Arabic", "\xD9\x84\xD8\xA7\xD8\xB9\xD8\xA8", account::FieldCheck::Ok},
        {"zero-width space", "Player\xE2\x80\x8BOne", account::FieldCheck::ForbiddenCharacter},
        {"zero-width non-joiner", "Player\xE2\x80\x8COne", account::FieldCheck::ForbiddenCharacter},
        {"right-to-left override", "\xE2\x80\xAEPlayer", account::FieldCheck::ForbiddenCharacter},
        {"right-to-left isolate", "Player\xE2\x81\xA7", account::FieldCheck::ForbiddenCharacter},
        {"Arabic letter mark", "Pla\xD8\x9Cyer", account::FieldCheck::ForbiddenCharacter},
        {"byte-order mark", "\xEF\xBB\xBFPlayer", account::FieldCheck::ForbiddenCharacter},
        {"variation selector", "Player\xEF\xB8\x8F", account::FieldCheck::ForbiddenCharacter},
        {"Hangul filler", "Pla\xE3\x85\xA4yer", account::FieldCheck::ForbiddenCharacter},
        {"tag character", "Player\xF3\xA0\x80\x81", account::FieldCheck::ForbiddenCharacter},
        {"too short before anything else", "P\xE2\x80\x8B", account::FieldCheck::Invalid},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(account::CheckName(row.name), row.check);
    }
}

// Robot names are reserved as whole names, so Expert_PC2 is free. The guest rule is a prefix that
// includes the underscore: guest_ alone is reserved, while Guest12345 lacks the underscore and
// MyGuest_1 doesn't start with it.
TEST(NameRules, RobotNamesAndTheGuestPrefixAreReserved) {
    struct Row {
        const char* name;
        bool reserved;
    };
    // Letter case and full-width forms make no difference to the result, so a reserved name can't
    // be had by spelling it with look-alike letters.
    const std::vector<Row> rows = {
        {"Beginner_PC", true},          {"intermediate_pc", true}, {"EXPERT_PC", true},
        {"\xEF\xBC\xA5xpert_PC", true},  // full-width E
        {"Guest_12345", true},          {"guest_", true},          {"Expert_PC2", false},
        {"Guest12345", false},          {"MyGuest_1", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(account::IsReservedName(row.name), row.reserved);
    }
}

}  // namespace
