// Both programs, as started from a shell, refuse the same bad port lists the same way.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/client/ChildProcess.h"
#include "tests/support/PortListCases.h"

#if defined(PARCELORA_CLIENT_BINARY) && defined(PARCELORA_SERVER_BINARY)

namespace client {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The status is empty when the program could not be started or did not end in time, so comparing
// it with 2 fails in both cases. The output is then the start error, or whatever the program had
// written.
struct Outcome {
    std::optional<int> exitCode;
    std::string output;
};

Outcome RunProgram(std::vector<std::string> argv, const fs::path& output) {
    testing::ChildProcess program;
    std::string error;
    if (!program.Start(argv, output, error)) return {std::nullopt, error};
    Outcome outcome;
    // A program still running after 30 seconds is stopped before its output is read, so the test
    // cannot hang on it.
    outcome.exitCode = program.Wait(30s);
    if (!outcome.exitCode) program.Stop();
    outcome.output = testing::ReadWholeFile(output);
    return outcome;
}

TEST(PortListProgramsTest, ClientAndServerRefuseABadListWithExitTwoAndOneLine) {
    // The process id keeps test runs going on at the same time apart. An old folder with the same
    // id is cleared first, or its contents could upset the checks at the end.
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("parcelora-ports-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    int row = 0;
    for (const test_support::PortListCase& bad : test_support::kPortListCases) {
        // An accepted list has no refusal to compare, so only rows with an error are run.
        if (bad.error.empty()) continue;
        SCOPED_TRACE(std::string(bad.list));
        // Counts the refused rows only and numbers their logs, so the first pair is client-1.log
        // and server-1.log.
        ++row;
        const std::string list(bad.list);
        // The profile and database paths lie in subfolders that the test never creates itself, so
        // finding one afterwards means a program made it.
        const Outcome client = RunProgram({PARCELORA_CLIENT_BINARY, "--headless", "--profile",
                                           (folder / "profile").string(), "--ports", list},
                                          folder / ("client-" + std::to_string(row) + ".log"));
        const Outcome server = RunProgram(
            {PARCELORA_SERVER_BINARY, "--ports", list, "--db", (folder / "server" / "parcelora.db").string()},
            folder / ("server-" + std::to_string(row) + ".log"));
        EXPECT_EQ(client.exitCode, 2);
        EXPECT_EQ(server.exitCode, 2);
        // The whole output has to match, so any start-up message before or after the refusal fails
        // too.
        EXPECT_EQ(client.output, bad.error);
        EXPECT_EQ(server.output, bad.error);
    }
    // A refused list starts nothing: no database, no profile.
    EXPECT_FALSE(fs::exists(folder / "server"));
    EXPECT_FALSE(fs::exists(folder / "profile"));
    // After a failure the folder stays, so the logs of each row can be read.
    if (!HasFailure()) fs::remove_all(folder);
}

}  // namespace
}  // namespace client

#endif
