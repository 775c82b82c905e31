/*
 * Describes the instruction pictures: which screen each is cut from, the crop, and the text that
 * goes with it. Entries are looked up by name, ShownSize fits a crop into the allowed size, and
 * the name helpers build the asset path that InstructionPicture loads.
 */
#include "game/tutorial/InstructionPictureList.h"

#include <algorithm>
#include <cmath>

#include "game/i18n/LangKey.h"

namespace instruction_pictures {

const std::vector<Entry>& Entries() {
    // Built on the first call and kept for the whole run, so the pointers Find returns stay valid.
    static const std::vector<Entry> entries = {
        {"MainMenu_Top_Header", Source::Lobby, {0, 0, 720, 310}, LangKey("Ins_MainMenu_Top_Header")},
        {"MainMenu_New_Room", Source::NewRoom, {0, 0, 720, 1240}, LangKey("Ins_MainMenu_New_Room")},
        {"MainMenu_VS_PC", Source::VsComputer, {0, 0, 720, 1240}, LangKey("Ins_MainMenu_VS_PC")},
        {"MainMenu_Random_Game", Source::Lobby, {0, 310, 720, 680}, LangKey("Ins_MainMenu_Random_Game")},
        {"MainMenu_Search_Room", Source::SearchRoom, {0, 0, 720, 1240}, LangKey("Ins_MainMenu_Search_Room")},
        {"MainMenu_Navigation_Menu",
         Source::Lobby,
         {0, 1070, 720, 190},
         LangKey("Ins_MainMenu_Navigation_Menu")},
        {"Game_Top_Header", Source::Board, {0, 0, 720, 196}, LangKey("Ins_Game_Top_Header")},
        {"Game_Game_Board", Source::Board, {0, 200, 720, 820}, LangKey("Ins_Game_Game_Board")},
        {"Icons", Source::Board, {0, 1026, 720, 254}, LangKey("Ins_Icons")},
    };
    return entries;
}

// The match is exact and case-sensitive; an unknown name gives null, which callers must check.
const Entry* Find(std::string_view name) {
    const auto& entries = Entries();
    const auto it =
        std::find_if(entries.begin(), entries.end(), [name](const Entry& e) { return e.name == name; });
    return it == entries.end() ? nullptr : &*it;
}

glm::ivec2 ShownSize(const Crop& crop) {
    // The 1.0 stops small crops from being enlarged. Using one factor for both sides keeps the
    // proportions: a crop twice too wide is halved in height too.
    const float scale = std::min({1.0f, kLargest.x / crop.width, kLargest.y / crop.height});
    return {static_cast<int>(std::lround(crop.width * scale)),
            static_cast<int>(std::lround(crop.height * scale))};
}

// "Icons" with "en" gives "Icons-en.png".
std::string FileName(std::string_view name, std::string_view language) {
    return std::string(name) + "-" + std::string(language) + ".png";
}

std::string ResourceName(std::string_view name, std::string_view language) {
    return std::string(kFolder) + "/" + FileName(name, language);
}

}  // namespace instruction_pictures
