#include "server/logic/WindowedCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace server {
namespace {

TEST(WindowedCounter, EventsLeaveTheWindowOneByOne) {
    WindowedCounter counter(3600);
    counter.Add("a", 0);
    counter.Add("a", 100);
    counter.Add("b", 100);
    struct Row {
        std::int64_t now;
        int a;
        int b;
    };
    const std::vector<Row> rows = {
        {100, 2, 1},   // both of a's, b's one
        {3599, 2, 1},  // the first is an hour old only after 3600 s
        {3600, 1, 1},  // the first has left
        {3700, 0, 0},  // all gone
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.now);
        EXPECT_EQ(counter.Count("a", row.now), row.a);
        EXPECT_EQ(counter.Count("b", row.now), row.b);
    }
}

TEST(WindowedCounter, RoomIsBelowTheLimit) {
    WindowedCounter counter(60);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(counter.HasRoom("key", 10, 3));
        counter.Add("key", 10);
    }
    EXPECT_FALSE(counter.HasRoom("key", 10, 3));
    EXPECT_TRUE(counter.HasRoom("other", 10, 3));
    EXPECT_TRUE(counter.HasRoom("key", 70, 3));
}

}  // namespace
}  // namespace server
