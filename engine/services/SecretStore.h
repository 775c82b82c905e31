#pragma once
// The secrets of one profile (such as a remembered credential). They live in the desktop keyring
// (Secret Service), each entry keyed by the profile folder's absolute path and the key, so two
// profiles never share one. Where no keyring answers (no session bus, or no reply in time), they
// live in a file of their own in the profile folder, readable by the user alone (0600), and one
// warning line says the keyring is missing. Secret values never reach the log.
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class SecretBackend { Keyring, File };

struct SecretStoreOptions {
    // Keyring: the keyring while it answers, else the file. File: the file only (tests).
    SecretBackend backend = SecretBackend::Keyring;
    // How long one keyring call may take before the store gives up on the keyring.
    std::chrono::milliseconds keyringTimeout{3000};
};

class SecretStore {
public:
    static constexpr const char* kFileName = "secrets.json";

    explicit SecretStore(std::filesystem::path profileFolder, SecretStoreOptions options = {});

    bool Has(std::string_view key);
    std::optional<std::string> Get(std::string_view key);
    // Keys and values must be UTF-8 without NUL bytes. Returns whether the value was stored.
    bool Set(std::string_view key, std::string_view value);
    // Delete and DeleteAll return false when the keyring failed (it may still hold the entries) or
    // the file could not be written.
    bool Delete(std::string_view key);
    // Every secret of this profile (and the fallback file, whichever backend is in use).
    bool DeleteAll();

    // The backend in use: decided by the first call, and File from the first keyring failure on.
    SecretBackend ActiveBackend();
    const std::filesystem::path& FallbackFile() const { return file_; }

private:
    using Entries = std::map<std::string, std::string, std::less<>>;

    bool UseKeyring();
    void FallBackToFile(std::string_view reason);
    bool ReadFile(Entries& entries);
    bool WriteFile(const Entries& entries);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    SecretStoreOptions options_;
    bool decided_ = false;
    SecretBackend active_ = SecretBackend::File;
};

}  // namespace engine
