#pragma once
// Packaged text files found by name in a list of search roots (the first root holding the name
// wins). A name is a relative path such as "lang/Lng_Login.xml"; a name without an extension also
// finds a file of that name with any extension ("Lng_Login" finds "Lng_Login.xml").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    explicit Resources(std::vector<std::filesystem::path> roots = {}) : roots_(std::move(roots)) {}

    void AddRoot(std::filesystem::path root) { roots_.push_back(std::move(root)); }
    const std::vector<std::filesystem::path>& Roots() const { return roots_; }

    // The file's text; nothing, and an error line, when no root holds it or it cannot be read.
    // Names that leave the roots (absolute, or with "..") are refused.
    std::optional<std::string> LoadText(std::string_view name) const;

private:
    std::optional<std::filesystem::path> Find(const std::filesystem::path& relative) const;

    std::vector<std::filesystem::path> roots_;
};

}  // namespace engine
