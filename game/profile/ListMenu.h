#pragma once
// The board's materials for the colours of the catalogue: the two default line materials, a line
// and a land material per colour, and the land-score materials. It fills its lists with the drawn
// materials when constructed; a scene may replace them after adding the component. Every lookup
// gives something to show: a missing material falls back as each lookup says, with an error line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/catalog/ListMenuShared.h"
#include "core/catalog/MaterialData.h"
#include "engine/Component.h"
#include "engine/render/Material.h"

class ListMenu : public engine::Component {
public:
    ListMenu();

    // "LS+1" ... "LS+3", "LS-1" ... "LS-3".
    std::vector<engine::Material> materialsLandScore;
    // Elements 0 and 1: the free and the highlighted line; then one per colour, named as its member
    // ("M002_Green", ...), element 2 being the fallback.
    std::vector<engine::Material> materials;
    // One per colour, named as its member with "_Land".
    std::vector<engine::Material> materials_Land;
    ListMenuShared listMenuShared;

    MaterialData GetMaterialData(std::uint16_t materialValueFromTag) const;
    std::uint16_t GetMaterialPrice(std::uint16_t materialIndex) const;
    const std::vector<std::uint16_t>& GetColorsListFree() const;
    // Arabic when the current language is Arabic, English otherwise.
    std::string GetNameBasedOnLanguage(const MaterialData& materialData) const;

    // The line material of the colour, else element 2 of `materials`.
    const engine::Material& GetMaterialLine(std::uint16_t materialIndex) const;
    // Element 0 or 1 of `materials`; any other index is an error line and element 0.
    const engine::Material& GetMaterialLine_Default(int materialIndex) const;
    // The land material of the colour, else its line material.
    const engine::Material& GetMaterialLand(std::uint16_t materialIndex) const;
    // The material showing a land worth `Score` points; element 0 of `materials` when there is none.
    const engine::Material& LandScoreMaterial(std::int8_t Score) const;
    std::size_t Materials_Length() const { return materials.size(); }

private:
    // Element `index` of a list, or (when a scene left the list short) an empty material and an error line.
    static const engine::Material& Element(const std::vector<engine::Material>& list, std::size_t index,
                                           const char* listName);
};
