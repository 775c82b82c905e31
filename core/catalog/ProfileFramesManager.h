#pragma once
// The catalogue of profile frames: names, prices, the free and the paid frames, and the lookup of the
// component that holds the pictures (named exactly as the members; picture 0 is the fallback).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/CatalogErrorSink.h"
#include "core/catalog/ProfileIconFrameData.h"
#include "core/net/wire/TagsHelperUshort.h"

class ProfileFramesManager : public TagsHelperUshort {
public:
    enum class profileFramesTags : std::uint16_t {
        PF000_Defualt = 0,
        PF001_Greeny = 1,
        PF002_Purple = 2,
        PF003_YellowBlack = 3,
        PF004_YellowRed = 4,
    };

    ProfileFramesManager();

    // The record for a value; a value the catalogue lacks gives the record of value 0.
    ProfileIconFrameData GetProfileFrameData(std::uint16_t profileFrameValueFromTag) const;

    // Recompute the lists (in ascending value order), store them and return them.
    const std::vector<std::uint16_t>& GetUpdatedFreeList();
    const std::vector<std::uint16_t>& GetUpdatedPayableList();

    // The picture named after the frame among the given picture names; an empty or unknown name
    // reports "Frame sprite (<name>) not found !" and gives 0.
    static std::size_t FindFrameSprite(std::span<const std::string> spriteNames,
                                       std::string_view frameNameFromTags, const CatalogErrorSink& onError);
    std::size_t FindFrameSprite(std::span<const std::string> spriteNames, std::uint16_t frameValueFromTags,
                                const CatalogErrorSink& onError) const;

    std::vector<std::uint16_t> framesListFree;
    std::vector<std::uint16_t> framesListPayed;
};
