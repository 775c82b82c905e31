/*
 * Joins two sources by colour value: the tag names registered with the base, which material names
 * follow, and the kColors table, which holds display names and prices. The constructor registers
 * the tags and then splits them into free and paid lists by price. The Find functions turn a
 * colour or score into a material name and search the caller's list for it, returning a position
 * in that list. Failed lookups give a fallback or an empty result, and some also report to the
 * caller's sink.
 */
#include "core/catalog/ListMenuShared.h"

#include <array>

#include "core/catalog/NameLookup.h"

namespace {

struct ColorEntry {
    std::uint16_t value;
    const char* nameEng;
    const char* nameArb;
    std::uint16_t price;
};

// Linked to LLMaterialTags by value alone; the display name may differ from the tag, as with 10,
// "Neon Yellow" here and M010_OrangeGreen there. Price 0 is what makes a colour free.
constexpr std::array kColors = {
    ColorEntry{2, "Green", "أخضر", 0},
    ColorEntry{3, "Red", "أحمر", 0},
    ColorEntry{4, "Yellow", "أصفر", 0},
    ColorEntry{5, "Blue", "أزرق", 0},
    ColorEntry{6, "Black", "أسود", 100},
    ColorEntry{7, "Purple", "أرجواني", 300},
    ColorEntry{8, "Orange", "برتقالي", 300},
    ColorEntry{9, "Light Blue", "بحري", 300},
    ColorEntry{10, "Neon Yellow", "نيون أصفر", 500},
    ColorEntry{11, "Cyan", "سماوي", 1500},
    ColorEntry{12, "Blue Marble", "أزرق رخامي", 1500},
    ColorEntry{13, "Magenta", "ماجينتا", 1500},
    ColorEntry{14, "Lava", "بركاني", 2000},
    ColorEntry{15, "Sandy", "رملي", 2000},
    ColorEntry{16, "Turquoise", "فيروزي", 2000},
};

}  // namespace

using Color = ListMenuShared::LLMaterialTags;

ListMenuShared::ListMenuShared()
    : TagsHelperUshort({
          {"M002_Green", Color::M002_Green},
          {"M003_Red", Color::M003_Red},
          {"M004_Yellow", Color::M004_Yellow},
          {"M005_Blue", Color::M005_Blue},
          {"M006_Black", Color::M006_Black},
          {"M007_Purple", Color::M007_Purple},
          {"M008_Orange", Color::M008_Orange},
          {"M009_LightBlue", Color::M009_LightBlue},
          {"M010_OrangeGreen", Color::M010_OrangeGreen},
          {"M011_GreenBlue", Color::M011_GreenBlue},
          {"M012_BlueMix", Color::M012_BlueMix},
          {"M013_RedMix", Color::M013_RedMix},
          {"M014_Lava", Color::M014_Lava},
          {"M015_Sandy", Color::M015_Sandy},
          {"M016_Ocean", Color::M016_Ocean},
      }) {
    // Both lists are built from Members(), so they can be filled only after the base has received
    // its tags.
    GetUpdatedColorsListFree();
    GetUpdatedColorsListPayed();
}

MaterialData ListMenuShared::GetMaterialData(std::uint16_t materialValueFromTag) const {
    for (const ColorEntry& entry : kColors) {
        if (entry.value == materialValueFromTag) {
            return MaterialData{materialValueFromTag, entry.nameEng, entry.nameArb, entry.price};
        }
    }
    // The record keeps the value asked for, and its price is not 0, so an unknown colour never
    // counts as free.
    return MaterialData{materialValueFromTag, "Error Occur", "حدث خطأ", UnknownColorPrice};
}

std::uint16_t ListMenuShared::GetMaterialPrice(std::uint16_t materialValueFromTag) const {
    return GetMaterialData(materialValueFromTag).price;
}

const std::vector<std::uint16_t>& ListMenuShared::GetUpdatedColorsListFree() {
    // Cleared first so that repeated calls don't add duplicates. The result refers to the public
    // member itself, so the next call changes what an earlier caller still holds. With the present
    // prices it contains 2 to 5.
    colorsListFree.clear();
    for (const Member& member : Members()) {
        if (GetMaterialPrice(member.value) == 0) {
            colorsListFree.push_back(member.value);
        }
    }
    return colorsListFree;
}

const std::vector<std::uint16_t>& ListMenuShared::GetUpdatedColorsListPayed() {
    colorsListPayed.clear();
    for (const Member& member : Members()) {
        // The exact opposite of the free test, so each member lands in one of the two lists. A tag
        // without a kColors entry costs UnknownColorPrice and ends up here.
        if (GetMaterialPrice(member.value) != 0) {
            colorsListPayed.push_back(member.value);
        }
    }
    return colorsListPayed;
}

// The fallback index is returned without a look at the length of materialNames, so the caller's
// list needs at least three elements.
std::size_t ListMenuShared::FindLineMaterial(std::span<const std::string> materialNames,
                                             std::uint16_t materialValueFromTag) const {
    // A value the enumeration lacks is named "???", which no material is.
    return FindExactName(materialNames, GetTagNameByValue(materialValueFromTag))
        .value_or(FallbackLineMaterialIndex);
}

std::optional<std::size_t> ListMenuShared::FindLandMaterial(std::span<const std::string> landMaterialNames,
                                                            std::uint16_t materialValueFromTag) const {
    return FindExactName(landMaterialNames, GetTagNameByValue(materialValueFromTag) + "_Land");
}

std::size_t ListMenuShared::DefaultLineMaterialIndex(int materialIndex, const CatalogErrorSink& onError) {
    // The index is signed, so a negative one is refused here, before the cast could turn it into a
    // huge position.
    if (materialIndex == 0 || materialIndex == 1) {
        return static_cast<std::size_t>(materialIndex);
    }
    ReportCatalogError(onError, "GetMaterialLine_Default: material index = (" +
                                    std::to_string(materialIndex) + "), must be 0 or 1...");
    return 0;
}

std::string ListMenuShared::LandScoreMaterialName(std::int8_t score, const CatalogErrorSink& onError) {
    if (score == 0) {
        ReportCatalogError(onError, "Land score can't be zero, it been reset to 1");
        // Changes only the local copy; the caller's score stays 0.
        score = 1;
    }
    const std::string digits = std::to_string(static_cast<int>(score));
    // to_string writes a minus but no plus, so only positive scores need the sign added: 2 gives
    // "LS+2", -3 gives "LS-3".
    return score > 0 ? "LS+" + digits : "LS" + digits;
}

std::optional<std::size_t> ListMenuShared::FindLandScoreMaterial(
    std::span<const std::string> landScoreMaterialNames, std::int8_t score, const CatalogErrorSink& onError) {
    // Built once before the loop, so a score of 0 is reported once and then searched for as
    // "LS+1". The range LandScoreMin to LandScoreMax is not checked; a score outside it simply has
    // to find its name.
    const std::string wanted = LandScoreMaterialName(score, onError);
    for (std::size_t index = 0; index < landScoreMaterialNames.size(); ++index) {
        if (landScoreMaterialNames[index].empty()) {
            ReportCatalogError(onError, "Error on selecting landSocreMaterial!");
            // The skipped element still counts in index, so the result stays a position in the
            // caller's full list. Empty names after the match are not reached and not reported.
            continue;
        }
        if (landScoreMaterialNames[index] == wanted) {
            return index;
        }
    }
    ReportCatalogError(onError, "Error on selecting LandScoreMaterial: Non been selected, default returned");
    return std::nullopt;
}
