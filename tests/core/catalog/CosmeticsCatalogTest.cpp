/*
 * Checks the cosmetic tables for colours, profile icons and profile frames: record fields, names
 * in two languages, free and paid lists, and the search for a matching asset name. A lookup goes
 * from a numeric value to a tag name, then to that name's position in a list the caller supplies.
 * When nothing matches, some lookups return a fallback index and others an empty optional.
 * Failures that are reported go through an error sink, which the tests collect and compare as
 * exact text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/catalog/ListMenuShared.h"
#include "core/catalog/ProfileFramesManager.h"
#include "core/catalog/ProfileIconsManager.h"

namespace {

using Values = std::vector<std::uint16_t>;

// Collects the error lines a lookup reports.
struct ErrorLines {
    std::vector<std::string> lines;
    // The returned callback holds a pointer to this object, so the object must outlive the
    // callback and stay at the same address while it is in use. Lines are appended across calls,
    // which is why tests clear them between steps.
    CatalogErrorSink Sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

// Keeps the value asked for apart from the value returned, because a lookup that falls back may
// answer with another item's tag.
struct ItemCase {
    std::uint16_t asked;
    std::uint16_t tagValue;
    std::string nameEng;
    std::string nameArb;
    std::uint16_t price;
};

TEST(ListMenuShared, ColourRecords) {
    const std::vector<ItemCase> cases = {
        {2, 2, "Green", "أخضر", 0},
        {5, 5, "Blue", "أزرق", 0},
        {6, 6, "Black", "أسود", 100},
        {9, 9, "Light Blue", "بحري", 300},
        {10, 10, "Neon Yellow", "نيون أصفر", 500},
        {12, 12, "Blue Marble", "أزرق رخامي", 1500},
        {16, 16, "Turquoise", "فيروزي", 2000},
        // Not colours: the asked value is kept, the price is out of reach.
        {0, 0, "Error Occur", "حدث خطأ", 55555},
        {1, 1, "Error Occur", "حدث خطأ", 55555},
        {17, 17, "Error Occur", "حدث خطأ", 55555},
        {65535, 65535, "Error Occur", "حدث خطأ", 55555},
    };
    // Unknown colours echo the number that was asked, so a caller can't detect the failure from
    // the tag; the price 55555 and the error name mark it. The icon and frame tables instead
    // answer with item 0.
    const ListMenuShared colours;
    for (const ItemCase& row : cases) {
        SCOPED_TRACE(row.asked);
        const MaterialData data = colours.GetMaterialData(row.asked);
        EXPECT_EQ(data.tagMaterialValue, row.tagValue);
        EXPECT_EQ(data.nameEng, row.nameEng);
        EXPECT_EQ(data.nameArb, row.nameArb);
        EXPECT_EQ(data.price, row.price);
        EXPECT_EQ(colours.GetMaterialPrice(row.asked), row.price);
    }
    // Language 0 selects the Arabic name and 1 the English one.
    EXPECT_EQ(colours.GetMaterialData(12).GetNameBasedOnLanguage(0), "أزرق رخامي");
    EXPECT_EQ(colours.GetMaterialData(12).GetNameBasedOnLanguage(1), "Blue Marble");
    // Order index and colour value are different numbers: the colours start at value 2, so index 0
    // is M002_Green, and the 15 tags run up to value 16.
    EXPECT_EQ(colours.GetTagNameByIndexOrder(0), "M002_Green");
    EXPECT_EQ(colours.GetTagsLength(), 15);
}

TEST(ListMenuShared, FreeAndPaidColours) {
    ListMenuShared colours;
    EXPECT_EQ(colours.colorsListFree, (Values{2, 3, 4, 5}));
    EXPECT_EQ(colours.colorsListPayed, (Values{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    // Emptying the public list must not affect the getter, which has to produce the four free
    // values again instead of handing back the emptied member.
    colours.colorsListFree.clear();
    EXPECT_EQ(colours.GetUpdatedColorsListFree(), (Values{2, 3, 4, 5}));
    EXPECT_EQ(colours.GetUpdatedColorsListPayed().size(), 11u);
}

TEST(ListMenuShared, LineAndLandMaterials) {
    const ListMenuShared colours;
    const std::vector<std::string> lines = {"Default0", "Default1", "M002_Green", "M009_LightBlue",
                                            "M014_Lava"};
    const std::vector<std::string> lands = {"M002_Green_Land", "M014_Lava_Land"};
    // The result is a position in the supplied list, not the colour value: colour 9 is
    // M009_LightBlue, which sits at position 3 behind the two default materials.
    EXPECT_EQ(colours.FindLineMaterial(lines, 9), 3u);
    EXPECT_EQ(colours.FindLineMaterial(lines, 14), 4u);
    // Two separate causes share one fallback: 16 is a real colour whose material is absent from
    // this list, while 40 has no colour record at all.
    EXPECT_EQ(colours.FindLineMaterial(lines, 16), ListMenuShared::FallbackLineMaterialIndex);  // no material
    EXPECT_EQ(colours.FindLineMaterial(lines, 40), ListMenuShared::FallbackLineMaterialIndex);  // no colour
    EXPECT_EQ(colours.FindLandMaterial(lands, 14), 1u);
    // Land materials have no fallback index, so the caller must handle the empty result.
    EXPECT_FALSE(colours.FindLandMaterial(lands, 9).has_value());
}

TEST(ListMenuShared, DefaultLineMaterials) {
    ErrorLines errors;
    EXPECT_EQ(ListMenuShared::DefaultLineMaterialIndex(1, errors.Sink()), 1u);
    EXPECT_TRUE(errors.lines.empty());
    // An index other than 0 or 1 is reported and replaced by 0, so the caller still gets a usable
    // position.
    EXPECT_EQ(ListMenuShared::DefaultLineMaterialIndex(4, errors.Sink()), 0u);
    EXPECT_EQ(errors.lines,
              std::vector<std::string>{"GetMaterialLine_Default: material index = (4), must be 0 or 1..."});
}

TEST(ListMenuShared, LandScoreMaterials) {
    ErrorLines errors;
    // The name carries an explicit sign for positive scores too, so 3 gives "LS+3" and -2 gives
    // "LS-2".
    EXPECT_EQ(ListMenuShared::LandScoreMaterialName(3, errors.Sink()), "LS+3");
    EXPECT_EQ(ListMenuShared::LandScoreMaterialName(-2, errors.Sink()), "LS-2");
    EXPECT_TRUE(errors.lines.empty());
    // Zero has no material of its own; it is treated as 1 and reported, but still yields a valid
    // name.
    EXPECT_EQ(ListMenuShared::LandScoreMaterialName(0, errors.Sink()), "LS+1");
    EXPECT_EQ(errors.lines, std::vector<std::string>{"Land score can't be zero, it been reset to 1"});

    const std::vector<std::string> materials = {"LS+1", "LS+2", "", "LS+3", "LS-1", "LS-2", "LS-3"};
    errors.lines.clear();
    // The blank entry at position 2 lies before the match at 5. It costs one error line but
    // doesn't stop the search.
    EXPECT_EQ(ListMenuShared::FindLandScoreMaterial(materials, -2, errors.Sink()), 5u);
    EXPECT_EQ(errors.lines, std::vector<std::string>{"Error on selecting landSocreMaterial!"});

    errors.lines.clear();
    // Score 1 matches at position 0, ahead of the blank entry, so nothing is reported.
    EXPECT_EQ(ListMenuShared::FindLandScoreMaterial(materials, 1, errors.Sink()), 0u);
    EXPECT_TRUE(errors.lines.empty());

    const std::vector<std::string> incomplete = {"LS+1"};
    // When no entry matches, the result is empty even though the message speaks of a default.
    EXPECT_FALSE(ListMenuShared::FindLandScoreMaterial(incomplete, 3, errors.Sink()).has_value());
    EXPECT_EQ(errors.lines.back(),
              "Error on selecting LandScoreMaterial: Non been selected, default returned");
}

TEST(ProfileIconsManager, IconRecordsAndLists) {
    const std::vector<ItemCase> cases = {
        {0, 0, "Shadow 1", "ظل 1", 0},
        {1, 1, "Shadow 2", "ظل 2", 0},
        {5, 5, "tamuki", "تاموكي", 750},
        {7, 7, "Wise Ghost", "الشبح الحكيم", 2500},
        {8, 8, "Astronaut", "رائد الفضاء", 1500},
        {10, 10, "Marvette", "مارفيت", 2500},
        {11, 0, "Shadow 1", "ظل 1", 0},
        {65535, 0, "Shadow 1", "ظل 1", 0},
    };
    // Values 11 and 65535 lie past the last icon, 10, and come back as icon 0 with its own tag and
    // price 0, so the fallback is an item that costs nothing.
    const ProfileIconsManager icons;
    for (const ItemCase& row : cases) {
        SCOPED_TRACE(row.asked);
        const ProfileIconFrameData data = icons.GetProfileIconData(row.asked);
        EXPECT_EQ(data.tagValue, row.tagValue);
        EXPECT_EQ(data.nameEng, row.nameEng);
        EXPECT_EQ(data.nameArb, row.nameArb);
        EXPECT_EQ(data.price, row.price);
    }
    EXPECT_EQ(icons.iconsListFree, (Values{0, 1}));
    EXPECT_EQ(icons.iconsListPayed, (Values{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(icons.GetTagNameByValue(9), "PI009_Quillo");
}

TEST(ProfileFramesManager, FrameRecordsAndLists) {
    const std::vector<ItemCase> cases = {
        {0, 0, "Normal", "العادي", 0},
        {1, 1, "Green", "أخضر", 500},
        {3, 3, "Yellow Black", "أصفر وأسود", 500},
        {4, 4, "Yellow Red", "أصفر وأحمر", 500},
        {9, 0, "Normal", "العادي", 0},
    };
    ProfileFramesManager frames;
    for (const ItemCase& row : cases) {
        SCOPED_TRACE(row.asked);
        const ProfileIconFrameData data = frames.GetProfileFrameData(row.asked);
        EXPECT_EQ(data.tagValue, row.tagValue);
        EXPECT_EQ(data.nameEng, row.nameEng);
        EXPECT_EQ(data.nameArb, row.nameArb);
        EXPECT_EQ(data.price, row.price);
    }
    // Free and paid lists together hold the values 0 to 4 once each, so a new frame has to be
    // placed in one of them.
    EXPECT_EQ(frames.framesListFree, (Values{0}));
    EXPECT_EQ(frames.framesListPayed, (Values{1, 2, 3, 4}));
    EXPECT_EQ(frames.GetUpdatedPayableList(), (Values{1, 2, 3, 4}));
    EXPECT_EQ(frames.GetProfileFrameData(2).GetNameBasedOnLanguage(0), "أرجواني");
}

TEST(ProfileIconsManager, PicturesByNameWithFallback) {
    const ProfileIconsManager icons;
    const ProfileFramesManager frames;
    const std::vector<std::string> iconPictures = {"PI000_MaleShadow", "PI002_Boy", "PI010_Marvette"};
    const std::vector<std::string> framePictures = {"PF000_Defualt", "PF003_YellowBlack"};
    const std::vector<std::string> robots = {"Beginner_PC", "Expert_PC"};
    ErrorLines errors;

    // The numeric overload first turns the value into its tag name: 10 becomes PI010_Marvette,
    // found at position 2. The text overload searches for the given name directly.
    EXPECT_EQ(icons.FindIconSprite(iconPictures, std::uint16_t{10}, errors.Sink()), 2u);
    EXPECT_EQ(ProfileIconsManager::FindIconSprite(iconPictures, "PI002_Boy", errors.Sink()), 1u);
    EXPECT_EQ(frames.FindFrameSprite(framePictures, std::uint16_t{3}, errors.Sink()), 1u);
    EXPECT_EQ(ProfileIconsManager::FindRobotIconSprite(robots, "Expert_PC", errors.Sink()), 1u);
    EXPECT_TRUE(errors.lines.empty());

    // From here each call fails, returns position 0 and adds one line. Icon 4 exists in the table
    // but has no picture in this list.
    EXPECT_EQ(icons.FindIconSprite(iconPictures, std::uint16_t{4}, errors.Sink()), 0u);
    EXPECT_EQ(ProfileIconsManager::FindIconSprite(iconPictures, "", errors.Sink()), 0u);
    // Names are compared with case, so the lower-case spelling doesn't match PI002_Boy.
    EXPECT_EQ(ProfileIconsManager::FindIconSprite(iconPictures, "pi002_boy", errors.Sink()), 0u);
    // Value 77 has no tag, so the message carries the helper's name for unknown values instead of
    // a frame name.
    EXPECT_EQ(frames.FindFrameSprite(framePictures, std::uint16_t{77}, errors.Sink()), 0u);
    EXPECT_EQ(ProfileIconsManager::FindRobotIconSprite(robots, "Intermediate_PC", errors.Sink()), 0u);
    // The whole list is compared, which fixes the wording, the order of the five failures and the
    // absence of extra lines.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{
                                "Icon sprite (PI004_Ghost) not found !",
                                "Icon sprite () not found !",
                                "Icon sprite (pi002_boy) not found !",
                                "Frame sprite (" + TagsHelperUshort::UnknownName() + ") not found !",
                                "Robot icon sprite (Intermediate_PC) not found !",
                            }));
}

}  // namespace
