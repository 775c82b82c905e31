/*
 * Parses server date text by moving one shared position through it: each helper checks a piece and
 * advances past it, and the first mismatch ends the parse with no result. ReadServerDate wraps
 * this for callers that keep an old value on failure, and ToLocalDateTime converts a stored point
 * for display.
 */
#include "game/state/ServerDates.h"

#include <ctime>
#include <string>

#include "engine/base/Log.h"

namespace {

// Reads exactly `count` decimal digits at `at`, moving past them.
bool ReadDigits(std::string_view text, std::size_t& at, std::size_t count, int& value) {
    // The position is compared first because the unsigned subtraction would wrap if it lay past
    // the end.
    if (at > text.size() || text.size() - at < count) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        // On failure the position has not moved, but value may hold a partial number.
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

// The zone suffix of the ISO form: nothing, "Z", or a signed offset; the offset east of universal
// time in minutes.
bool ReadZone(std::string_view text, std::size_t& at, int& offsetMinutes) {
    offsetMinutes = 0;
    if (at == text.size()) return true;
    if (text[at] == 'Z') {
        ++at;
        return true;
    }
    if (text[at] != '+' && text[at] != '-') return false;
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    int hours = 0;
    int minutes = 0;
    if (!ReadDigits(text, at, 2, hours)) return false;
    // The colon is optional, so "+0530" and "+05:30" read alike.
    if (at < text.size() && text[at] == ':') ++at;
    if (!ReadDigits(text, at, 2, minutes)) return false;
    if (hours > 23 || minutes > 59) return false;
    // The sign covers hours and minutes together: "-05:30" gives -(5 * 60 + 30) = -330.
    offsetMinutes = sign * (hours * 60 + minutes);
    return true;
}

}  // namespace

std::optional<ServerTimePoint> ParseServerDate(std::string_view text) {
    namespace chr = std::chrono;
    std::size_t at = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!ReadDigits(text, at, 4, year) || !Expect(text, at, '-') || !ReadDigits(text, at, 2, month) ||
        !Expect(text, at, '-') || !ReadDigits(text, at, 2, day)) {
        return std::nullopt;
    }
    if (at >= text.size() || (text[at] != ' ' && text[at] != 'T')) return std::nullopt;
    // The separator picks the form: only after 'T' may a fraction or a zone follow.
    const bool iso = text[at] == 'T';
    ++at;
    if (!ReadDigits(text, at, 2, hour) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, minute) ||
        !Expect(text, at, ':') || !ReadDigits(text, at, 2, second)) {
        return std::nullopt;
    }
    chr::nanoseconds fraction{0};
    int offsetMinutes = 0;
    if (iso) {
        if (at < text.size() && text[at] == '.') {
            ++at;
            std::size_t digits = 0;
            long long value = 0;
            // Stops after nine digits; a tenth is left in place and then fails in ReadZone.
            while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 9) {
                value = value * 10 + (text[at] - '0');
                ++at;
                ++digits;
            }
            if (digits == 0) return std::nullopt;
            // Scales the digits to nanoseconds: ".25" reads as 25 with two digits, and seven
            // multiplications make it 250000000.
            for (std::size_t i = digits; i < 9; ++i) value *= 10;
            fraction = chr::nanoseconds(value);
        }
        if (!ReadZone(text, at, offsetMinutes)) return std::nullopt;
    }
    // Rejects leftover text, such as a zone after the form with a space.
    if (at != text.size()) return std::nullopt;

    const chr::year_month_day date{chr::year(year), chr::month(static_cast<unsigned>(month)),
                                   chr::day(static_cast<unsigned>(day))};
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    // Subtracting the offset gives universal time: 12:00:00+02:00 becomes 10:00:00, and the date
    // rolls over when needed.
    const auto universal = chr::sys_days(date) + chr::hours(hour) + chr::minutes(minute) +
                           chr::seconds(second) - chr::minutes(offsetMinutes);
    // Drops whatever part of the fraction is finer than the system clock's tick.
    return chr::time_point_cast<chr::system_clock::duration>(universal + fraction);
}

bool ReadServerDate(std::string_view text, ServerTimePoint& field, std::string_view owner) {
    const std::optional<ServerTimePoint> parsed = ParseServerDate(text);
    if (!parsed) {
        engine::Log::Warning(std::string(owner) + ": server date (" + std::string(text) +
                             ") not understood, kept the previous value");
        return false;
    }
    field = *parsed;
    return true;
}

LocalDateTime ToLocalDateTime(ServerTimePoint time) {
    // floor rounds towards the past, so half a second before 1970 becomes -1 rather than 0.
    const std::time_t whole =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm local{};
    if (localtime_r(&whole, &local) == nullptr) return {};
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}
