/*
 * Builds a cache path that carries the process id, so processes running side by side get separate
 * folders, and creates the folder when the path is asked for.
 */
#include "platform/headless/FakeApplication.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace engine {

FakeApplication::FakeApplication() {
    cachePath_ =
        (std::filesystem::temp_directory_path() / ("parcelora-headless-" + std::to_string(::getpid())))
            .string();
}

std::string FakeApplication::TemporaryCachePath() const {
    std::error_code ignored;
    // An error is swallowed: the path is returned even if the folder could not be made.
    std::filesystem::create_directories(cachePath_, ignored);
    return cachePath_;
}

}  // namespace engine
