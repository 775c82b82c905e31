#pragma once
// The key-value settings of one profile, kept in a JSON file. Each key holds one typed value (int,
// float or string); reading a key as another type gives the caller's default. Changes stay in
// memory until `Save`, which replaces the file atomically, so a crash leaves either the old or
// the new file, never a torn one.
//
// A file that cannot be read or parsed gives an empty store and an error line; the bad file is
// moved aside (".corrupt") rather than overwritten by the next save.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/services/FileOps.h"

namespace engine {

class SecretStore;

class SettingsStore {
public:
    // A store that lives in memory only; `Save` has nothing to write and succeeds.
    SettingsStore();
    // Loads `file` at once (a missing file is an empty store). `ops` is a seam for tests.
    explicit SettingsStore(std::filesystem::path file, FileOps& ops = FileOps::System());

    // The secrets of the same profile, deleted together with the settings by `DeleteAll`.
    void SetSecretStore(SecretStore* secrets) { secrets_ = secrets; }

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // A key that is not UTF-8 is refused with an error line.
    void SetInt(std::string_view key, int value);
    // A value that is not finite is refused with an error line; the key keeps its value.
    void SetFloat(std::string_view key, float value);
    // Text must be UTF-8; other bytes are refused with an error line; the key keeps its value.
    void SetString(std::string_view key, std::string_view value);

    void DeleteKey(std::string_view key);
    // Every key, and every secret of the profile's secret store.
    void DeleteAll();

    // Writes the file; on failure the previous file stays intact and an error line says why.
    bool Save();

    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    // Keys are UTF-8 text, as the file stores them.
    bool AcceptKey(std::string_view key) const;
    template <typename T>
    T Get(std::string_view key, T defaultValue) const;

    std::filesystem::path file_;
    FileOps* ops_;
    SecretStore* secrets_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    // Set while a bad file could not be moved aside: saving then would destroy it.
    bool badFileInPlace_ = false;
    // A disk that refuses the file refuses every save of the run: said once, again after a save
    // that worked.
    bool saveFailureReported_ = false;
};

}  // namespace engine
