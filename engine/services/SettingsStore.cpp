/*
 * Keeps typed settings in a map in memory and moves them to and from one JSON file. Loading runs
 * once, from the constructor that takes a path, and replaces the map only after the whole file has
 * passed its checks. Setters and deletions touch only the map, so the file changes when `Save`
 * writes the whole map again. Loading and saving share `badFileInPlace_`, which makes a save move
 * an unreadable file away before it writes.
 */
#include "engine/services/SettingsStore.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/SecretStore.h"
#include "engine/services/Utf8.h"

namespace engine {
namespace {

// File layout: {"format": 1, "values": {"Key": {"int": 3}, "Other": {"float": 0.5}, "Name": {"string": "x"}}}
constexpr int kFormat = 1;

}  // namespace

// `file_` stays empty here, which is how `Save` knows there is nothing to write.
SettingsStore::SettingsStore() : ops_(&FileOps::System()) {}

SettingsStore::SettingsStore(std::filesystem::path file, FileOps& ops) : file_(std::move(file)), ops_(&ops) {
    Load();
}

void SettingsStore::Load() {
    std::string text;
    std::string error;
    switch (AtomicFile::Read(file_, text, error)) {
        case AtomicFile::ReadStatus::Missing:
            return;
        case AtomicFile::ReadStatus::Unreadable:
            break;
        case AtomicFile::ReadStatus::Ok: {
            // Entries collect here first, so a bad entry halfway through leaves `values_` empty
            // rather than half filled.
            std::map<std::string, Value, std::less<>> loaded;
            try {
                const nlohmann::json root = nlohmann::json::parse(text);
                // The `contains` test must precede `root["values"]`: on a const object, indexing a
                // missing key is undefined. A "format" that is not a number makes `value` throw,
                // which ends in the same catch.
                if (!root.is_object() || root.value("format", 0) != kFormat || !root.contains("values") ||
                    !root["values"].is_object()) {
                    throw std::runtime_error("not a settings file of format 1");
                }
                for (const auto& [key, entry] : root["values"].items()) {
                    if (!entry.is_object() || entry.size() != 1)
                        throw std::runtime_error("bad entry \"" + key + "\"");
                    const auto only = entry.begin();
                    const std::string& type = only.key();
                    const nlohmann::json& value = only.value();
                    if (type == "int" && value.is_number_integer()) {
                        // The parser holds non-negative integers as unsigned, so they are compared
                        // unsigned: 18446744073709551615 read as long long would turn into -1 and
                        // pass for an int. 2147483647 fits, 2147483648 is refused.
                        const bool fits =
                            value.is_number_unsigned()
                                ? value.get<unsigned long long>() <= std::numeric_limits<int>::max()
                                : value.get<long long>() >= std::numeric_limits<int>::min() &&
                                      value.get<long long>() <= std::numeric_limits<int>::max();
                        if (!fits) throw std::runtime_error("bad entry \"" + key + "\"");
                        loaded[key] = static_cast<int>(value.get<long long>());
                    } else if (type == "float" && value.is_number() &&
                               std::abs(value.get<double>()) <= std::numeric_limits<float>::max()) {
                        // The range test above keeps this cast defined: 1e39 is a valid double but
                        // beyond float. A whole number such as 1 is accepted too.
                        loaded[key] = static_cast<float>(value.get<double>());
                    } else if (type == "string" && value.is_string()) {
                        loaded[key] = value.get<std::string>();
                    } else {
                        throw std::runtime_error("bad entry \"" + key + "\"");
                    }
                }
            } catch (const std::exception& e) {
                error = e.what();
                // Leaves the switch, so a parse failure joins the unreadable case below.
                break;
            }
            values_ = std::move(loaded);
            return;
        }
    }
    std::string asideError;
    if (const auto aside = AtomicFile::KeepAside(file_, asideError)) {
        Log::Error(Format(
            "SettingsStore: cannot load {0} ({1}); starting with empty settings, the file is kept as {2}",
            file_.string(), error, aside->string()));
    } else {
        badFileInPlace_ = true;
        Log::Error(Format(
            "SettingsStore: cannot load {0} ({1}); starting with empty settings, and the file cannot be "
            "moved aside ({2}), so it will not be overwritten",
            file_.string(), error, asideError));
    }
}

// The stored type must match exactly, with no conversion between numbers: after SetInt("v", 3),
// GetFloat("v", 0.5f) gives 0.5.
template <typename T>
T SettingsStore::Get(std::string_view key, T defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return defaultValue;
}

// True for a value of any type, so a getter of another type can still return its default.
bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    return Get<int>(key, defaultValue);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}

// The JSON library throws when it dumps a string that is not UTF-8, so such keys are stopped here,
// before they can make `Save` throw.
bool SettingsStore::AcceptKey(std::string_view key) const {
    if (IsValidUtf8(key)) return true;
    Log::Error("SettingsStore: refused a key that is not UTF-8");
    return false;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    if (AcceptKey(key)) values_.insert_or_assign(std::string(key), value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (!AcceptKey(key)) return;
    // JSON has no NaN or infinity; the library would write null, which `Load` rejects along with
    // the whole file.
    if (!std::isfinite(value)) {
        Log::Error(Format("SettingsStore: refused a value that is not a finite number for \"{0}\"", key));
        return;
    }
    values_.insert_or_assign(std::string(key), value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    if (!AcceptKey(key)) return;
    if (!IsValidUtf8(value)) {
        Log::Error(Format("SettingsStore: refused text that is not UTF-8 for \"{0}\"", key));
        return;
    }
    values_.insert_or_assign(std::string(key), std::string(value));
}

void SettingsStore::DeleteKey(std::string_view key) {
    // Found first and erased by iterator, because `std::map::erase` takes no string_view key
    // before C++23.
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    // Secrets are deleted at once, while the settings file keeps its old values until the next
    // `Save`.
    if (secrets_ != nullptr) secrets_->DeleteAll();
}

bool SettingsStore::Save() {
    if (file_.empty()) return true;
    // Another attempt at what `Load` could not do. It must succeed before the write below, which
    // would replace the bad file; until then each save returns false.
    if (badFileInPlace_) {
        std::string asideError;
        if (!AtomicFile::KeepAside(file_, asideError)) {
            Log::Error(Format(
                "SettingsStore: cannot save {0}: the unreadable file there cannot be moved aside ({1})",
                file_.string(), asideError));
            return false;
        }
        badFileInPlace_ = false;
    }
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            // The double braces make an object with one member, the shape `Load` requires of an
            // entry.
            values[key] = {{"int", *i}};
        } else if (const float* f = std::get_if<float>(&value)) {
            // The float widens to double without loss, so 0.1f is written as 0.10000000149011612
            // and casts back to the same float.
            values[key] = {{"float", *f}};
        } else {
            values[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    const nlohmann::json root = {{"format", kFormat}, {"values", std::move(values)}};
    std::string error;
    if (!AtomicFile::Write(file_, root.dump(2) + "\n", error, *ops_)) {
        if (!saveFailureReported_) {
            Log::Error(
                Format("SettingsStore: cannot save {0} ({1}); the previous file is kept, and the "
                       "changes of this run last until the game closes: free space on that disk or "
                       "make the folder writable to keep them",
                       file_.string(), error));
            saveFailureReported_ = true;
        }
        return false;
    }
    // Re-arms the message, so a later failure is logged again.
    saveFailureReported_ = false;
    return true;
}

}  // namespace engine
