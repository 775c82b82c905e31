/*
 * Checks the small display components of the match screens one at a time, each on objects built in
 * code. A test creates a root object, adds the component, connects its text and image fields by
 * hand, calls a setter and reads back what is shown. The coin, level and experience bars take
 * their numbers from the shared User state, so that state must be set before the setter runs. The
 * game-end row is tested last because it passes its values on to a badge and a name plate, which
 * the fixture's helpers build.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/match/CtrlPlayerGameEnd.h"
#include "game/match/FillBarCtrl.h"
#include "game/match/LandsShapesCtrl.h"
#include "game/match/PlayerNameParCtrl.h"
#include "game/match/ProfileIconFrameLvCtrl.h"
#include "tests/game/match/CardsFixture.h"

namespace {

class PlayerCardPieces : public CardsFixture {
protected:
    // The badge reaches its parts through pointers, so all three must be connected before the
    // badge is used. The parts are children of the badge object, which owns them; the returned
    // reference is valid only as long as that object lives.
    ProfileIconFrameLvCtrl& AddBadge(engine::SceneObject& parent) {
        engine::SceneObject& object = parent.CreateChild("Badge");
        auto& badge = object.AddComponent<ProfileIconFrameLvCtrl>();
        badge.lv_txt = &AddText(object, "Lv");
        badge.icon_img = &object.CreateChild("Icon").AddComponent<engine::Image>();
        badge.frame_img = &object.CreateChild("Frame").AddComponent<engine::Image>();
        return badge;
    }
    PlayerNameParCtrl& AddNamePlate(engine::SceneObject& parent) {
        engine::SceneObject& object = parent.CreateChild("NamePlate");
        auto& plate = object.AddComponent<PlayerNameParCtrl>();
        plate.playerName_txt = &AddText(object, "Name");
        return plate;
    }
};

TEST_F(PlayerCardPieces, FillBarsShowTheUsersCoinsLevelAndExperience) {
    engine::SceneObject& root = Root();
    auto& bar = root.AddComponent<FillBarCtrl>();
    bar.txt = &AddText(root, "Txt");
    bar.fillBarImage = &root.CreateChild("Fill").AddComponent<engine::Image>();

    struct Row {
        const char* name;
        std::uint32_t coins;
        std::uint32_t totalXP;
        // A pointer to a member function lets one table drive all three setters, each checked for
        // both its text and its fill.
        void (FillBarCtrl::*operation)();
        std::string text;
        float fill;
    };
    // Level 7 starts at 255 points and needs 60; 30 into it is half way.
    const Row rows[] = {
        {"coins beyond the full bar", 30000, 0, &FillBarCtrl::SetUserCoinBar, "30000", 1.0f},
        {"half the coin bar", 12500, 0, &FillBarCtrl::SetUserCoinBar, "12500", 0.5f},
        {"no coins", 0, 0, &FillBarCtrl::SetUserCoinBar, "0", 0.0f},
        {"level 7 of 35", 0, 255, &FillBarCtrl::SetUserLevelBar, "7/35", 0.2f},
        {"experience half way through level 7", 0, 285, &FillBarCtrl::SetUserXPBar, "30/60", 0.5f},
        {"experience at the start", 0, 0, &FillBarCtrl::SetUserXPBar, "0/30", 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both values are written for every row, including the one the row does not use, so
        // nothing carries over from the row before.
        User::coins = row.coins;
        User::xp_lv.UpdateCurrentLevelXP(row.totalXP);
        (bar.*row.operation)();
        EXPECT_EQ(TextOf(*bar.txt), row.text);
        EXPECT_FLOAT_EQ(bar.fillBarImage->FillAmount(), row.fill);
    }

    // Moving the fill to a quarter first means the full bar checked below can only come from
    // SetXPBar_Leaderboard, which shows the total as it is, without a maximum.
    bar.Fill_FillBarImage(0.25f);
    bar.SetXPBar_Leaderboard(4321);
    EXPECT_EQ(TextOf(*bar.txt), "4321");
    EXPECT_FLOAT_EQ(bar.fillBarImage->FillAmount(), 1.0f);
}

// fillBarImage is left unset on purpose: a bar without an image is allowed, so both calls must
// skip the fill and still keep the text.
TEST_F(PlayerCardPieces, FillBarWithoutImageSetsTheTextOnly) {
    engine::SceneObject& root = Root();
    auto& bar = root.AddComponent<FillBarCtrl>();
    bar.txt = &AddText(root, "Txt");
    User::coins = 900;
    bar.SetUserCoinBar();
    bar.Fill_FillBarImage(0.5f);
    EXPECT_EQ(TextOf(*bar.txt), "900");
}

TEST_F(PlayerCardPieces, LandShapesFollowTheBoardShape) {
    engine::SceneObject& root = Root();
    auto& shapes = root.AddComponent<LandsShapesCtrl>();
    engine::SceneObject& square = root.CreateChild("Square");
    engine::SceneObject& triangle = root.CreateChild("Triangle");
    engine::SceneObject& rhombus = root.CreateChild("Rhombus");
    // This child has a matching name but sits one level deeper, and "Squares" below only begins
    // like a match. Both must stay active in every row, which limits the switch to direct children
    // with the exact name.
    engine::SceneObject& nested = square.CreateChild("Triangle");
    engine::SceneObject& other = root.CreateChild("Squares");

    struct Row {
        std::uint16_t shape;
        bool square, triangle, rhombus;
    };
    // Shapes 0 to 2 show one kind of land and shape 3 shows squares and triangles together. Shapes
    // 4 and 5 repeat the results of 0 and 1, and the values tried above 5 hide all three.
    const Row rows[] = {
        {0, true, false, false},  {1, false, true, false},      {2, false, false, true},
        {3, true, true, false},   {4, true, false, false},      {5, false, true, false},
        {6, false, false, false}, {65535, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("shape " + std::to_string(row.shape));
        shapes.SetLandsShape(row.shape);
        EXPECT_EQ(square.ActiveSelf(), row.square);
        EXPECT_EQ(triangle.ActiveSelf(), row.triangle);
        EXPECT_EQ(rhombus.ActiveSelf(), row.rhombus);
        EXPECT_TRUE(nested.ActiveSelf());
        EXPECT_TRUE(other.ActiveSelf());
    }
}

TEST_F(PlayerCardPieces, RobotNamesShowInTheLanguageOfTheMomentTheyAreSet) {
    engine::SceneObject& root = Root();
    PlayerNameParCtrl& plate = AddNamePlate(root);
    struct Row {
        std::uint8_t language;
        const char* name;
        const char* shown;
    };
    // Only the three exact robot names are replaced, all by the same display name, and that name
    // depends on the language. "Expert_PC2" is shown unchanged, so a match on the beginning of the
    // name would be wrong.
    const Row rows[] = {
        {1, "Beginner_PC", "Ruver"}, {1, "Intermediate_PC", "Ruver"}, {1, "Expert_PC", "Ruver"},
        {0, "Expert_PC", "vaziv"},   {0, "Beginner_PC", "vaziv"},     {1, "Nadia", "Nadia"},
        {0, "ليلى", "ليلى"},         {1, "Expert_PC2", "Expert_PC2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetLanguage(row.language);
        plate.UpdatePlayerName(row.name);
        EXPECT_EQ(TextOf(*plate.playerName_txt), row.shown);
    }
    // The language is changed after the name is set, and the old text must stay: the name is
    // looked up once, inside UpdatePlayerName. To show it in a new language, the name has to be
    // set again.
    SetLanguage(1);
    plate.UpdatePlayerName("Beginner_PC");
    SetLanguage(0);
    EXPECT_EQ(TextOf(*plate.playerName_txt), "Ruver");
}

TEST_F(PlayerCardPieces, AnEmptyNameIsReportedAndChangesNothing) {
    engine::SceneObject& root = Root();
    PlayerNameParCtrl& plate = AddNamePlate(root);
    plate.UpdatePlayerName("Omar");
    // An empty name is logged and dropped, so the plate keeps "Omar" and does not go blank.
    plate.UpdatePlayerName("");
    EXPECT_EQ(TextOf(*plate.playerName_txt), "Omar");
    EXPECT_TRUE(Log().Contains("UpdatePlayerName: Name received is null or empty..."));
}

TEST_F(PlayerCardPieces, GameEndRowShowsRankLandsAndGains) {
    engine::SceneObject& root = Root();
    auto& row = root.AddComponent<CtrlPlayerGameEnd>();
    row.iconFarmeLvCtrl = &AddBadge(root);
    row.playerNameParCtrl = &AddNamePlate(root);
    row.txtRank = &AddText(root, "Rank");
    row.txtLandsGain = &AddText(root, "Lands");
    row.txtCoinsGain = &AddText(root, "Coins");
    row.txtXPGain = &AddText(root, "XP");
    const engine::SpriteHandle icon{"I003_Owl", 3, {}};
    const engine::SpriteHandle frame{"F002_Gold", 4, {}};

    // Mind the order of the last four numbers: rank 2, lands -3, experience 40, coins 15.
    // Experience comes before coins, and swapping them would still compile. Both gains are shown
    // with a plus sign, while the land score is shown with only its own minus.
    row.InitilizeGameEnd("Salma", 12, icon, frame, 2, -3, 40, 15);

    EXPECT_EQ(TextOf(*row.iconFarmeLvCtrl->lv_txt), "12");
    EXPECT_EQ(row.iconFarmeLvCtrl->icon_img->sprite, icon);
    EXPECT_EQ(row.iconFarmeLvCtrl->frame_img->sprite, frame);
    EXPECT_EQ(TextOf(*row.playerNameParCtrl->playerName_txt), "Salma");
    EXPECT_EQ(TextOf(*row.txtRank), "2");
    EXPECT_EQ(TextOf(*row.txtLandsGain), "-3");
    EXPECT_EQ(TextOf(*row.txtCoinsGain), "+15");
    EXPECT_EQ(TextOf(*row.txtXPGain), "+40");
}

}  // namespace
