#pragma once
// The catalogue of line and land colours: names, prices, the free and the paid colours, and the
// name rules the scene's materials follow ("M014_Lava" for the line, "M014_Lava_Land" for the land,
// "LS+2" / "LS-3" for land scores). Colour values start at 2: material indexes 0 and 1 are the
// board's two default line materials.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/catalog/CatalogErrorSink.h"
#include "core/catalog/MaterialData.h"
#include "core/net/wire/TagsHelperUshort.h"

class ListMenuShared : public TagsHelperUshort {
public:
    enum class LLMaterialTags : std::uint16_t {
        M002_Green = 2,
        M003_Red = 3,
        M004_Yellow = 4,
        M005_Blue = 5,
        M006_Black = 6,
        M007_Purple = 7,
        M008_Orange = 8,
        M009_LightBlue = 9,
        M010_OrangeGreen = 10,
        M011_GreenBlue = 11,
        M012_BlueMix = 12,
        M013_RedMix = 13,
        M014_Lava = 14,
        M015_Sandy = 15,
        M016_Ocean = 16,
    };

    // The highest and lowest land score a room may use; also the range of the land-score materials.
    static constexpr std::int8_t LandScoreMax = 3;
    static constexpr std::int8_t LandScoreMin = -3;
    // The price of a colour the catalogue lacks: more than anyone can pay.
    static constexpr std::uint16_t UnknownColorPrice = 55555;
    // Element of the line materials shown for a colour that has no material of its own.
    static constexpr std::size_t FallbackLineMaterialIndex = 2;

    ListMenuShared();

    // The record for a value; a value the catalogue lacks gives "Error Occur" at UnknownColorPrice.
    MaterialData GetMaterialData(std::uint16_t materialValueFromTag) const;
    std::uint16_t GetMaterialPrice(std::uint16_t materialValueFromTag) const;

    // Recompute the lists (in ascending value order), store them and return them.
    const std::vector<std::uint16_t>& GetUpdatedColorsListFree();
    const std::vector<std::uint16_t>& GetUpdatedColorsListPayed();

    // Lookups for the component that holds the materials, given the names of its materials in order.
    // The line material named after the colour, else FallbackLineMaterialIndex.
    std::size_t FindLineMaterial(std::span<const std::string> materialNames,
                                 std::uint16_t materialValueFromTag) const;
    // The land material named after the colour with "_Land"; empty when there is none, and the caller
    // shows the line material instead.
    std::optional<std::size_t> FindLandMaterial(std::span<const std::string> landMaterialNames,
                                                std::uint16_t materialValueFromTag) const;
    // Index 0 or 1 as asked; any other index reports an error and gives 0.
    static std::size_t DefaultLineMaterialIndex(int materialIndex, const CatalogErrorSink& onError);
    // The name of the material showing a land worth `score`: "LS+3", "LS-2". A score of 0 reports an
    // error and is treated as 1.
    static std::string LandScoreMaterialName(std::int8_t score, const CatalogErrorSink& onError);
    // The land-score material for `score` among the given names (an empty name stands for a missing
    // material, reported and skipped); empty when none matches (reported), and the caller shows line
    // material 0 instead.
    static std::optional<std::size_t> FindLandScoreMaterial(
        std::span<const std::string> landScoreMaterialNames, std::int8_t score,
        const CatalogErrorSink& onError);

    std::vector<std::uint16_t> colorsListFree;
    std::vector<std::uint16_t> colorsListPayed;
};
