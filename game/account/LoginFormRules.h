#pragma once
// The checks the login forms make before anything is sent: the shared account rules (lengths in
// UTF-16 code units), each failure turned into the field to mark and the toast to show.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace LoginFormRules {

enum class Field : std::uint8_t { None, Email, Name, Password, PasswordAgain, Code };

// The texts of the fields on screen; a field that is not shown is empty (nullopt).
struct Fields {
    std::optional<std::string> email;
    std::optional<std::string> name;
    std::optional<std::string> password;
    std::optional<std::string> passwordAgain;
    std::optional<std::string> code;
};

// The first failed check: the field to mark and the toast's key (Field::None and an empty key when
// every check passed).
struct Failure {
    Field field = Field::None;
    std::string_view toastKey;
    explicit operator bool() const { return field != Field::None; }
};

// In order: the e-mail's length, at sign and dot, its characters; the name's length, its
// characters; the password's length; the repeated password; the code's digits.
Failure CheckInfValidity(const Fields& fields);
// False when the text holds one of * ! ? { } [ ] / | \ = ` ~ " ' : ; , < > & ( ) ^ % $ # or the
// Arabic question mark.
bool CheckCharValidity(std::string_view txt);
// The e-mail, else the name, else the password, when it starts or ends with white space.
Failure CheckSpaceStartEnd(const Fields& fields);

// Not empty, and every UTF-16 unit a decimal digit of any script.
bool IsDecimalDigits(std::string_view utf8);
// The code as the server takes it: ASCII digits only, at most 65535.
std::optional<std::uint16_t> ParseCode(std::string_view text);

}  // namespace LoginFormRules
