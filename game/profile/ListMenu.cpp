/*
 * Looks up the materials for lines, lands and land scores by index or score. The constructor fills
 * three lists from the cosmetic art; the getters hand a list's names to ListMenuShared, which
 * picks a position, and return the material there. Where a land or score has no match, a line
 * material stands in. The returned references point into the lists, so they must not outlive this
 * object.
 */
#include "game/profile/ListMenu.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"
#include "game/i18n/LanguagesManager.h"
#include "game/profile/CosmeticAssets.h"

namespace {

void LogError(const std::string& line) {
    engine::Log::Error("ListMenu: " + line);
}

// Keeps the order of the list, so a position found among the names is also valid in the list
// itself.
std::vector<std::string> NamesOf(const std::vector<engine::Material>& list) {
    std::vector<std::string> names;
    std::transform(list.begin(), list.end(), std::back_inserter(names),
                   [](const engine::Material& material) { return material.name; });
    return names;
}

}  // namespace

ListMenu::ListMenu() {
    const CosmeticArt& art = CosmeticArt::Get();
    const CosmeticAssets assets;
    // Default lines go first and the other lines follow. With 3 defaults and 5 others, the
    // defaults take positions 0 to 2 and the others 3 to 7.
    materials = assets.Materials(art.defaultLines);
    const std::vector<engine::Material> lines = assets.Materials(art.lines);
    materials.insert(materials.end(), lines.begin(), lines.end());
    materials_Land = assets.Materials(art.lands);
    materialsLandScore = assets.Materials(art.landScores);
}

MaterialData ListMenu::GetMaterialData(std::uint16_t materialValueFromTag) const {
    return listMenuShared.GetMaterialData(materialValueFromTag);
}

std::uint16_t ListMenu::GetMaterialPrice(std::uint16_t materialIndex) const {
    return listMenuShared.GetMaterialPrice(materialIndex);
}

const std::vector<std::uint16_t>& ListMenu::GetColorsListFree() const {
    return listMenuShared.colorsListFree;
}

std::string ListMenu::GetNameBasedOnLanguage(const MaterialData& materialData) const {
    // The language is read on each call, so a change of language shows at the next call.
    return materialData.GetNameBasedOnLanguage(LanguagesManager::Instance().LanguageCurrentTag);
}

const engine::Material& ListMenu::GetMaterialLine(std::uint16_t materialIndex) const {
    const std::vector<std::string> names = NamesOf(materials);
    return Element(materials, listMenuShared.FindLineMaterial(names, materialIndex), "materials");
}

const engine::Material& ListMenu::GetMaterialLine_Default(int materialIndex) const {
    return Element(materials, ListMenuShared::DefaultLineMaterialIndex(materialIndex, LogError), "materials");
}

const engine::Material& ListMenu::GetMaterialLand(std::uint16_t materialIndex) const {
    const std::vector<std::string> names = NamesOf(materials_Land);
    if (const auto land = listMenuShared.FindLandMaterial(names, materialIndex)) {
        // Used without a range check, so FindLandMaterial must return a position within the names
        // it was given.
        return materials_Land[*land];
    }
    return GetMaterialLine(materialIndex);
}

const engine::Material& ListMenu::LandScoreMaterial(std::int8_t Score) const {
    const std::vector<std::string> names = NamesOf(materialsLandScore);
    if (const auto found = ListMenuShared::FindLandScoreMaterial(names, Score, LogError)) {
        return materialsLandScore[*found];
    }
    // With no match for the score, the first line material is used, or the empty one from Element
    // if there are no lines.
    return Element(materials, 0, "materials");
}

const engine::Material& ListMenu::Element(const std::vector<engine::Material>& list, std::size_t index,
                                          const char* listName) {
    if (index < list.size()) {
        return list[index];
    }
    // Static, so the returned reference stays valid after the call. For a list of 8, index 7 is
    // the last real element and index 8 is logged and gives this one.
    static const engine::Material none;
    LogError(std::string(listName) + " has no element " + std::to_string(index) + ", nothing shown");
    return none;
}
