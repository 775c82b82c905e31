/*
 * Checks the path of a server date from text to a UTC time point and on to local calendar fields.
 * ParseServerDate returns an empty optional for text it refuses, while ReadServerDate writes into
 * an existing field and reports success as a bool, logging a warning on refusal. Expected values
 * come from Utc, which does no parsing, and LocalZone fixes the process's time zone while a local
 * conversion is checked.
 */
#include "game/state/ServerDates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

namespace chr = std::chrono;

ServerTimePoint Utc(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    // The calendar date becomes whole days since 1970-01-01 in UTC and the time of day is added,
    // so the machine's own zone has no influence on the expected values.
    return chr::sys_days(chr::year(y) / chr::month(mo) / chr::day(d)) + chr::hours(h) + chr::minutes(mi) +
           chr::seconds(s);
}

struct DateCase {
    std::string text;
    std::optional<ServerTimePoint> expected;
};

TEST(ServerDates, ReadsTheServerFormAndIso8601) {
    const ServerTimePoint noon = Utc(2026, 3, 1, 12, 34, 56);
    // An offset is subtracted to reach UTC: 15:34:56+03:00 and 07:04:56-05:30 both give 12:34:56.
    // The subtraction can cross a date: 00:30 on 1 March at +01:00 is 23:30 on 28 February.
    const std::vector<DateCase> cases = {
        {"2026-03-01 12:34:56", noon},
        {"2026-03-01T12:34:56", noon},
        {"2026-03-01T12:34:56Z", noon},
        {"2026-03-01T15:34:56+03:00", noon},
        {"2026-03-01T15:34:56+0300", noon},
        {"2026-03-01T07:04:56-05:30", noon},
        {"2026-03-01T12:34:56.250Z", noon + chr::milliseconds(250)},
        {"2026-03-01T12:34:56.123456789", noon + chr::nanoseconds(123456789)},
        {"2026-03-01T00:30:00+01:00", Utc(2026, 2, 28, 23, 30, 0)},
        {"2024-02-29 00:00:00", Utc(2024, 2, 29, 0, 0, 0)},
        {"1970-01-01 00:00:00", Utc(1970, 1, 1, 0, 0, 0)},
        {"2026-12-31 23:59:59", Utc(2026, 12, 31, 23, 59, 59)},
    };
    for (const DateCase& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseServerDate(row.text), row.expected);
    }
}

TEST(ServerDates, RefusesEverythingElse) {
    // Near misses of the accepted forms: ten fraction digits where nine pass, a leap day in 2025,
    // a second of 60, and spaces or text around an otherwise good date.
    const std::vector<std::string> bad = {
        "",
        "2026-03-01",
        "2026-03-01 12:34",
        "2026-03-01 12:34:56Z",  // the server's form carries no zone
        "2026-03-01T12:34:56z",
        "2026-03-01T12:34:56+3",
        "2026-03-01T12:34:56+24:00",
        "2026-03-01T12:34:56.",
        "2026-03-01T12:34:56.1234567890",
        "2026-3-01 12:34:56",
        "26-03-01 12:34:56",
        " 2026-03-01 12:34:56",
        "2026-03-01 12:34:56 ",
        "2026/03/01 12:34:56",
        "01/03/2026 12:34:56",
        "2026-13-01 12:34:56",
        "2026-00-10 12:34:56",
        "2025-02-29 12:00:00",
        "2026-04-31 12:00:00",
        "2026-03-01 24:00:00",
        "2026-03-01 12:60:00",
        "2026-03-01 12:34:60",
        "2026-03-01X12:34:56",
        "٢٠٢٦-03-01 12:34:56",
        "2026-03-01 12:34:56garbage",
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseServerDate(text), std::nullopt);
    }
}

TEST(ServerDates, ABadDateIsLoggedAndLeavesTheFieldAlone) {
    engine::CapturingLogSink log;
    const ServerTimePoint before = Utc(2020, 5, 5, 5, 5, 5);
    ServerTimePoint field = before;

    EXPECT_FALSE(ReadServerDate("yesterday", field, "MessageMngMain"));
    EXPECT_EQ(field, before);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "MessageMngMain: server date (yesterday) not understood, kept the previous value"));

    EXPECT_TRUE(ReadServerDate("2026-03-01 12:34:56", field, "MessageMngMain"));
    EXPECT_EQ(field, Utc(2026, 3, 1, 12, 34, 56));
}

// Sets a fixed time zone for one test and puts the old one back.
class LocalZone {
public:
    explicit LocalZone(const char* zone) {
        // The text is copied because setenv may invalidate the pointer from getenv. With TZ unset,
        // old_ stays empty, and the destructor then removes the variable instead of setting it.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read the changed TZ before any local conversion.
        tzset();
    }
    ~LocalZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST(ServerDates, ShownInTheLocalTimeZone) {
    const ServerTimePoint late = Utc(2026, 3, 1, 22, 15, 30);
    {
        const LocalZone zone("UTC-3");  // three hours east of universal time
        EXPECT_EQ(ToLocalDateTime(late), (LocalDateTime{2026, 3, 2, 1, 15, 30}));
    }
    {
        // In a TZ string a plus sign means west of UTC, so 22:15:30 becomes 17:15:30 on the same
        // day.
        const LocalZone zone("UTC+5");
        EXPECT_EQ(ToLocalDateTime(late), (LocalDateTime{2026, 3, 1, 17, 15, 30}));
    }
    {
        const LocalZone zone("UTC0");
        EXPECT_EQ(ToLocalDateTime(*ParseServerDate("2026-03-01 22:15:30")),
                  (LocalDateTime{2026, 3, 1, 22, 15, 30}));
    }
}

}  // namespace
