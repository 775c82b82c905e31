// The client's command line and its port lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client/ClientOptions.h"
#include "core/protocol/PortList.h"
#include "tests/support/PortListCases.h"

namespace client {
namespace {

// Runs the client's command-line parser on short argument lists and checks the returned options,
// the exit status and the printed text. Each test goes through this helper, which puts a program
// name in front, so a test lists only the options themselves. An accepted line fills the options;
// a refused one, like --version or --help, leaves them empty and reports through the exit status.
// Refusals are read from captured stderr, the version and help text from captured stdout.
ClientCommandLine Parse(std::vector<const char*> args) {
    // The vector is a copy, so the caller's list keeps its own contents. {"--seed", "42"} becomes
    // three entries with the option at index 1. No null pointer follows the last entry, so the
    // count alone marks the end.
    args.insert(args.begin(), "parcelora");
    return ParseClientCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(ClientOptionsTest, DefaultsAreTheLoginScenesServerAndThePackagedAssets) {
    const ClientCommandLine parsed = Parse({});
    // ASSERT stops the test here, because the lines below dereference the optional.
    ASSERT_TRUE(parsed.options.has_value());
    EXPECT_EQ(parsed.options->hostName, "localhost");
    EXPECT_EQ(parsed.options->ipv6Address, "::1");
    // Formatting the list as one string compares number, kind and order of the entries together.
    EXPECT_EQ(protocol::FormatPortList(parsed.options->ports),
              "39399:bichannel,5900:bichannel,443:websocket,9009:websocket,3690:tcp,42999:tcp");
    EXPECT_FALSE(parsed.options->headless);
    EXPECT_FALSE(parsed.options->seed.has_value());
    EXPECT_EQ(parsed.options->watchdogPacePercent, 100);
    EXPECT_EQ(parsed.options->assetsFolder, PARCELORA_SOURCE_DIR "/assets");
}

TEST(ClientOptionsTest, TakesEveryOption) {
    // Host, address, ports, seed, assets and pace differ from the defaults checked above, so an
    // option that was read but dropped would show.
    const ClientCommandLine parsed =
        Parse({"--headless", "--profile", "p", "--host", "game.example", "--ipv6", "fd00::7", "--ports",
               "4000:tcp,4001:websocket", "--automation", "s.txt", "--seed", "42", "--log-file", "l.txt",
               "--assets", "a", "--watchdog-pace", "20"});
    ASSERT_TRUE(parsed.options.has_value());
    // The reference points into parsed, which has to stay alive as long as it is used.
    const ClientOptions& o = *parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.profileFolder, "p");
    EXPECT_EQ(o.hostName, "game.example");
    EXPECT_EQ(o.ipv6Address, "fd00::7");
    EXPECT_EQ(protocol::FormatPortList(o.ports), "4000:tcp,4001:websocket");
    EXPECT_EQ(o.automationScript, "s.txt");
    // An empty optional never equals a number, so this also checks that a seed was stored.
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_EQ(o.assetsFolder, "a");
    EXPECT_EQ(o.watchdogPacePercent, 20);
}

TEST(ClientOptionsTest, EveryBadOptionIsOneLineNamingItWithStatusTwo) {
    struct Case {
        std::vector<const char*> args;
        std::string error;
    };
    // A following word that starts with two dashes counts as the next option, so "--seed
    // --headless" lacks a value. "-3" has a single dash: it is taken as the value and then refused
    // by the range. The pace rows lie on either side of 1 to 100.
    const std::vector<Case> cases = {
        {{"--ports", "4000:udp"},
         "--ports: bad port list entry \"4000:udp\": the kind must be bichannel, tcp, websocket, 0, 1 or 2"},
        {{"--ports", ""}, "--ports: the port list is empty"},
        {{"--ipv6", "127.0.0.1"}, "--ipv6: \"127.0.0.1\" is not an IPv6 address"},
        {{"--host", ""}, "--host: the value is empty"},
        {{"--seed", "many"}, "--seed: \"many\" is not a whole number from 0 to 18446744073709551615"},
        {{"--seed", "-3"}, "--seed: \"-3\" is not a whole number from 0 to 18446744073709551615"},
        {{"--seed", "--headless"}, "--seed: needs a value (--seed N)"},
        {{"--profile", "--headless"}, "--profile: needs a value (--profile DIR)"},
        {{"--headless", "--automation"}, "--automation: needs a value (--automation FILE)"},
        {{"--watchdog-pace", "0"}, "--watchdog-pace: \"0\" is not a whole number from 1 to 100"},
        {{"--watchdog-pace", "150"}, "--watchdog-pace: \"150\" is not a whole number from 1 to 100"},
        {{"--bogus"}, "--bogus: no such option (parcelora --help lists the options)"},
        {{"--headless", "extra"},
         "\"extra\": not an option; options start with -- (parcelora --help lists the options)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        ::testing::internal::CaptureStderr();
        // Only the parse sits between the start and the end of the capture. GoogleTest allows one
        // stderr capture at a time, so it must be ended before the next row begins.
        const ClientCommandLine parsed = Parse(c.args);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(parsed.options.has_value());
        EXPECT_EQ(parsed.exitCode, 2);
        // The table holds messages without their line end. Comparing the whole output makes a
        // second line or a stray word fail as well.
        EXPECT_EQ(printed, c.error + "\n");
    }
}

TEST(ClientOptionsTest, TakesAndRefusesPortListsAsTheServerDoes) {
    for (const test_support::PortListCase& row : test_support::kPortListCases) {
        SCOPED_TRACE(row.list);
        // The string supplies the null-terminated text for c_str() and has to outlive the call to
        // Parse.
        const std::string list(row.list);
        ::testing::internal::CaptureStderr();
        const ClientCommandLine parsed = Parse({"--ports", list.c_str()});
        // An accepted row has an empty error, so this also checks that nothing is printed for it.
        // A refused row holds the complete output, line end included.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), row.error);
        if (row.error.empty()) {
            ASSERT_TRUE(parsed.options.has_value());
            // The expected ports come from the protocol's own parser, so the table needs no second
            // copy of them.
            EXPECT_EQ(parsed.options->ports, protocol::ParsePortList(row.list).ports);
        } else {
            EXPECT_FALSE(parsed.options.has_value());
            EXPECT_EQ(parsed.exitCode, 2);
        }
    }
}

TEST(ClientOptionsTest, VersionAndHelpPrintAndEndWithStatusZero) {
    ::testing::internal::CaptureStdout();
    const ClientCommandLine version = Parse({"--version"});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "parcelora 2.0.3\n");
    // Empty options with status 0 mean a normal end without a game to run; a refusal differs only
    // by its status 2.
    EXPECT_FALSE(version.options.has_value());
    EXPECT_EQ(version.exitCode, 0);

    ::testing::internal::CaptureStdout();
    // Help still takes effect after another valid option has been read.
    const ClientCommandLine help = Parse({"--headless", "--help"});
    const std::string text = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(help.options.has_value());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(text.starts_with("usage: parcelora [--headless]")) << text;
    for (const char* option :
         {"--profile DIR", "--host NAME", "--ipv6 ADDR", "--ports LIST", "--automation FILE", "--seed N",
          "--log-file FILE", "--assets DIR", "--version"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
}

TEST(ClientOptionsTest, AValueMayBeGivenAfterAnEqualsSign) {
    // With the equals sign the value is part of the same argument, so it may start with two
    // dashes. "--profile=--odd-name" is accepted, while "--profile --headless" is refused for lack
    // of a value.
    const ClientCommandLine parsed = Parse({"--seed=7", "--profile=--odd-name"});
    ASSERT_TRUE(parsed.options.has_value());
    EXPECT_EQ(parsed.options->seed, 7u);
    EXPECT_EQ(parsed.options->profileFolder, "--odd-name");
}

}  // namespace
}  // namespace client
