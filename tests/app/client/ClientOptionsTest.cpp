// The client's command line and its port lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client/ClientOptions.h"
#include "core/protocol/PortList.h"
#include "tests/support/PortListCases.h"

namespace client {
namespace {

ClientCommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "parcelora");
    return ParseClientCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(ClientOptionsTest, DefaultsAreTheLoginScenesServerAndThePackagedAssets) {
    const ClientCommandLine parsed = Parse({});
    ASSERT_TRUE(parsed.options.has_value());
    EXPECT_EQ(parsed.options->hostName, "localhost");
    EXPECT_EQ(parsed.options->ipv6Address, "::1");
    EXPECT_EQ(protocol::FormatPortList(parsed.options->ports),
              "39399:bichannel,5900:bichannel,443:websocket,9009:websocket,3690:tcp,42999:tcp");
    EXPECT_FALSE(parsed.options->headless);
    EXPECT_FALSE(parsed.options->seed.has_value());
    EXPECT_EQ(parsed.options->assetsFolder, PARCELORA_SOURCE_DIR "/assets");
}

TEST(ClientOptionsTest, TakesEveryOption) {
    const ClientCommandLine parsed =
        Parse({"--headless", "--profile", "p", "--host", "game.example", "--ipv6", "fd00::7", "--ports",
               "4000:tcp,4001:websocket", "--automation", "s.txt", "--seed", "42", "--log-file", "l.txt",
               "--assets", "a"});
    ASSERT_TRUE(parsed.options.has_value());
    const ClientOptions& o = *parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.profileFolder, "p");
    EXPECT_EQ(o.hostName, "game.example");
    EXPECT_EQ(o.ipv6Address, "fd00::7");
    EXPECT_EQ(protocol::FormatPortList(o.ports), "4000:tcp,4001:websocket");
    EXPECT_EQ(o.automationScript, "s.txt");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_EQ(o.assetsFolder, "a");
}

TEST(ClientOptionsTest, RefusesBadValuesWithAnExitCode) {
    for (const std::vector<const char*>& args : std::vector<std::vector<const char*>>{{"--ports", "4000:udp"},
                                                                                      {"--ports", ""},
                                                                                      {"--ipv6", "127.0.0.1"},
                                                                                      {"--host", ""},
                                                                                      {"--seed", "many"},
                                                                                      {"--no-such-option"}}) {
        const ClientCommandLine parsed = Parse(args);
        EXPECT_FALSE(parsed.options.has_value()) << args[0];
        EXPECT_NE(parsed.exitCode, 0) << args[0];
    }
}

TEST(ClientOptionsTest, TakesAndRefusesPortListsAsTheServerDoes) {
    for (const test_support::PortListCase& row : test_support::kPortListCases) {
        SCOPED_TRACE(row.list);
        const std::string list(row.list);
        ::testing::internal::CaptureStderr();
        const ClientCommandLine parsed = Parse({"--ports", list.c_str()});
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), row.error);
        if (row.error.empty()) {
            ASSERT_TRUE(parsed.options.has_value());
            EXPECT_EQ(parsed.options->ports, protocol::ParsePortList(row.list).ports);
        } else {
            EXPECT_FALSE(parsed.options.has_value());
            EXPECT_EQ(parsed.exitCode, 2);
        }
    }
}

}  // namespace
}  // namespace client
