#pragma once
// Whole-file reads and crash-safe whole-file writes for small stores (settings, secrets).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/FileOps.h"

namespace engine {

class AtomicFile {
public:
    enum class ReadStatus { Ok, Missing, Unreadable };

    // Reads the whole file into `contents`; on Unreadable, `error` says why.
    static ReadStatus Read(const std::filesystem::path& path, std::string& contents, std::string& error);

    // Writes `contents` to a new temporary file in the same folder (created with mode 0600, so it is
    // never readable by others, not even briefly), flushes it to disk, then renames it over `path`
    // and flushes the folder. On any failure the previous file stays as it was, the temporary file
    // is removed and `error` says why.
    static bool Write(const std::filesystem::path& path, std::string_view contents, std::string& error,
                      FileOps& ops = FileOps::System());

    // Moves a bad file out of the way as "<name>.corrupt" (or "<name>.corrupt.N" when that exists)
    // so that a later write does not destroy it. Returns the new path, or nothing with `error` set.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path,
                                                          std::string& error);
};

}  // namespace engine
