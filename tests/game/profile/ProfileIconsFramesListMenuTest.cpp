/*
 * Checks that icons, frames and robots can be looked up by name or by value, and that an unknown
 * one gives the first element and logs an error. While the component lives it also serves player
 * records through PlayerPictures, and its destruction must end that. The random pickers are tried
 * without a random source, where they give the first element, and with one, where they must reach
 * every element.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/ImageLibrary.h"
#include "engine/services/Random.h"
#include "game/profile/ProfileIconsFramesListMenu.h"
#include "game/state/PlayerPictures.h"
#include "tests/game/profile/ProfileFixture.h"

namespace {

class PicturesTest : public ProfileFixture {
protected:
    ProfileIconsFramesListMenu& menu = Holder().AddComponent<ProfileIconsFramesListMenu>();
};

// A sprite with the right name could still be an empty handle, so the handle must also be filled
// and equal to the one the shared image library holds under that name.
void ExpectRegistered(const engine::SpriteHandle& sprite, const std::string& name) {
    EXPECT_EQ(sprite.name, name);
    EXPECT_FALSE(sprite.IsEmpty()) << name;
    EXPECT_EQ(engine::ImageLibrary::Shared().Sprite(name), sprite);
}

}  // namespace

TEST_F(PicturesTest, EveryIconFrameAndRobotByNameAndByValue) {
    // Both overloads must lead to the same picture, so each member is looked up by value and by
    // name.
    for (const TagsHelperUshort::Member& icon : menu.iconsManager.Members()) {
        ExpectRegistered(menu.GetIconSprite(icon.value), icon.name);
        ExpectRegistered(menu.GetIconSprite(icon.name), icon.name);
    }
    for (const TagsHelperUshort::Member& frame : menu.framesManager.Members()) {
        ExpectRegistered(menu.GetFrameSprite(frame.value), frame.name);
        ExpectRegistered(menu.GetFrameSprite(frame.name), frame.name);
    }
    for (const char* robot : {"Beginner_PC", "Intermediate_PC", "Expert_PC"}) {
        ExpectRegistered(menu.GetRobotIconSprite(robot), robot);
    }
    // Since a fallback also returns a valid sprite, the clean log confirms that none of these
    // lookups took one.
    EXPECT_FALSE(Log().Contains("not found"));
}

TEST_F(PicturesTest, UnknownNamesAndValuesGiveElementZeroWithTheirErrorLine) {
    struct Case {
        engine::SpriteHandle sprite;
        const char* fallback;
        const char* line;
    };
    const Case cases[] = {
        {menu.GetIconSprite(std::uint16_t{11}), "PI000_MaleShadow", "Icon sprite (\?\?\?) not found !"},
        {menu.GetIconSprite(""), "PI000_MaleShadow", "Icon sprite () not found !"},
        {menu.GetIconSprite("pi004_ghost"), "PI000_MaleShadow", "Icon sprite (pi004_ghost) not found !"},
        {menu.GetFrameSprite(std::uint16_t{9}), "PF000_Defualt", "Frame sprite (\?\?\?) not found !"},
        {menu.GetFrameSprite("PF005_Gold"), "PF000_Defualt", "Frame sprite (PF005_Gold) not found !"},
        {menu.GetRobotIconSprite("Master_PC"), "Beginner_PC", "Robot icon sprite (Master_PC) not found !"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.sprite.name, c.fallback) << c.line;
        EXPECT_TRUE(
            Log().Contains(engine::LogLevel::Error, std::string("ProfileIconsFramesListMenu: ") + c.line))
            << c.line;
    }
}

TEST_F(PicturesTest, PlayerRecordsGetRealPicturesWhileTheComponentLives) {
    // Kept as a base pointer so that the component can still be asked about after it is destroyed.
    const PlayerPictures* installed = &menu;
    ASSERT_TRUE(PlayerPictures::IsInstalled(installed));
    const PlayerPictures& pictures = PlayerPictures::Current();
    ExpectRegistered(pictures.IconPicture(4), "PI004_Ghost");
    ExpectRegistered(pictures.FramePicture(3), "PF003_YellowBlack");
    ExpectRegistered(pictures.RobotIconPicture("Expert_PC"), "Expert_PC");
    // Player records get the same fallback as direct lookups: an unknown value gives the first
    // icon.
    EXPECT_EQ(pictures.IconPicture(200).name, "PI000_MaleShadow");

    engine::Destroy(menu.Object());
    harness.Step();
    EXPECT_FALSE(PlayerPictures::IsInstalled(installed));
    // Current() is called again here because the reference above was to the component that no
    // longer exists.
    EXPECT_TRUE(PlayerPictures::Current().IconPicture(4).IsEmpty()) << "named handles again";
}

TEST_F(PicturesTest, CatalogueDataFreeListsAndNames) {
    EXPECT_EQ(menu.GetIconsUpdatedFreeList(), (std::vector<std::uint16_t>{0, 1}));
    EXPECT_EQ(menu.GetFramesUpdatedFreeList(), (std::vector<std::uint16_t>{0}));
    // Data lookups have a fallback too: an unknown icon value gives the record named "Shadow 1",
    // and an unknown frame value the record with tag 0.
    EXPECT_EQ(menu.GetIconData(11).nameEng, "Shadow 1");
    EXPECT_EQ(menu.GetFrameData(9).tagValue, 0);
    const ProfileIconFrameData quillo = menu.GetIconData(9);
    EXPECT_EQ(menu.GetNameBasedOnLanguage(quillo), "Quillo");
    LanguagesManager::Instance().LanguageCurrentTag = 0;
    EXPECT_EQ(menu.GetNameBasedOnLanguage(quillo), "كويلو");
}

// The fixture calls QuietOptions() without an argument, which leaves the random service null.
TEST_F(PicturesTest, WithoutARandomSourceTheRandomPicturesAreTheFirst) {
    EXPECT_EQ(menu.TH_GetRandomIconSprite().name, "PI000_MaleShadow");
    EXPECT_EQ(menu.TH_GetRandomFrameSprite().name, "PF000_Defualt");
}

// Uses no fixture, because the harness must be given a random source when it is built. The
// language manager is therefore reset by hand.
TEST(ProfilePictures, RandomPicturesCoverEveryElement) {
    LanguagesManager::ResetInstanceForTests();
    // Declared before the harness so that it is destroyed after it; the harness options hold only
    // a pointer to it.
    engine::Random random(7);
    engine::HeadlessHarness harness{QuietOptions(&random)};
    auto& menu =
        harness.GetEngine().ActiveScene().CreateObject("Holder").AddComponent<ProfileIconsFramesListMenu>();
    std::set<std::string> icons;
    std::set<std::string> frames;
    for (int i = 0; i < 300; ++i) {
        icons.insert(menu.TH_GetRandomIconSprite().name);
        frames.insert(menu.TH_GetRandomFrameSprite().name);
    }
    // Distinct names are counted, so this holds only if every element was drawn and no two share a
    // name. Repeated draws of the same picture add nothing to the set.
    EXPECT_EQ(icons.size(), menu.profileIconList.size());
    EXPECT_EQ(frames.size(), menu.framesList.size());
}
