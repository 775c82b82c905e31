#pragma once
// The few system calls behind an atomic file write, as a seam so tests can make a write or a rename
// fail the way a full disk or a broken rename would.
#include <sys/types.h>

#include <cstddef>

namespace engine {

class FileOps {
public:
    virtual ~FileOps() = default;
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Fsync(int fd);
    virtual int Rename(const char* from, const char* to);

    // The real system calls.
    static FileOps& System();
};

}  // namespace engine
