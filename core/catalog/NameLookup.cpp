/*
 * Compares names from front to back, so the first of two equal entries wins, and adds a reporting
 * variant that always yields an index.
 */
#include "core/catalog/NameLookup.h"

std::optional<std::size_t> FindExactName(std::span<const std::string> names, std::string_view name) {
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index] == name) {
            return index;
        }
    }
    return std::nullopt;
}

std::size_t FindNamedOrFirst(std::span<const std::string> names, std::string_view name, std::string_view what,
                             const CatalogErrorSink& onError) {
    // An empty name skips the search, so it is reported even when the list holds an empty entry.
    if (!name.empty()) {
        if (const auto found = FindExactName(names, name)) {
            return *found;
        }
    }
    ReportCatalogError(onError, std::string(what) + " (" + std::string(name) + ") not found !");
    return 0;
}
