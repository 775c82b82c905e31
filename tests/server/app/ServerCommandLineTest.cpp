// The server's command line: its defaults, every option, and one line naming the option with exit
// status 2 for every bad one.
#include "server/app/ServerCommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/protocol/PortList.h"
#include "tests/support/PortListCases.h"

namespace {

// What one run of the parser left behind. The -1 is neither of the statuses tested here, 0 and 2,
// so a parser that sets no status is noticed.
struct Parsed {
    std::optional<server::ServerCommandLine> settings;
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the parser as main would, with both output streams captured around the call so that tests
// can compare the exact text.
Parsed Parse(std::vector<const char*> args) {
    // The program name takes the place of argv[0], so callers list only the options. No null
    // pointer follows the last entry, so the parser has to go by the count.
    args.insert(args.begin(), "parcelora-server");
    Parsed parsed;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    parsed.settings =
        server::ParseServerCommandLine(static_cast<int>(args.size()), args.data(), parsed.exitCode);
    parsed.err = ::testing::internal::GetCapturedStderr();
    parsed.out = ::testing::internal::GetCapturedStdout();
    return parsed;
}

TEST(ServerCommandLine, DefaultsListenOnLoopbackWithTheLoginScenesPortsInTheDataFolder) {
    const Parsed parsed = Parse({});
    ASSERT_TRUE(parsed.settings.has_value()) << parsed.err;
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(parsed.settings->listen, (std::vector<std::string>{"127.0.0.1", "::1"}));
    EXPECT_EQ(protocol::FormatPortList(parsed.settings->ports), protocol::kDefaultPortList);
    EXPECT_EQ(parsed.settings->databasePath, server::DefaultDatabasePath());
    // Only the end is fixed, because the front of the path depends on the environment.
    EXPECT_TRUE(parsed.settings->databasePath.ends_with("/parcelora/server/parcelora.db"))
        << "the folder scripts/play uses";
    EXPECT_EQ(parsed.settings->minVersion, "2.0.3");
    EXPECT_EQ(parsed.settings->robotBudgetMs, 50);
}

TEST(ServerCommandLine, TheDefaultDatabaseFollowsXdgDataHome) {
    const char* before = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer getenv returned; afterwards
    // the pointer is only compared with null, to tell an unset variable from an empty one.
    const std::string saved = before != nullptr ? before : "";
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    // EXPECT, not ASSERT: a failure must still reach the lines that restore the variable for later
    // tests.
    EXPECT_EQ(server::DefaultDatabasePath(), "/srv/data/parcelora/server/parcelora.db");
    if (before != nullptr) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

TEST(ServerCommandLine, TakesEveryOption) {
    // Values differ from the defaults tested above, such as 20 against 50 for the robot budget, so
    // an option that is read but ignored shows up.
    const Parsed parsed =
        Parse({"--listen", "0.0.0.0,::", "--ports", "4000:tcp,4001:websocket", "--db", "x/g.db",
               "--min-version", "2.1.0", "--salt-iterations", "50", "--robot-budget-ms", "20",
               "--video-coins", "250", "--demo-players", "--log-level", "warning"});
    ASSERT_TRUE(parsed.settings.has_value()) << parsed.err;
    const server::ServerCommandLine& s = *parsed.settings;
    EXPECT_EQ(s.listen, (std::vector<std::string>{"0.0.0.0", "::"}));
    EXPECT_EQ(protocol::FormatPortList(s.ports), "4000:tcp,4001:websocket");
    EXPECT_EQ(s.databasePath, "x/g.db");
    // No option sets this here: the folder is derived from --db, so x/g.db gives x/outbox.
    EXPECT_EQ(s.outboxFolder, "x/outbox") << "beside the database";
    EXPECT_EQ(s.minVersion, "2.1.0");
    EXPECT_EQ(s.saltIterations, 50);
    EXPECT_EQ(s.robotBudgetMs, 20);
    EXPECT_EQ(s.videoCoins, 250);
    EXPECT_TRUE(s.demoPlayers);
    EXPECT_EQ(s.logLevel, server::LogLevel::Warning);
}

TEST(ServerCommandLine, ABadOptionIsOneLineNamingItWithStatusTwo) {
    struct Case {
        std::vector<const char*> args;
        const char* option;
    };
    // The rows cover an unknown option, a missing value, numbers out of range or not numeric, and
    // malformed lists. In "--db --ports" the second option is not taken as the value of the first.
    // An argument that belongs to no option is named in quotes instead.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus: "},
        {{"--db", "--ports"}, "--db: "},
        {{"--db"}, "--db: "},
        {{"--salt-iterations", "0"}, "--salt-iterations: "},
        {{"--salt-iterations", "many"}, "--salt-iterations: "},
        {{"--robot-budget-ms", "0"}, "--robot-budget-ms: "},
        {{"--robot-budget-ms", "10001"}, "--robot-budget-ms: "},
        {{"--video-coins", "10001"}, "--video-coins: "},
        {{"--video-coins", "-1"}, "--video-coins: "},
        {{"--log-level", "loud"}, "--log-level: "},
        {{"--listen", "127.0.0.1,"}, "--listen: "},
        {{"--ports", "3690:udp"}, "--ports: "},
        {{"stray"}, "\"stray\": "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const Parsed parsed = Parse(c.args);
        EXPECT_FALSE(parsed.settings.has_value());
        EXPECT_EQ(parsed.exitCode, 2);
        EXPECT_TRUE(parsed.err.starts_with(c.option)) << parsed.err;
        // The first newline must be the last character, which allows exactly one line. Empty
        // output would slip through, as npos equals 0 - 1 in size_t, but the check above already
        // demands text.
        EXPECT_EQ(parsed.err.find('\n'), parsed.err.size() - 1) << "one line: " << parsed.err;
        EXPECT_TRUE(parsed.out.empty());
    }
}

// Empty settings mean "stop now", not "failed": the exit code tells a finished request (0) from a
// bad option (2). The answers go to standard output.
TEST(ServerCommandLine, VersionAndHelpEndWithStatusZero) {
    const Parsed version = Parse({"--version"});
    EXPECT_FALSE(version.settings.has_value());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "parcelora-server 2.0.3\n");
    const Parsed help = Parse({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with("usage: parcelora-server")) << help.out;
    EXPECT_NE(help.out.find("--db FILE"), std::string::npos);
}

// Rows come from a shared table, so a changed rule for port lists is made there and not here.
TEST(ServerCommandLine, TakesAndRefusesPortListsAsTheClientDoes) {
    for (const test_support::PortListCase& row : test_support::kPortListCases) {
        SCOPED_TRACE(row.list);
        // The copy gives argv a null-terminated string and outlives the Parse call.
        const std::string list(row.list);
        const Parsed parsed = Parse({"--ports", list.c_str()});
        // Compares the whole text, so an accepted list, whose error is empty, must also print
        // nothing.
        EXPECT_EQ(parsed.err, row.error);
        if (row.error.empty()) {
            ASSERT_TRUE(parsed.settings.has_value());
            EXPECT_EQ(parsed.settings->ports, protocol::ParsePortList(row.list).ports);
        } else {
            EXPECT_FALSE(parsed.settings.has_value());
            EXPECT_EQ(parsed.exitCode, 2);
        }
    }
}

}  // namespace

namespace {

TEST(ServerCommandLine, TheCalendarMayRunWholeDaysAhead) {
    struct Row {
        std::vector<const char*> args;
        std::optional<int> days;  // empty: refused with status 2
    };
    // 3650 and 3651 sit on either side of the upper limit; no option at all means 0 days.
    const std::vector<Row> rows = {
        {{}, 0},
        {{"--days-ahead", "1"}, 1},
        {{"--days-ahead", "3650"}, 3650},
        {{"--days-ahead", "3651"}, std::nullopt},
        {{"--days-ahead", "-1"}, std::nullopt},
        {{"--days-ahead", "tomorrow"}, std::nullopt},
    };
    for (const Row& row : rows) {
        // The default row has no arguments, and back() on an empty vector is undefined.
        SCOPED_TRACE(row.args.empty() ? "default" : row.args.back());
        const Parsed parsed = Parse(row.args);
        EXPECT_EQ(parsed.settings.has_value(), row.days.has_value());
        // The EXPECT above does not stop the test on a mismatch, so both optionals are checked
        // before either is read.
        if (parsed.settings && row.days) {
            EXPECT_EQ(parsed.settings->daysAhead, *row.days);
        }
        if (!row.days) {
            EXPECT_EQ(parsed.exitCode, 2);
            EXPECT_NE(parsed.err.find("--days-ahead: "), std::string::npos) << parsed.err;
            EXPECT_EQ(std::count(parsed.err.begin(), parsed.err.end(), '\n'), 1) << parsed.err;
        }
    }
}

TEST(ServerCommandLine, TheIdleTimeoutIsAnOptionInSeconds) {
    struct Row {
        std::vector<const char*> args;
        std::optional<int> seconds;  // empty: refused with status 2
    };
    // Unlike the days ahead, zero is refused here, and leaving the option out gives 60 seconds.
    const std::vector<Row> rows = {
        {{}, 60},
        {{"--idle-timeout", "120"}, 120},
        {{"--idle-timeout", "0"}, std::nullopt},
        {{"--idle-timeout", "86401"}, std::nullopt},
        {{"--idle-timeout", "soon"}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args.empty() ? "default" : row.args.back());
        const Parsed parsed = Parse(row.args);
        EXPECT_EQ(parsed.settings.has_value(), row.seconds.has_value());
        if (parsed.settings && row.seconds) {
            EXPECT_EQ(parsed.settings->idleTimeoutSeconds, *row.seconds);
        }
        // A refused value must also end with status 2 and exactly one line that names the option.
        if (!row.seconds) {
            EXPECT_EQ(parsed.exitCode, 2);
            EXPECT_NE(parsed.err.find("--idle-timeout: "), std::string::npos) << parsed.err;
            EXPECT_EQ(std::count(parsed.err.begin(), parsed.err.end(), '\n'), 1) << parsed.err;
        }
    }
}

}  // namespace
