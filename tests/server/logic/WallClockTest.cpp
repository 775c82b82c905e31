/*
 * Checks the conversion of seconds since 1970 into date text, day number and season, and that a
 * WallClock moves along with the server clock it was given.
 */
#include <gtest/gtest.h>

#include <string>

#include "server/logic/WallClock.h"

namespace server::logic_test {
namespace {

TEST(WallClock, DatesDaysAndSeasons) {
    struct Case {
        std::int64_t seconds;
        std::string text;
        std::int64_t day;
        std::string season;
    };
    // The third and fourth rows are one second apart across the turn of the year, where day and
    // season must change together. 1773144000 / 86400 is 20522.5, so noon still belongs to day
    // 20522. The last row is a leap day.
    const Case cases[] = {
        {0, "1970-01-01 00:00:00", 0, "1970-01"},
        {1773144000, "2026-03-10 12:00:00", 20522, "2026-03"},
        {1798761599, "2026-12-31 23:59:59", 20818, "2026-12"},
        {1798761600, "2027-01-01 00:00:00", 20819, "2027-01"},
        {1709164800, "2024-02-29 00:00:00", 19782, "2024-02"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(WallClock::Format(row.seconds), row.text);
        EXPECT_EQ(WallClock::DayNumber(row.seconds), row.day);
        EXPECT_EQ(WallClock::SeasonName(WallClock::Season(row.seconds)), row.season);
    }
    // Season numbers run on by one from December to January, so "season - 1" is the previous month
    // in any month.
    EXPECT_EQ(WallClock::Season(1798761600) - WallClock::Season(1798761599), 1);
}

TEST(WallClock, FollowsTheServerClock) {
    ManualServerClock clock;
    const WallClock wall(clock, std::chrono::system_clock::time_point(std::chrono::seconds(1773144000)));
    // The clock moves after wall was built: 10 March 12:00 plus 36 hours is midnight on 12 March.
    clock.Advance(std::chrono::hours(36));
    EXPECT_EQ(WallClock::Format(wall.NowSeconds()), "2026-03-12 00:00:00");
}

}  // namespace
}  // namespace server::logic_test
