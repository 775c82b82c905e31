/*
 * Turns a resource name into a file under one of the search roots and returns its text. LoadText
 * normalizes and checks the name before Find joins it to a root; a refused name, a missing file
 * and a failed read are each logged and give nothing.
 */
#include "engine/services/Resources.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/services/AtomicFile.h"

namespace engine {

std::optional<std::filesystem::path> Resources::Find(const std::filesystem::path& relative) const {
    std::error_code ec;
    for (const auto& root : roots_) {
        const std::filesystem::path exact = root / relative;
        if (std::filesystem::is_regular_file(exact, ec)) return exact;
        if (relative.has_extension()) continue;
        std::vector<std::filesystem::path> candidates;
        // A missing folder only sets `ec`, which ends the loop, and the next root is tried.
        for (std::filesystem::directory_iterator it(exact.parent_path(), ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::filesystem::path& path = it->path();
            if (path.stem() == relative.filename() && path.has_extension() && it->is_regular_file(ec)) {
                candidates.push_back(path);
            }
        }
        // Directory order is unspecified, so the smallest path keeps the choice repeatable: a.txt
        // wins over a.xml.
        if (!candidates.empty()) return *std::min_element(candidates.begin(), candidates.end());
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
    const std::filesystem::path relative = std::filesystem::path(name).lexically_normal();
    // Normalizing a relative name moves any remaining ".." to the front, so testing the first part
    // is enough: a/../../b becomes ../b and is refused, while a/../b becomes b.
    const bool escapes =
        name.empty() || relative.is_absolute() || relative.empty() || *relative.begin() == "..";
    if (escapes) {
        Log::Error(Format("Resources: refused the resource name \"{0}\"", name));
        return std::nullopt;
    }
    const auto path = Find(relative);
    if (!path) {
        Log::Error(Format("Resources: no resource named \"{0}\"", name));
        return std::nullopt;
    }
    std::string text;
    std::string error;
    if (AtomicFile::Read(*path, text, error) != AtomicFile::ReadStatus::Ok) {
        Log::Error(Format("Resources: cannot read the resource \"{0}\" ({1})", name, error));
        return std::nullopt;
    }
    return text;
}

}  // namespace engine
