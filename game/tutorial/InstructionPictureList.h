#pragma once
// The pictures of the instruction panels: which screen of the game each one is cut from, where,
// and the size it is shown at. The picture tool draws them from the real scenes at build time into
// "instruction/NAME-LANG.png" of the built assets; the instruction scene shows them pixel for pixel.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace instruction_pictures {

// The screen the crops are measured on (reference pixels, y from the top).
inline constexpr glm::vec2 kScreen{720, 1280};
// The largest picture a panel shows; a crop is scaled down to fit it, never up.
inline constexpr glm::vec2 kLargest{640, 600};
inline constexpr std::string_view kFolder = "instruction";

// The screen a picture is cut from.
enum class Source { Lobby, NewRoom, VsComputer, SearchRoom, Board };

struct Crop {
    float x = 0, y = 0, width = 0, height = 0;
};

struct Entry {
    // The instruction panel's name, also the picture's.
    std::string_view name;
    Source source;
    Crop crop;
    // The key of the panel's text.
    std::string_view textKey;
};

// Every picture, one per instruction panel: the lobby's six, the match's two, the icons'.
const std::vector<Entry>& Entries();
const Entry* Find(std::string_view name);
// The picture's size in pixels of the reference screen.
glm::ivec2 ShownSize(const Crop& crop);
// "NAME-en.png" or "NAME-ar.png"; `language` is "en" or "ar".
std::string FileName(std::string_view name, std::string_view language);
// The resource name the client loads it by: "instruction/NAME-LANG.png".
std::string ResourceName(std::string_view name, std::string_view language);

}  // namespace instruction_pictures
