/*
 * Picks the folder for temporary files from the environment and creates it on request.
 */
#include "platform/sdl/DesktopApplication.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace sdlplatform {

std::string DesktopApplication::TemporaryCachePath() const {
    std::filesystem::path base;
    // An empty variable counts as unset; otherwise the result would be a path relative to the
    // working directory.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && *cache != '\0') {
        base = cache;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        base = std::filesystem::path(home) / ".cache";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    const std::filesystem::path folder = base / "parcelora";
    std::error_code error;
    // This overload reports failure through `error` instead of throwing. The path is returned even
    // then, so the folder may not exist.
    std::filesystem::create_directories(folder, error);
    if (error)
        engine::Log::Warning("DesktopApplication: cannot create " + folder.string() + ": " + error.message());
    return folder.string();
}

}  // namespace sdlplatform
