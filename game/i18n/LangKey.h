#pragma once
// Marks a language key written away from the call that shows it (in a table, a variable, a
// member's initial value), so the test of the language files finds it:
//
//   constexpr std::string_view kFailureToasts[] = {LangKey("Email_Used"), LangKey("Name_Used")};
//
// Keys passed as literals straight to SetText, the notification calls or GetString need no mark.
#include <string_view>

constexpr std::string_view LangKey(std::string_view key) {
    return key;
}
