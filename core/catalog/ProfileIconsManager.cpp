/*
 * Pairs the table of icon prices and display names with the tag names given to TagsHelperUshort,
 * matching them by value. Construction registers the tags and then splits their values into the
 * free and the paid list. An icon's picture is found from its value by way of the tag name, or
 * directly from a name. Robot pictures take the direct way with the robot's name and need no tag.
 */
#include "core/catalog/ProfileIconsManager.h"

#include <array>

#include "core/catalog/NameLookup.h"
#include "core/catalog/ProfileItemTable.h"

namespace {

// The value is the only link to the enum, so display names may differ from tag names: value 2
// shows as "Pombo" while its picture is searched as "PI002_Boy".
constexpr std::array kIcons = {
    ProfileItemEntry{0, "Shadow 1", "ظل 1", 0},
    ProfileItemEntry{1, "Shadow 2", "ظل 2", 0},
    ProfileItemEntry{2, "Pombo", "بومبو", 300},
    ProfileItemEntry{3, "Lunet", "لونيت", 300},
    ProfileItemEntry{4, "Ghost", "الشبح", 750},
    ProfileItemEntry{5, "tamuki", "تاموكي", 750},
    ProfileItemEntry{6, "Cheerful Ghost", "الشبح المرح", 1500},
    ProfileItemEntry{7, "Wise Ghost", "الشبح الحكيم", 2500},
    ProfileItemEntry{8, "Astronaut", "رائد الفضاء", 1500},
    ProfileItemEntry{9, "Quillo", "كويلو", 2500},
    ProfileItemEntry{10, "Marvette", "مارفيت", 2500},
};

}  // namespace

using Icon = ProfileIconsManager::profileIconsTags;

ProfileIconsManager::ProfileIconsManager()
    : TagsHelperUshort({
          {"PI000_MaleShadow", Icon::PI000_MaleShadow},
          {"PI001_FemaleShadow", Icon::PI001_FemaleShadow},
          {"PI002_Boy", Icon::PI002_Boy},
          {"PI003_Girl", Icon::PI003_Girl},
          {"PI004_Ghost", Icon::PI004_Ghost},
          {"PI005_Ninja", Icon::PI005_Ninja},
          {"PI006_CheerfulGhost", Icon::PI006_CheerfulGhost},
          {"PI007_WiseGhost", Icon::PI007_WiseGhost},
          {"PI008_Astronaut", Icon::PI008_Astronaut},
          {"PI009_Quillo", Icon::PI009_Quillo},
          {"PI010_Marvette", Icon::PI010_Marvette},
      }) {
    // The lists are derived from the registered members and the prices in kIcons: 0 and 1 cost
    // nothing and go to the free list, 2 to 10 to the paid one.
    GetUpdatedFreeList();
    GetUpdatedPayableList();
}

ProfileIconFrameData ProfileIconsManager::GetProfileIconData(std::uint16_t profileIconsFromTag) const {
    return FindProfileItem(kIcons, profileIconsFromTag);
}

// The returned reference is to the stored list, so a later call changes what an earlier caller
// sees through it.
const std::vector<std::uint16_t>& ProfileIconsManager::GetUpdatedFreeList() {
    iconsListFree = ProfileItemValues(kIcons, *this, true);
    return iconsListFree;
}

const std::vector<std::uint16_t>& ProfileIconsManager::GetUpdatedPayableList() {
    iconsListPayed = ProfileItemValues(kIcons, *this, false);
    return iconsListPayed;
}

std::size_t ProfileIconsManager::FindIconSprite(std::span<const std::string> spriteNames,
                                                std::string_view iconNameFromTags,
                                                const CatalogErrorSink& onError) {
    return FindNamedOrFirst(spriteNames, iconNameFromTags, "Icon sprite", onError);
}

std::size_t ProfileIconsManager::FindIconSprite(std::span<const std::string> spriteNames,
                                                std::uint16_t iconValueFromTags,
                                                const CatalogErrorSink& onError) const {
    return FindIconSprite(spriteNames, GetTagNameByValue(iconValueFromTags), onError);
}

std::size_t ProfileIconsManager::FindRobotIconSprite(std::span<const std::string> robotSpriteNames,
                                                     std::string_view robotName,
                                                     const CatalogErrorSink& onError) {
    // The label of its own lets a report tell a missing robot picture from a missing icon.
    return FindNamedOrFirst(robotSpriteNames, robotName, "Robot icon sprite", onError);
}
