/*
 * Prepares one profile folder and connects the two stores kept in it. The constructor makes the
 * path absolute, tries to create the folder, builds the secret store and the settings store on it,
 * and finally gives the settings a pointer to the secrets.
 */
#include "engine/services/Profile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// mkdir -p, each new folder with mode 0700 (an existing folder keeps its mode).
bool CreateFolder(const std::filesystem::path& folder, std::string& error) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        // EEXIST also comes back for a plain file, so the full path is checked with stat below.
        // For /a/b the loop tries /, /a and /a/b.
        if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
        error = partial.string() + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = folder.string() + ": not a folder";
        return false;
    }
    return true;
}

std::filesystem::path Absolute(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    return ec ? folder : absolute.lexically_normal();
}

}  // namespace

std::filesystem::path Profile::DefaultFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Relative values are invalid by the base directory rules and are ignored.
    if (config != nullptr && *config == '/') return std::filesystem::path(config) / "parcelora";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".config" / "parcelora";
    return std::filesystem::path(".config") / "parcelora";
}

// Member order matters: folder creation is attempted before the stores are built, and `settings_`,
// declared last, is destroyed before the `secrets_` it points to.
Profile::Profile(std::filesystem::path folder, SecretStoreOptions secretOptions)
    : folder_(Absolute(folder)),
      folderReady_([this] {
          std::string error;
          if (CreateFolder(folder_, error)) return true;
          Log::Error(Format("Profile: cannot create the profile folder ({0})", error));
          return false;
      }()),
      secrets_(folder_, secretOptions),
      settings_(folder_ / kSettingsFileName) {
    settings_.SetSecretStore(&secrets_);
}

}  // namespace engine
