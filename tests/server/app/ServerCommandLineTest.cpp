// The server's command line, its port list above all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/protocol/PortList.h"
#include "server/app/ServerCommandLine.h"
#include "tests/support/PortListCases.h"

namespace server {
namespace {

struct Parsed {
    std::optional<ServerCommandLine> settings;
    int exitCode = 0;
    std::string errors;
};

Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "parcelora-server");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    Parsed parsed;
    ::testing::internal::CaptureStderr();
    parsed.settings = ParseServerCommandLine(static_cast<int>(argv.size()), argv.data(), parsed.exitCode);
    parsed.errors = ::testing::internal::GetCapturedStderr();
    return parsed;
}

TEST(ServerCommandLineTest, OpensTheDefaultPortsUnlessToldOtherwise) {
    const Parsed parsed = Parse({});
    ASSERT_TRUE(parsed.settings.has_value()) << parsed.errors;
    EXPECT_EQ(parsed.settings->ports, protocol::DefaultPorts());
}

TEST(ServerCommandLineTest, TakesAndRefusesPortListsAsTheClientDoes) {
    for (const test_support::PortListCase& row : test_support::kPortListCases) {
        SCOPED_TRACE(row.list);
        const Parsed parsed = Parse({"--ports", std::string(row.list)});
        EXPECT_EQ(parsed.errors, row.error);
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
}  // namespace server
