/*
 * Keeps a profile's secrets in the desktop keyring or, failing that, in a JSON file in the profile
 * folder. The backend is chosen on first use, and the first keyring failure switches this object
 * to the file for the rest of its life; the call that failed carries on with the file. On the
 * file, Set and Delete read all entries, change one and write the whole set back. Deleting reports
 * success only if the keyring, when it was tried, succeeded too.
 */
#include "engine/services/SecretStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Keyring.h"
#include "engine/services/Utf8.h"

namespace engine {
namespace {

// The keyring takes C strings, which a NUL would cut short, and the JSON library's `dump` throws
// on invalid UTF-8.
bool IsStorableText(std::string_view text) {
    return IsValidUtf8(text) && text.find('\0') == std::string_view::npos;
}

// Links are resolved because the folder's text identifies its keyring entries: two paths to one
// folder should give the same string.
std::filesystem::path AbsoluteFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path absolute =
        std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
    return ec ? folder.lexically_normal() : absolute;
}

}  // namespace

SecretStore::SecretStore(std::filesystem::path profileFolder, SecretStoreOptions options)
    : folder_(AbsoluteFolder(profileFolder)), file_(folder_ / kFileName), options_(options) {}

SecretBackend SecretStore::ActiveBackend() {
    UseKeyring();
    return active_;
}

bool SecretStore::UseKeyring() {
    if (!decided_) {
        // The choice is made once; later calls only see `active_`, which a failure may have moved
        // to the file.
        decided_ = true;
        active_ = SecretBackend::File;
        if (options_.backend == SecretBackend::Keyring) {
            if (Keyring::SessionBusKnown()) {
                active_ = SecretBackend::Keyring;
            } else {
                FallBackToFile("no D-Bus session bus");
            }
        }
    }
    return active_ == SecretBackend::Keyring;
}

void SecretStore::FallBackToFile(std::string_view reason) {
    active_ = SecretBackend::File;
    Log::Warning(Format(
        "SecretStore: the keyring is missing ({0}); secrets are kept in {1}, readable by this user alone",
        reason, file_.string()));
}

// True means `entries` is a valid starting point, possibly empty. False means the existing file
// could be neither used nor moved aside, and callers must not write, or they would replace it.
bool SecretStore::ReadFile(Entries& entries) {
    entries.clear();
    struct stat info {};
    // Any group or other permission bit counts: 0644 & 077 is 044, while 0600 & 077 is 0.
    if (::stat(file_.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) != 0) {
        if (::chmod(file_.c_str(), 0600) == 0) {
            Log::Warning(
                Format("SecretStore: {0} was readable by others; it is now readable by this user alone",
                       file_.string()));
        }
    }
    std::string text;
    std::string error;
    switch (AtomicFile::Read(file_, text, error)) {
        case AtomicFile::ReadStatus::Missing:
            return true;
        case AtomicFile::ReadStatus::Unreadable:
            Log::Error(Format("SecretStore: cannot read {0} ({1})", file_.string(), error));
            return false;
        case AtomicFile::ReadStatus::Ok:
            break;
    }
    // Parse errors are not logged: their text may quote the file's bytes.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    // Malformed text gives a discarded value instead of an exception, and that is no object
    // either.
    bool wellFormed = root.is_object();
    if (wellFormed) {
        for (const auto& [key, value] : root.items()) {
            if (!value.is_string()) {
                wellFormed = false;
                break;
            }
            entries.emplace(key, value.get<std::string>());
        }
    }
    if (wellFormed) return true;
    // Pairs ahead of the first non-string value were already added.
    entries.clear();
    if (const auto aside = AtomicFile::KeepAside(file_, error)) {
        Log::Error(Format("SecretStore: {0} is not a secret file; kept as {1}, starting without secrets",
                          file_.string(), aside->string()));
        return true;
    }
    Log::Error(Format("SecretStore: {0} is not a secret file and cannot be moved aside ({1})", file_.string(),
                      error));
    return false;
}

bool SecretStore::WriteFile(const Entries& entries) {
    // An empty set is stored as no file at all, so a file that is already absent counts as done.
    if (entries.empty()) {
        if (::unlink(file_.c_str()) == 0 || errno == ENOENT) return true;
        Log::Error(Format("SecretStore: cannot delete {0} ({1})", file_.string(), std::strerror(errno)));
        return false;
    }
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : entries) root[key] = value;
    std::string error;
    if (!AtomicFile::Write(file_, root.dump(), error)) {
        Log::Error(Format("SecretStore: cannot save {0} ({1})", file_.string(), error));
        return false;
    }
    return true;
}

// Goes through Get, so a store that cannot be read looks the same as a missing key.
bool SecretStore::Has(std::string_view key) {
    return Get(key).has_value();
}

std::optional<std::string> SecretStore::Get(std::string_view key) {
    if (UseKeyring()) {
        Keyring keyring(options_.keyringTimeout);
        std::optional<std::string> value;
        std::string error;
        // A keyring that answers without finding the key also returns here, with nothing; the file
        // is not searched.
        if (keyring.Lookup(folder_.string(), key, value, error)) return value;
        FallBackToFile(error);
    }
    Entries entries;
    if (!ReadFile(entries)) return std::nullopt;
    const auto it = entries.find(key);
    if (it == entries.end()) return std::nullopt;
    return it->second;
}

bool SecretStore::Set(std::string_view key, std::string_view value) {
    if (!IsStorableText(key) || !IsStorableText(value)) {
        // The value stays out of the log, and a key that is not valid UTF-8 is shown as "?".
        Log::Error(Format(
            "SecretStore: refused the secret \"{0}\": keys and values must be UTF-8 text without NUL bytes",
            IsValidUtf8(key) ? key : std::string_view("?")));
        return false;
    }
    if (UseKeyring()) {
        Keyring keyring(options_.keyringTimeout);
        std::string error;
        if (keyring.Store(folder_.string(), key, value, error)) return true;
        FallBackToFile(error);
    }
    // The other keys are read first because WriteFile replaces the whole file.
    Entries entries;
    if (!ReadFile(entries)) return false;
    entries.insert_or_assign(std::string(key), std::string(value));
    return WriteFile(entries);
}

bool SecretStore::Delete(std::string_view key) {
    // A keyring that fails here may still hold the entry: that is no success, even once the file is done.
    bool keyringCleared = true;
    if (UseKeyring()) {
        Keyring keyring(options_.keyringTimeout);
        std::string error;
        if (keyring.Clear(folder_.string(), key, error)) return true;
        FallBackToFile(error);
        keyringCleared = false;
    }
    Entries entries;
    if (!ReadFile(entries)) return false;
    const auto it = entries.find(key);
    if (it == entries.end()) return keyringCleared;
    entries.erase(it);
    return WriteFile(entries) && keyringCleared;
}

// The file is removed without being read, so malformed contents do not get in the way.
bool SecretStore::DeleteAll() {
    bool keyringCleared = true;
    if (UseKeyring()) {
        Keyring keyring(options_.keyringTimeout);
        std::string error;
        if (!keyring.ClearProfile(folder_.string(), error)) {
            FallBackToFile(error);
            keyringCleared = false;
        }
    }
    // The file goes too, whichever backend is in use: it may hold secrets from a run without keyring.
    return WriteFile({}) && keyringCleared;
}

}  // namespace engine
