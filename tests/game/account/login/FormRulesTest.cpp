/*
 * Runs the login form rules as plain functions over a set of field strings, with no engine, scene
 * or server behind them. The tables pair a filled-in form with the first field expected to fail
 * and the key of its toast, and a loop passes each form to the check under test. The form check
 * and the check for spaces at the edges are tested apart, because a form can pass one and fail the
 * other. The remaining tests cover the forbidden characters and the step from a typed code to a
 * number. No state is shared, so the tests can run in any order.
 */
#include "game/account/LoginFormRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LoginFormRules::Field;
using LoginFormRules::Fields;

// A registration form that passes every check; each row changes one field.
Fields Registration() {
    // The order is e-mail, name, password, repeated password, code. The code is nullopt, which
    // means a field that is not on the form and so is not checked; an empty string is a field left
    // blank, and that fails.
    return {"ab@c.de1", "Nadia", "secret1", "secret1", std::nullopt};
}

struct Row {
    const char* what;
    Fields fields;
    Field field;
    // Empty on rows that pass, where field is Field::None, so a pass must also come without a
    // toast key.
    std::string toast;
};

TEST(LoginFormRules, ChecksInOrderAndReportsTheFirstFailure) {
    // Starts from a fresh Registration() on each call, so a change made for one row cannot reach
    // another.
    const auto with = [](auto change) {
        Fields fields = Registration();
        change(fields);
        return fields;
    };
    // Length limits are tried on both sides. "a@b." has 4 characters, so 31 more make 35, the
    // longest e-mail accepted, and 32 more make 36, which is refused. In the same way names of 3
    // and 20 pass while 2 and 21 fail.
    const std::vector<Row> rows = {
        {"all good", Registration(), Field::None, ""},
        {"e-mail of 6", with([](Fields& f) { f.email = "a@b.cd"; }), Field::Email, "Enter_Email"},
        {"e-mail of 7, at sign third, dot after", with([](Fields& f) { f.email = "ab@c.de"; }), Field::None,
         ""},
        {"e-mail of 36", with([](Fields& f) { f.email = "a@b." + std::string(32, 'x'); }), Field::Email,
         "Enter_Email"},
        {"e-mail of 35", with([](Fields& f) { f.email = "a@b." + std::string(31, 'x'); }), Field::None, ""},
        {"e-mail starting with the at sign", with([](Fields& f) { f.email = "@bc.def"; }), Field::Email,
         "Enter_Email"},
        {"e-mail starting with the dot", with([](Fields& f) { f.email = ".b@cdef"; }), Field::Email,
         "Enter_Email"},
        {"e-mail without a dot", with([](Fields& f) { f.email = "ab@cdefg"; }), Field::Email, "Enter_Email"},
        {"e-mail with a forbidden character", with([](Fields& f) { f.email = "a#b@c.de"; }), Field::Email,
         "SpChar_Error"},
        {"bad e-mail before bad name", with([](Fields& f) {
             // Both fields are too short here, so only the order of the checks decides which one
             // is reported.
             f.email = "x";
             f.name = "x";
         }),
         Field::Email, "Enter_Email"},
        {"empty name", with([](Fields& f) { f.name = ""; }), Field::Name, "Enter_Name"},
        {"name of 2", with([](Fields& f) { f.name = "ab"; }), Field::Name, "Enter_Name"},
        {"name of 3", with([](Fields& f) { f.name = "abc"; }), Field::None, ""},
        {"name of 20", with([](Fields& f) { f.name = std::string(20, 'n'); }), Field::None, ""},
        {"name of 21", with([](Fields& f) { f.name = std::string(21, 'n'); }), Field::Name, "Enter_Name"},
        {"name with #", with([](Fields& f) { f.name = "Na#dia"; }), Field::Name, "SpChar_Error"},
        {"name with the Arabic question mark", with([](Fields& f) { f.name = "نادية؟"; }), Field::Name,
         "SpChar_Error"},
        {"Arabic name of 5", with([](Fields& f) { f.name = "نادية"; }), Field::None, ""},
        // Lengths count UTF-16 units: one emoji is two.
        {"name of two emoji is 4 units", with([](Fields& f) { f.name = "\U0001F600\U0001F600"; }),
         Field::None, ""},
        {"password of 4", with([](Fields& f) { f.password = f.passwordAgain = "abcd"; }), Field::Password,
         "Enter_Pass"},
        {"password of 25", with([](Fields& f) { f.password = f.passwordAgain = std::string(25, 'p'); }),
         Field::None, ""},
        {"password of 26", with([](Fields& f) { f.password = f.passwordAgain = std::string(26, 'p'); }),
         Field::Password, "Enter_Pass"},
        {"password with special characters",
         with([](Fields& f) { f.password = f.passwordAgain = "p#ss*word!"; }), Field::None, ""},
        {"passwords differ", with([](Fields& f) { f.passwordAgain = "secret2"; }), Field::PasswordAgain,
         "Pass_Not_Match"},
        {"hidden fields are not checked",
         Fields{std::nullopt, "Nadia", std::nullopt, std::nullopt, std::nullopt}, Field::None, ""},
        {"empty code", Fields{std::nullopt, "Nadia", "secret1", "secret1", ""}, Field::Code, "Enter_Code"},
        {"code with a letter", Fields{std::nullopt, "Nadia", "secret1", "secret1", "12a4"}, Field::Code,
         "Enter_Code"},
        {"code in Arabic-Indic digits", Fields{std::nullopt, "Nadia", "secret1", "secret1", "١٢٣٤٥"},
         Field::None, ""},
        {"code of digits", Fields{std::nullopt, "Nadia", "secret1", "secret1", "40213"}, Field::None, ""},
    };
    for (const Row& row : rows) {
        // Puts the row's description into any failure message. The EXPECT checks below do not stop
        // the loop, so one run reports all the rows that fail.
        SCOPED_TRACE(row.what);
        const LoginFormRules::Failure failure = LoginFormRules::CheckInfValidity(row.fields);
        EXPECT_EQ(failure.field, row.field);
        EXPECT_EQ(std::string(failure.toastKey), row.toast);
    }
}

TEST(LoginFormRules, EveryForbiddenCharacterIsRefused) {
    std::size_t count = 0;
    // The list holds strings, not single chars, because the Arabic question mark takes two bytes
    // in UTF-8.
    for (const std::string& character :
         {std::string("*"), std::string("!"), std::string("?"), std::string("{"),  std::string("}"),
          std::string("["), std::string("]"), std::string("/"), std::string("|"),  std::string("\\"),
          std::string("="), std::string("`"), std::string("~"), std::string("\""), std::string("'"),
          std::string(":"), std::string(";"), std::string(","), std::string("<"),  std::string(">"),
          std::string("&"), std::string("("), std::string(")"), std::string("^"),  std::string("%"),
          std::string("$"), std::string("#"), std::string("؟")}) {
        SCOPED_TRACE(character);
        // The character stands between plain letters, so a check that looked only at the first or
        // last character would not find it.
        EXPECT_FALSE(LoginFormRules::CheckCharValidity("ab" + character + "cd"));
        ++count;
    }
    // Guards the list itself: dropping an entry by accident fails here.
    EXPECT_EQ(count, 28u);
    // Punctuation that stays allowed, an inner space, and letters outside ASCII, so refusing all
    // bytes above 127 would fail this loop.
    for (const char* allowed : {"Nadia_77", "a.b-c+d@e", "نادية", "名前", "a b"}) {
        EXPECT_TRUE(LoginFormRules::CheckCharValidity(allowed)) << allowed;
    }
}

TEST(LoginFormRules, TheSpaceCheckLooksAtEMailThenNameThenPassword) {
    // Whitespace counts only at the edges, and it is more than the plain space: a tab and a
    // no-break space are refused too. In the row with spaces around both e-mail and name, the
    // e-mail is the one reported.
    const std::vector<Row> rows = {
        {"none", Registration(), Field::None, ""},
        {"name with a trailing space",
         {"ab@c.de1", "Nadia ", "secret1", "secret1", std::nullopt},
         Field::Name,
         "Space_Error"},
        {"e-mail with a leading space",
         {" ab@c.de", "Nadia", "secret1", "secret1", std::nullopt},
         Field::Email,
         "Space_Error"},
        {"e-mail before name",
         {"ab@c.de ", " Nadia", "secret1", "secret1", std::nullopt},
         Field::Email,
         "Space_Error"},
        {"password with a leading tab",
         {"ab@c.de1", "Nadia", "\tsecret", "\tsecret", std::nullopt},
         Field::Password,
         "Space_Error"},
        {"no-break space",
         {"ab@c.de1", "Nadia\u00A0", "secret1", "secret1", std::nullopt},
         Field::Name,
         "Space_Error"},
        {"a space inside", {"ab@c.de1", "Na dia", "sec ret", "sec ret", std::nullopt}, Field::None, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const LoginFormRules::Failure failure = LoginFormRules::CheckSpaceStartEnd(row.fields);
        EXPECT_EQ(failure.field, row.field);
        EXPECT_EQ(std::string(failure.toastKey), row.toast);
    }
    // A trailing space passes the form checks; only the space check catches it.
    const Fields trailing{"ab@c.de1", "Nadia ", "secret1", "secret1", std::nullopt};
    // A Failure tests as true when a field failed, so false means the form passed.
    EXPECT_FALSE(LoginFormRules::CheckInfValidity(trailing));
}

// Passing the form check is not enough to send a code. Arabic-Indic digits are accepted there but
// give nullopt here, so a caller has to handle an empty result even for a form that passed.
TEST(LoginFormRules, OnlyCodesOfPlainDigitsUpTo65535CanBeSent) {
    EXPECT_EQ(LoginFormRules::ParseCode("40213"), 40213);
    EXPECT_EQ(LoginFormRules::ParseCode("65535"), 65535);
    // The value is what is limited, not the number of digits: six digits with leading zeros still
    // give 12.
    EXPECT_EQ(LoginFormRules::ParseCode("000012"), 12);
    // One above the largest 16-bit value. Cut down to 16 bits it would become 0, so the range has
    // to be checked before narrowing.
    EXPECT_EQ(LoginFormRules::ParseCode("65536"), std::nullopt);
    EXPECT_EQ(LoginFormRules::ParseCode("99999999999"), std::nullopt);
    EXPECT_EQ(LoginFormRules::ParseCode("١٢٣"), std::nullopt);
    EXPECT_EQ(LoginFormRules::ParseCode(""), std::nullopt);
}

}  // namespace
