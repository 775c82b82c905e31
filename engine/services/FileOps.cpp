/*
 * Forwards each operation straight to its POSIX call, errno included, and provides one shared
 * instance for callers that need no substitute.
 */
#include "engine/services/FileOps.h"

#include <unistd.h>
#include <cstdio>

namespace engine {

ssize_t FileOps::Write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}

int FileOps::Fsync(int fd) {
    return ::fsync(fd);
}

int FileOps::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}

FileOps& FileOps::System() {
    static FileOps ops;
    return ops;
}

}  // namespace engine
