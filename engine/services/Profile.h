#pragma once
// One player's profile folder (mode 0700) and the two stores kept in it: the settings file
// ("settings.json") and the secrets (keyring entries keyed by this folder, or "secrets.json").
// Two clients on one machine play each other from two profile folders.
#include <filesystem>

#include "engine/services/SecretStore.h"
#include "engine/services/SettingsStore.h"

namespace engine {

class Profile {
public:
    static constexpr const char* kSettingsFileName = "settings.json";

    // "$XDG_CONFIG_HOME/parcelora", else "~/.config/parcelora".
    static std::filesystem::path DefaultFolder();

    // Creates the folder when missing (an error line when that fails; the stores then report their
    // own errors on use) and loads the settings. `DeleteAll` of the settings deletes the secrets too.
    explicit Profile(std::filesystem::path folder, SecretStoreOptions secretOptions = {});
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    bool FolderReady() const { return folderReady_; }
    SettingsStore& Settings() { return settings_; }
    SecretStore& Secrets() { return secrets_; }

private:
    std::filesystem::path folder_;
    bool folderReady_;
    SecretStore secrets_;
    SettingsStore settings_;
};

}  // namespace engine
