#pragma once
// The catalogue of profile icons: names, prices, the free and the paid icons, and the lookups of the
// component that holds the pictures (named exactly as the members; picture 0 is the fallback). The
// robot opponents' pictures are named after the robots.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog/CatalogErrorSink.h"
#include "core/catalog/ProfileIconFrameData.h"
#include "core/net/wire/TagsHelperUshort.h"

class ProfileIconsManager : public TagsHelperUshort {
public:
    enum class profileIconsTags : std::uint16_t {
        PI000_MaleShadow = 0,
        PI001_FemaleShadow = 1,
        PI002_Boy = 2,
        PI003_Girl = 3,
        PI004_Ghost = 4,
        PI005_Ninja = 5,
        PI006_CheerfulGhost = 6,
        PI007_WiseGhost = 7,
        PI008_Astronaut = 8,
        PI009_Quillo = 9,
        PI010_Marvette = 10,
    };

    ProfileIconsManager();

    // The record for a value; a value the catalogue lacks gives the record of value 0.
    ProfileIconFrameData GetProfileIconData(std::uint16_t profileIconsFromTag) const;

    // Recompute the lists (in ascending value order), store them and return them.
    const std::vector<std::uint16_t>& GetUpdatedFreeList();
    const std::vector<std::uint16_t>& GetUpdatedPayableList();

    // The picture named after the icon among the given picture names; an empty or unknown name
    // reports "Icon sprite (<name>) not found !" and gives 0.
    static std::size_t FindIconSprite(std::span<const std::string> spriteNames,
                                      std::string_view iconNameFromTags, const CatalogErrorSink& onError);
    std::size_t FindIconSprite(std::span<const std::string> spriteNames, std::uint16_t iconValueFromTags,
                               const CatalogErrorSink& onError) const;
    // The robot's picture; an unknown name reports "Robot icon sprite (<name>) not found !" and gives 0.
    static std::size_t FindRobotIconSprite(std::span<const std::string> robotSpriteNames,
                                           std::string_view robotName, const CatalogErrorSink& onError);

    std::vector<std::uint16_t> iconsListFree;
    std::vector<std::uint16_t> iconsListPayed;
};
