#pragma once
// One server per database file: a lock file beside the database ("FILE.lock"), held with an
// exclusive advisory lock for as long as the object lives. The system lets the lock go when the
// process ends, however it ends, so a crashed server leaves nothing to clean up.
#include <string>

namespace server {

class DatabaseLock {
public:
    // Tries to take the lock of the database at `databasePath`; see Held() and Error().
    explicit DatabaseLock(const std::string& databasePath);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    // Why the lock was not taken: for the log, naming the database and what to do.
    const std::string& Error() const { return error_; }
    static std::string LockPathOf(const std::string& databasePath) { return databasePath + ".lock"; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace server
