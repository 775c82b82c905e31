/*
 * Exercises the player record, the map that holds players by ID in the order they joined, and the
 * lookup that turns catalogue values into pictures. Map tests build players through one helper and
 * read the order back by iterating. The picture test swaps the process-wide provider for a local
 * one and must put the default back before it ends.
 */
#include "game/state/PlayerMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/net/wire/TagsHelperUshort.h"
#include "engine/base/Log.h"
#include "game/state/PlayerPictures.h"

namespace {

// Colour, XP and pictures are fixed, so players differ in ID and name alone.
Player Member(std::uint16_t id, std::string name) {
    return Player(id, std::move(name), 3, 120, {}, {});
}

// Relies on the map's own iteration order, which is the very thing under test.
std::vector<std::uint16_t> IdsInOrder(const PlayerMap& map) {
    std::vector<std::uint16_t> ids;
    for (const Player& player : map) ids.push_back(player.ID);
    return ids;
}

// Several neighbouring parameters are plain numbers that would swap without a compile error, so
// each gets a distinct value.
TEST(Player, ConstructorOrderAndDefaults) {
    const Player player(9, "Robot", 6, 350, engine::SpriteHandle{"Expert_PC", 0, {}},
                        engine::SpriteHandle{"PF000_Defualt", 0, {}});
    EXPECT_EQ(player.ID, 9);
    EXPECT_EQ(player.name, "Robot");
    EXPECT_EQ(player.colorInRoom, 6);
    EXPECT_EQ(player.totalXP, 350u);
    EXPECT_EQ(player.iconTagValueSelected.name, "Expert_PC");
    EXPECT_EQ(player.frameTagValueSelected.name, "PF000_Defualt");
    EXPECT_EQ(player.scoreInRoom, 0);
    EXPECT_EQ(player.gameEndScore, 0);
    EXPECT_EQ(player.gameEndCoins, 0);
    EXPECT_EQ(player.teamID, 0);
}

TEST(PlayerMap, KeepsTheOrderPlayersWereAddedIn) {
    PlayerMap map;
    map.Add(Member(30, "c"));
    map.Add(Member(10, "a"));
    map.Add(Member(20, "b"));
    EXPECT_EQ(IdsInOrder(map), (std::vector<std::uint16_t>{30, 10, 20}));

    EXPECT_TRUE(map.Remove(10));
    EXPECT_EQ(IdsInOrder(map), (std::vector<std::uint16_t>{30, 20}));
    // A player who leaves and returns goes to the end; the former place between 30 and 20 isn't
    // kept.
    map.Add(Member(10, "a again"));
    EXPECT_EQ(IdsInOrder(map), (std::vector<std::uint16_t>{30, 20, 10}));
}

TEST(PlayerMap, FindsAndChangesPlayersByID) {
    PlayerMap map;
    map.Add(Member(4, "Huda"));
    ASSERT_NE(map.Find(4), nullptr);
    // At gives a reference to the stored player, so the change shows up in a later Find.
    map.At(4).scoreInRoom = -7;
    EXPECT_EQ(map.Find(4)->scoreInRoom, -7);
    EXPECT_EQ(map.At(4).name, "Huda");
    EXPECT_TRUE(map.Contains(4));
    EXPECT_FALSE(map.Contains(5));
    // An unknown ID gives null from Find, whereas At throws for it.
    EXPECT_EQ(map.Find(5), nullptr);
}

TEST(PlayerMap, RefusesASecondPlayerWithTheSameIDAndAnUnknownID) {
    PlayerMap map;
    map.Add(Member(4, "Huda"));
    // The refused insertion must leave the map as it was: still one player, with the first name.
    EXPECT_THROW(map.Add(Member(4, "Other")), PlayerMapError);
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.At(4).name, "Huda");
    EXPECT_THROW(map.At(8), PlayerMapError);
    // Removing an unknown ID is an ordinary outcome reported by false, not an exception.
    EXPECT_FALSE(map.Remove(8));
    EXPECT_EQ(map.size(), 1u);
}

TEST(PlayerMap, ClearEmptiesIt) {
    PlayerMap map;
    map.Add(Member(1, "a"));
    map.Add(Member(2, "b"));
    map.Clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.begin(), map.end());
    // An ID used before Clear must be free again, which would fail if an internal index kept old
    // entries.
    map.Add(Member(1, "a"));
    EXPECT_EQ(map.size(), 1u);
}

// Icon ids start from 100 and frame ids from 200, so a result shows which method produced it: icon
// 3 gives 103, frame 1 gives 201.
class FixedPictures : public PlayerPictures {
public:
    engine::SpriteHandle IconPicture(std::uint16_t value) const override {
        return {"icon" + std::to_string(value), 100u + value, {}};
    }
    engine::SpriteHandle FramePicture(std::uint16_t value) const override {
        return {"frame" + std::to_string(value), 200u + value, {}};
    }
    engine::SpriteHandle RobotIconPicture(std::string_view robotName) const override {
        return {std::string(robotName), 300, {}};
    }
};

TEST(PlayerPictures, NamedAfterTheCatalogueMemberUntilAComponentIsInstalled) {
    // Created before the first lookup, so the check for no lines covers all three valid ones.
    engine::CapturingLogSink log;
    const PlayerPictures& named = PlayerPictures::Current();
    EXPECT_EQ(named.IconPicture(3).name, "PI003_Girl");
    EXPECT_EQ(named.FramePicture(2).name, "PF002_Purple");
    EXPECT_EQ(named.RobotIconPicture("Beginner_PC").name, "Beginner_PC");
    EXPECT_TRUE(log.Lines().empty());

    // A value the catalogue lacks falls back to the picture of value 0, with an error line.
    EXPECT_EQ(named.IconPicture(999).name, "PI000_MaleShadow");
    EXPECT_EQ(named.FramePicture(999).name, "PF000_Defualt");
    // The error line carries the catalogue's placeholder name, not the number 999 that was asked
    // for.
    const std::string unknown = TagsHelperUshort::UnknownName();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Icon sprite (" + unknown + ") not found !"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Frame sprite (" + unknown + ") not found !"));

    const FixedPictures fixed;
    PlayerPictures::Install(&fixed);
    EXPECT_TRUE(PlayerPictures::IsInstalled(&fixed));
    EXPECT_EQ(PlayerPictures::Current().IconPicture(3), (engine::SpriteHandle{"icon3", 103, {}}));
    EXPECT_EQ(PlayerPictures::Current().FramePicture(1).id, 201u);
    // The provider is installed by address and is a local object, so it has to be withdrawn before
    // the test returns. Passing null brings back the pictures named after the catalogue.
    PlayerPictures::Install(nullptr);
    EXPECT_FALSE(PlayerPictures::IsInstalled(&fixed));
    EXPECT_EQ(PlayerPictures::Current().IconPicture(3).name, "PI003_Girl");
}

}  // namespace
