#pragma once
// A child program for the end-to-end tests: started with its output going to a file, an environment
// without a desktop session (so no keyring is touched), waited for with a deadline, and stopped
// with SIGTERM (then SIGKILL) if it is still running when the object goes.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace client::testing {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // argv[0] is the program's path; `environment` entries ("NAME=value") are added to the inherited
    // ones. False (and the reason in `error`) when it could not start.
    bool Start(const std::vector<std::string>& argv, const std::filesystem::path& output, std::string& error,
               const std::vector<std::string>& environment = {});
    // The exit status (128 + signal when killed by one), or nothing when it still runs at the deadline.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    // SIGTERM, up to `grace` to end, then SIGKILL; the exit status.
    int Stop(std::chrono::milliseconds grace = std::chrono::seconds(5));
    bool Running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// The text of a file (empty when it cannot be read).
std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace client::testing
