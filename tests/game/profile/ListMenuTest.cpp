/*
 * Checks how ListMenu turns a colour value, a default line index or a land score into a material,
 * and what it answers when there is none. Its three lists are filled by the time a test body runs,
 * and the materials in them are also registered by name in the shared libraries. Several tests
 * remove or insert elements to force the fallbacks, which end at an empty material when even the
 * default is gone. The log keeps all lines of a test, so checks that something was not logged come
 * before the calls that log it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ImageLibrary.h"
#include "engine/render/MaterialLibrary.h"
#include "game/profile/ListMenu.h"
#include "tests/game/profile/ProfileFixture.h"

namespace {

class ListMenuTest : public ProfileFixture {
protected:
    // The base class is built first, so the harness that Holder() needs already exists when this
    // member is initialised.
    ListMenu& menu = Holder().AddComponent<ListMenu>();
};

// Makes a gap in a list so that a fallback is taken. A name that is not there leaves the list as
// it is.
void RemoveNamed(std::vector<engine::Material>& list, const std::string& name) {
    std::erase_if(list, [&](const engine::Material& material) { return material.name == name; });
}

}  // namespace

TEST_F(ListMenuTest, HoldsTheDefaultLinesThenOneMaterialPerColourRegisteredByName) {
    // Two default lines and fifteen colours. Colours start at value 2, so in this list a colour's
    // value is also its index; the land list has no defaults and is two elements behind.
    ASSERT_EQ(menu.Materials_Length(), 17u);
    EXPECT_EQ(menu.materials[0].name, "M000_LineFree");
    EXPECT_EQ(menu.materials[1].name, "M001_LineHighlighted");
    EXPECT_EQ(menu.materials[2].name, "M002_Green");
    EXPECT_EQ(menu.materials_Land.size(), 15u);
    EXPECT_EQ(menu.materialsLandScore.size(), 6u);
    for (const auto* list : {&menu.materials, &menu.materials_Land, &menu.materialsLandScore}) {
        for (const engine::Material& material : *list) {
            SCOPED_TRACE(material.name);
            const auto registered = engine::MaterialLibrary::Shared().Find(material.name);
            ASSERT_TRUE(registered.has_value());
            EXPECT_EQ(registered->texture, material.texture);
            // Plain materials have no texture. For the others the image is registered under the
            // material's own name and must be the same handle.
            if (!material.texture.IsEmpty()) {
                EXPECT_EQ(engine::ImageLibrary::Shared().Texture(material.name), material.texture);
            }
        }
    }
}

TEST_F(ListMenuTest, LineAndLandMaterialsOfEveryColour) {
    for (const TagsHelperUshort::Member& colour : menu.listMenuShared.Members()) {
        SCOPED_TRACE(colour.name);
        EXPECT_EQ(menu.GetMaterialLine(colour.value).name, colour.name);
        EXPECT_EQ(menu.GetMaterialLand(colour.value).name, colour.name + "_Land");
    }
    // Value 14 is a patterned colour and 2 a plain one, so both kinds of land material are
    // covered.
    EXPECT_FALSE(menu.GetMaterialLand(14).texture.IsEmpty());
    EXPECT_TRUE(menu.GetMaterialLand(2).texture.IsEmpty());
}

TEST_F(ListMenuTest, ColoursWithoutAMaterialFallBack) {
    // 0 and 1 are valid positions in the list but hold the default lines, so as colours they count
    // as unknown. 17 is the first value past the last colour, and 65535 the largest the type can
    // hold.
    for (std::uint16_t unknown : {0, 1, 17, 65535}) {
        EXPECT_EQ(menu.GetMaterialLine(unknown).name, "M002_Green") << unknown;
        EXPECT_EQ(menu.GetMaterialLand(unknown).name, "M002_Green") << unknown;
    }
    // The land lookup falls back in two steps: first to the line material of the same colour,
    // then, when that is gone too, to green. Removing one at a time shows each step.
    RemoveNamed(menu.materials_Land, "M009_LightBlue_Land");
    EXPECT_EQ(menu.GetMaterialLand(9).name, "M009_LightBlue");
    RemoveNamed(menu.materials, "M009_LightBlue");
    EXPECT_EQ(menu.GetMaterialLand(9).name, "M002_Green");
}

TEST_F(ListMenuTest, DefaultLineMaterialsAreElementsZeroAndOne) {
    EXPECT_EQ(menu.GetMaterialLine_Default(0).name, "M000_LineFree");
    EXPECT_EQ(menu.GetMaterialLine_Default(1).name, "M001_LineHighlighted");
    EXPECT_FALSE(Log().Contains("must be 0 or 1"));
    for (int wrong : {2, -1}) {
        EXPECT_EQ(menu.GetMaterialLine_Default(wrong).name, "M000_LineFree");
        // The message contains the index, so the line from the first wrong value can't satisfy the
        // check for the second.
        EXPECT_TRUE(
            Log().Contains(engine::LogLevel::Error, "ListMenu: GetMaterialLine_Default: material index = (" +
                                                        std::to_string(wrong) + "), must be 0 or 1..."));
    }
}

TEST_F(ListMenuTest, LandScoreMaterials) {
    const std::pair<int, const char*> cases[] = {{1, "LS+1"},  {2, "LS+2"},  {3, "LS+3"},
                                                 {-1, "LS-1"}, {-2, "LS-2"}, {-3, "LS-3"}};
    for (const auto& [score, name] : cases) {
        EXPECT_EQ(menu.LandScoreMaterial(static_cast<std::int8_t>(score)).name, name);
    }
    // Has to stand before the calls below, which do log errors.
    EXPECT_FALSE(Log().Contains("ListMenu:"));

    // A score of zero is treated as 1 after the error, so the result is a real score material and
    // not the default.
    EXPECT_EQ(menu.LandScoreMaterial(0).name, "LS+1");
    EXPECT_TRUE(
        Log().Contains(engine::LogLevel::Error, "ListMenu: Land score can't be zero, it been reset to 1"));

    // No element is named for 4, so the search ends without a match and the first element of the
    // line materials is returned.
    EXPECT_EQ(menu.LandScoreMaterial(4).name, "M000_LineFree");
    EXPECT_TRUE(Log().Contains(
        engine::LogLevel::Error,
        "ListMenu: Error on selecting LandScoreMaterial: Non been selected, default returned"));
}

TEST_F(ListMenuTest, AnEmptyLandScoreElementIsReportedAndSkipped) {
    // The empty element goes to the front so that the search must pass it before it reaches
    // "LS-2". The count of one shows it was reported once and did not end the search.
    menu.materialsLandScore.insert(menu.materialsLandScore.begin(), engine::Material{});
    EXPECT_EQ(menu.LandScoreMaterial(-2).name, "LS-2");
    EXPECT_EQ(Log().Count("ListMenu: Error on selecting landSocreMaterial!"), 1u);
}

TEST_F(ListMenuTest, ListsEmptiedBySceneGiveAnEmptyMaterialInsteadOfFailing) {
    menu.materials.clear();
    menu.materials_Land.clear();
    EXPECT_EQ(menu.GetMaterialLine(5).name, "");
    EXPECT_EQ(menu.GetMaterialLine_Default(1).name, "");
    // The score list is still full, but 9 is not in it, and the default it would fall back to was
    // just cleared.
    EXPECT_EQ(menu.LandScoreMaterial(9).name, "");
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "ListMenu: materials has no element"));
}

TEST_F(ListMenuTest, CatalogueDataPricesFreeColoursAndNames) {
    EXPECT_EQ(menu.GetColorsListFree(), (std::vector<std::uint16_t>{2, 3, 4, 5}));
    EXPECT_EQ(menu.GetMaterialPrice(14), 2000);
    // An unknown colour still gives a record: it carries the value that was asked for, with an
    // error name and a price of 55555.
    const MaterialData unknown = menu.GetMaterialData(17);
    EXPECT_EQ(unknown.tagMaterialValue, 17);
    EXPECT_EQ(unknown.nameEng, "Error Occur");
    EXPECT_EQ(unknown.price, 55555);

    const MaterialData marble = menu.GetMaterialData(12);
    EXPECT_EQ(menu.GetNameBasedOnLanguage(marble), "Blue Marble");
    // The language is looked up at the time of the call, so the same record now gives its other
    // name. The fixture resets the language manager afterwards.
    LanguagesManager::Instance().LanguageCurrentTag = 0;
    EXPECT_EQ(menu.GetNameBasedOnLanguage(marble), "أزرق رخامي");
}
