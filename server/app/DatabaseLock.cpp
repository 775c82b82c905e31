/*
 * Opens or creates the lock file, tries to lock it without waiting, and keeps the descriptor as
 * proof of holding it; on failure the descriptor is closed and a message is left for the log
 * instead.
 */
#include "server/app/DatabaseLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace server {
namespace {

// The process id the holder wrote into the lock file; empty when there is none.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t read = ::pread(fd, text, sizeof(text) - 1, 0);
    if (read <= 0) return "";
    std::string pid(text, static_cast<std::size_t>(read));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid;
}

}  // namespace

DatabaseLock::DatabaseLock(const std::string& databasePath) {
    const std::string lockPath = LockPathOf(databasePath);
    // Opened without O_TRUNC, since the file may carry a running holder's process id, which the
    // refusal message quotes. The folder must already exist.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = "cannot open the lock file " + lockPath + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because the calls below may change errno.
        const int why = errno;
        if (why == EWOULDBLOCK) {
            const std::string holder = HolderOf(fd);
            error_ = "the database " + databasePath + " is in use by another parcelora-server" +
                     (holder.empty() ? "" : " (process " + holder + ")") +
                     "; stop that server, or give this one another --db";
        } else {
            error_ = "cannot lock " + lockPath + ": " + std::strerror(why);
        }
        ::close(fd);
        return;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, so that a shorter id leaves no digits of a longer one behind. A failure here
    // costs just the hint; the lock is still held.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    fd_ = fd;
}

DatabaseLock::~DatabaseLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace server
