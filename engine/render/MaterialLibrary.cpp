/*
 * Stores materials in a map keyed by their own name, with one mutex around every access to it.
 * Find and Names return copies, so a later Register does not alter what a caller already holds.
 */
#include "engine/render/MaterialLibrary.h"

#include "engine/base/Log.h"

namespace engine {

MaterialLibrary& MaterialLibrary::Shared() {
    static MaterialLibrary library;
    return library;
}

bool MaterialLibrary::Register(Material material) {
    if (material.name.empty()) {
        Log::Error("MaterialLibrary: a material needs a name");
        return false;
    }
    std::lock_guard lock(mutex_);
    // The key needs its own copy, since the material, name included, is moved into the map by the
    // same call.
    std::string name = material.name;
    byName_.insert_or_assign(std::move(name), std::move(material));
    return true;
}

bool MaterialLibrary::Has(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return byName_.contains(std::string(name));
}

std::optional<Material> MaterialLibrary::Find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto found = byName_.find(std::string(name));
    if (found == byName_.end()) return std::nullopt;
    return found->second;
}

std::vector<std::string> MaterialLibrary::Names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    names.reserve(byName_.size());
    for (const auto& [name, material] : byName_) names.push_back(name);
    return names;
}

}  // namespace engine
