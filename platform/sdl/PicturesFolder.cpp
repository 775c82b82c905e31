/*
 * Works out where the user's pictures belong and copies a file there. Find gathers the environment
 * and the text of user-dirs.dirs and hands them to Resolve, which reads neither the environment
 * nor the disk and takes the first usable source. Save gets its folder from the caller and holds
 * the whole picture in memory between reading and writing.
 */
#include "platform/sdl/PicturesFolder.h"

#include <cstdlib>
#include <sstream>
#include <system_error>

#include "engine/services/AtomicFile.h"

namespace sdlplatform {

namespace {

// getenv gives null for an unset variable, which a std::string cannot be built from; callers see
// unset and empty as the same.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The value of XDG_PICTURES_DIR in user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures".
std::optional<std::filesystem::path> FromUserDirs(const std::string& text,
                                                  const std::filesystem::path& home) {
    std::istringstream lines(text);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(lines, line)) {
        // The key must start the line, so a line commented out with # is skipped. The first match
        // decides, even when its value turns out to be unusable.
        if (line.rfind(key, 0) != 0) continue;
        const size_t end = line.find('"', key.size());
        if (end == std::string::npos) return std::nullopt;
        const std::string value = line.substr(key.size(), end - key.size());
        // Six characters drop the slash too, since joining a path that starts with a slash would
        // replace the home folder. With home /home/u, "$HOME/Pictures" becomes /home/u/Pictures.
        if (value.rfind("$HOME/", 0) == 0) return home / value.substr(6);
        if (!value.empty() && value[0] == '/') return std::filesystem::path(value);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path PicturesFolder::Resolve(const std::string& environment,
                                              const std::filesystem::path& home,
                                              const std::string& userDirs) {
    if (!environment.empty() && environment[0] == '/') return environment;
    if (home.empty()) return {};
    if (std::optional<std::filesystem::path> named = FromUserDirs(userDirs, home)) return *named;
    return home / "Pictures";
}

std::filesystem::path PicturesFolder::Find() {
    const std::filesystem::path home = Environment("HOME");
    std::filesystem::path config = Environment("XDG_CONFIG_HOME");
    if (config.empty() || !config.is_absolute()) config = home / ".config";
    std::string userDirs;
    std::string error;
    // The status is not checked: with no text to parse, Resolve falls back to Pictures in the home
    // folder.
    engine::AtomicFile::Read(config / "user-dirs.dirs", userDirs, error);
    return Resolve(Environment("XDG_PICTURES_DIR"), home, userDirs);
}

std::optional<std::string> PicturesFolder::Save(const std::filesystem::path& picture,
                                                const std::filesystem::path& folder,
                                                const std::string& name) {
    if (folder.empty()) return std::string("no pictures folder (no home folder)");
    std::string bytes;
    std::string error;
    if (engine::AtomicFile::Read(picture, bytes, error) != engine::AtomicFile::ReadStatus::Ok)
        return "the picture cannot be read: " + (error.empty() ? picture.string() + " is missing" : error);
    std::error_code created;
    // The error_code form reports a failure without throwing, and a folder that already exists is
    // no error.
    std::filesystem::create_directories(folder, created);
    if (created) return "the pictures folder cannot be made: " + created.message();
    if (!engine::AtomicFile::Write(folder / name, bytes, error)) return error;
    return std::nullopt;
}

}  // namespace sdlplatform
