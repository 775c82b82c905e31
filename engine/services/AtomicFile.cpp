/*
 * Reads and replaces whole small files through POSIX calls, reporting failures as text built from
 * errno. A replacement goes through temporary file, write, fsync, close, rename and folder fsync;
 * the target keeps its old contents until the rename swaps in the complete new ones. Writing,
 * flushing and renaming go through FileOps, while opening, closing and unlinking are called
 * directly.
 */
#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {
namespace {

std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Flushes a folder's entries, so a rename inside it survives a power loss.
void SyncFolder(const std::filesystem::path& folder, FileOps& ops) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort only: the rename has already happened, so a failure here does not fail the
    // write.
    if (fd < 0) return;
    ops.Fsync(fd);
    ::close(fd);
}

}  // namespace

AtomicFile::ReadStatus AtomicFile::Read(const std::filesystem::path& path, std::string& contents,
                                        std::string& error) {
    contents.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        error = ErrnoText("cannot open");
        return ReadStatus::Unreadable;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            contents.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = ErrnoText("cannot read");
            ::close(fd);
            contents.clear();
            return ReadStatus::Unreadable;
        }
    }
    ::close(fd);
    return ReadStatus::Ok;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents, std::string& error,
                       FileOps& ops) {
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // Using the same folder keeps the rename within one file system, where it is atomic.
    std::string pattern = (folder / (path.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());  // mode 0600
    if (fd < 0) {
        error = ErrnoText("cannot create a temporary file");
        return false;
    }
    const auto fail = [&](const char* what) {
        // The text is built first, as close and unlink may overwrite errno.
        error = ErrnoText(what);
        ::close(fd);
        ::unlink(name.data());
        return false;
    };
    // A write may take only part: if 4 of 10 bytes go through, the next call starts at offset 4
    // with 6 left.
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ops.Write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero-byte write sets no errno, so one is supplied for the message.
            if (n == 0) errno = EIO;
            return fail("cannot write");
        }
        written += static_cast<size_t>(n);
    }
    // Without this flush before the rename, a power loss could leave the final name with
    // incomplete data.
    if (ops.Fsync(fd) != 0) return fail("cannot flush");
    // `fail` is not used from here on, as it would close the descriptor a second time.
    if (::close(fd) != 0) {
        error = ErrnoText("cannot close");
        ::unlink(name.data());
        return false;
    }
    if (ops.Rename(name.data(), path.c_str()) != 0) {
        error = ErrnoText("cannot rename");
        ::unlink(name.data());
        return false;
    }
    SyncFolder(folder, ops);
    return true;
}

std::optional<std::filesystem::path> AtomicFile::KeepAside(const std::filesystem::path& path,
                                                           std::string& error) {
    std::error_code ec;
    for (int n = 0; n < 1000; ++n) {
        std::filesystem::path aside = path;
        aside += n == 0 ? ".corrupt" : ".corrupt." + std::to_string(n);
        // The link itself is tested, so a dangling link also counts as taken; rename would replace
        // it.
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        error = ErrnoText("cannot move the file aside");
        return std::nullopt;
    }
    error = "too many files kept aside already";
    return std::nullopt;
}

}  // namespace engine
