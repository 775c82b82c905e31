#pragma once
// Dates the server sends: text in universal time, read with fixed rules that do not depend on the
// machine's locale. A date is kept as a point in time (so "now minus a date" needs no time zone) and
// turned into the local calendar and clock only for showing it.
//
// Accepted forms (digits exactly as many as shown):
//   "yyyy-MM-dd HH:mm:ss"                 the game server's own form
//   "yyyy-MM-ddTHH:mm:ss"                 ISO 8601, optionally with a fraction of a second (".f" to
//                                         ".fffffffff") and an ending "Z", "+HH:mm", "-HH:mm",
//                                         "+HHmm" or "-HHmm"
// Text without a zone is universal time; a zone offset is taken into account.
#include <chrono>
#include <optional>
#include <string_view>

using ServerTimePoint = std::chrono::system_clock::time_point;

// The point in time the text names, or nothing when it is not one of the forms above or names no
// real date (month 13, February 30, hour 24, ...).
std::optional<ServerTimePoint> ParseServerDate(std::string_view text);

// Stores the parsed date in `field`. A date that does not parse is logged as a warning with the
// owner's name as prefix ("<owner>: server date (<text>) not understood, kept the previous value")
// and leaves `field` as it was. Returns whether the field was set.
bool ReadServerDate(std::string_view text, ServerTimePoint& field, std::string_view owner);

// A point in time in the machine's local time zone, as a calendar date and a clock time.
struct LocalDateTime {
    int year = 1970;
    int month = 1;   // 1 to 12
    int day = 1;     // 1 to 31
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
    int second = 0;  // 0 to 60
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

LocalDateTime ToLocalDateTime(ServerTimePoint time);
