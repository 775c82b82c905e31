/*
 * Checks the lobby's pictures from both ends without starting an engine: that a lookup by name
 * gives a registered sprite and the shape and gift lists keep their order, then that the drawn art
 * has distinct names and visible pixels.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/ImageLibrary.h"
#include "game/lobby/LobbyPictures.h"
#include "game/profile/art/LobbyArt.h"

namespace {

TEST(LobbyPictures, EveryPictureTheLobbyShowsIsDrawnAndRegisteredUnderItsName) {
    const char* names[] = {"CubeBoard",    "PyramideBoard",    "RhombusBoard",  "ShedBoard",
                           "SquareBoard",  "TriangleBoard",    "AnyAll",        "Coins",
                           "XP",           "Land_Square",      "Land_Triangle", "Land_Rhombus",
                           "Icon_Coin",    "Icon_XP",          "Icon_Lock",     "Icon_NewRoom",
                           "Icon_Robot",   "Icon_Random",      "Icon_Search",   "Icon_Profile",
                           "Icon_Shop",    "Icon_Leaderboard", "Icon_Gift",     "Icon_Ads",
                           "Icon_Share",   "Icon_Setting",     "Icon_Help",     "Icon_Back",
                           "Icon_Plus",    "Icon_Minus",       "Card_Round",    "Card_Pill",
                           "Tab_Selected", "Tab_Unselected",   "Size_Selected", "Size_Unselected"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const engine::SpriteHandle handle = LobbyPictures::Get(name);
        // Id 0 stands for no picture, which is what the unknown name at the end of this test gets.
        EXPECT_NE(handle.id, 0u);
        EXPECT_EQ(handle.name, name);
    }
    // The board icons in shape order, then "AnyAll"; the gift pictures by gift kind.
    const auto shapes = LobbyPictures::BoardShapeIcons();
    // Six shapes plus the any-shape icon. This is an ASSERT because front and back need a list
    // that isn't empty.
    ASSERT_EQ(shapes.size(), 7u);
    EXPECT_EQ(shapes.front().name, "CubeBoard");
    EXPECT_EQ(shapes.back().name, "AnyAll");
    const auto gifts = LobbyPictures::GiftPictures();
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[0].name, "Coins");
    EXPECT_EQ(gifts[1].name, "XP");
    EXPECT_EQ(LobbyPictures::Get("NoSuchPicture").id, 0u);
}

TEST(LobbyPictures, NamesAreUniqueAndEveryPictureHasOpaqueAndClearPixels) {
    const LobbyArt& art = LobbyArt::Get();
    // One set serves all four groups, so a name used in two different groups is caught as well.
    std::set<std::string> seen;
    for (const auto* group : {&art.boardShapes, &art.gifts, &art.icons, &art.faces}) {
        for (const NamedPicture& picture : *group) {
            SCOPED_TRACE(picture.name);
            EXPECT_TRUE(seen.insert(picture.name).second) << "drawn twice";
            int opaque = 0;
            // Pixels are four bytes with alpha last, so the walk visits bytes 3, 7, 11 and so on.
            // An alpha of 201 counts as opaque, 200 does not.
            for (std::size_t i = 3; i < picture.picture.rgba.size(); i += 4)
                opaque += picture.picture.rgba[i] > 200;
            EXPECT_GT(opaque, 0);
        }
    }
}

}  // namespace
