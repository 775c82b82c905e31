#pragma once
// The user's pictures folder as the XDG user directories name it, and saving a picture into it
// atomically (a temporary file in the folder, then a rename), so a full disk or a crash never
// leaves half a picture under the final name.
#include <filesystem>
#include <optional>
#include <string>

namespace sdlplatform {

class PicturesFolder {
public:
    // From XDG_PICTURES_DIR when set (absolute only), else the user-dirs.dirs file of the config
    // folder ("$HOME/..." or an absolute path), else ~/Pictures. Empty without a home folder.
    static std::filesystem::path Find();
    // The same from given values, for tests: the environment variable, the home folder and the
    // text of user-dirs.dirs (empty when missing).
    static std::filesystem::path Resolve(const std::string& environment, const std::filesystem::path& home,
                                         const std::string& userDirs);
    // Copies `picture` to `folder`/`name` (creating the folder), replacing an earlier file
    // atomically. The error text when it fails; the earlier file is then unchanged.
    static std::optional<std::string> Save(const std::filesystem::path& picture,
                                           const std::filesystem::path& folder, const std::string& name);
};

}  // namespace sdlplatform
