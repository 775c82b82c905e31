#pragma once
// Finds an asset by its exact, case-sensitive name in the list of names a scene component holds.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/catalog/CatalogErrorSink.h"

std::optional<std::size_t> FindExactName(std::span<const std::string> names, std::string_view name);

// The index of the asset named `name`; when the name is empty or not there, reports
// "<what> (<name>) not found !" and gives index 0, the fallback asset.
std::size_t FindNamedOrFirst(std::span<const std::string> names, std::string_view name, std::string_view what,
                             const CatalogErrorSink& onError);
