/*
 * Spawns a program with posix_spawn, sends its output to a file and reaps it by polling or after
 * signals. Start stores the child's pid in pid_; Wait and Stop collect its status and set pid_
 * back to -1; the destructor stops a child that is still held. ReadWholeFile lets a caller look at
 * that output, even while the child runs.
 */
#include "tests/app/client/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace client::testing {
namespace {

// The compared lengths (25 and 16) include the '=', so a longer name with the same beginning does
// not match.
bool IsSessionVariable(const char* entry) {
    return std::strncmp(entry, "DBUS_SESSION_BUS_ADDRESS=", 25) == 0 ||
           std::strncmp(entry, "XDG_RUNTIME_DIR=", 16) == 0;
}

// Folds a wait status into one number as shells do: exit(3) gives 3, death by SIGKILL (9) gives
// 137.
int StatusOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

ChildProcess::~ChildProcess() {
    if (Running()) Stop();
}

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::filesystem::path& output,
                         std::string& error, const std::vector<std::string>& extraEnvironment) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // An extra entry replaces an inherited one of the same name (the first of two is the one read).
    const auto overridden = [&](std::string_view entry) {
        const std::string_view name = entry.substr(0, entry.find('='));
        for (const std::string& extra : extraEnvironment) {
            if (std::string_view(extra).substr(0, extra.find('=')) == name) return true;
        }
        return false;
    };
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!IsSessionVariable(*entry) && !overridden(*entry)) environment.push_back(*entry);
    }
    for (const std::string& entry : extraEnvironment) environment.push_back(const_cast<char*>(entry.c_str()));
    environment.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // File actions run in order, so this follows the open: stderr then shares stdout's file and
    // offset, and neither overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int result = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        pid_ = -1;
        error = "cannot start " + argv[0] + ": " + std::strerror(result);
        return false;
    }
    return true;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    if (!Running()) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // Once reaped, the pid may go to another process; clearing it keeps a later Stop from
            // signalling that one.
            pid_ = -1;
            return StatusOf(status);
        }
        // The deadline is tested after the poll, so a zero timeout still looks once.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int ChildProcess::Stop(std::chrono::milliseconds grace) {
    if (!Running()) return -1;
    kill(pid_, SIGTERM);
    if (const std::optional<int> status = Wait(grace)) return *status;
    // SIGKILL cannot be caught, so the wait below may block without a deadline.
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return StatusOf(status);
}

std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace client::testing
