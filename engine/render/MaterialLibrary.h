#pragma once
// The materials of the program by name (materials are found by the exact names of the catalogue
// members they stand for: line materials, land materials, land-score materials). `Shared()` is the
// one the program uses; tests may make their own. Thread-safe.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"

namespace engine {

class MaterialLibrary {
public:
    static MaterialLibrary& Shared();

    // Registers (or replaces) a material under its name; an empty name is an error line and nothing.
    bool Register(Material material);
    bool Has(std::string_view name) const;
    // The material of a name; nothing (and no log line) when the name is unknown.
    std::optional<Material> Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Material> byName_;
};

}  // namespace engine
