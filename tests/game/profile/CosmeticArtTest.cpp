/*
 * Checks the cosmetics that CosmeticArt::Get() keeps, by name, by shape and by pixels. The names
 * are compared in catalogue order, and a later test relies on that order when it pairs each line
 * material with the land material at the same index. Pictures are sampled at a few telling points,
 * while sameness and difference are judged through PictureHash, which covers the size and every
 * byte. The Draw functions are called only to repeat the drawing and compare it with the kept set.
 * Nothing here changes the shared art, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/catalog/ListMenuShared.h"
#include "core/catalog/ProfileFramesManager.h"
#include "core/catalog/ProfileIconsManager.h"
#include "game/profile/art/CosmeticArt.h"
#include "tests/game/profile/PictureHash.h"

namespace {

// Keeps the order of Members(), so comparing the result with NamesOf checks order and count as
// well as spelling. The suffix goes on each name: "M002_Green" with "_Land" becomes
// "M002_Green_Land".
std::vector<std::string> MemberNames(const TagsHelperUshort& catalogue, const std::string& suffix = "") {
    std::vector<std::string> names;
    for (const TagsHelperUshort::Member& member : catalogue.Members()) {
        names.push_back(member.name + suffix);
    }
    return names;
}

// A template because both NamedPicture and MaterialArt lists are passed in; the item type needs
// nothing but a name.
template <typename T>
std::vector<std::string> NamesOf(const std::vector<T>& items) {
    std::vector<std::string> names;
    for (const T& item : items) {
        names.push_back(item.name);
    }
    return names;
}

int Alpha(const engine::Picture& picture, int x, int y) {
    return picture.Pixel(x, y)[3];
}

// How much a picture changes from one column to the next, on average.
double ColumnStep(const engine::Picture& picture, int from, int to) {
    // The sum runs over red, green and blue but is divided by the height alone, so the result is
    // the three channel differences added together for an average row. If each channel differs by
    // 2 on every row, the step is 6, not 2. Alpha is left out.
    double sum = 0.0;
    for (int y = 0; y < picture.height; ++y) {
        for (int channel = 0; channel < 3; ++channel) {
            sum += std::abs(picture.Pixel(from, y)[channel] - picture.Pixel(to, y)[channel]);
        }
    }
    return sum / picture.height;
}

}  // namespace

TEST(CosmeticArt, EveryCatalogueMemberHasItsPictureOrMaterialUnderItsExactName) {
    const CosmeticArt& art = CosmeticArt::Get();
    EXPECT_EQ(NamesOf(art.icons), MemberNames(ProfileIconsManager()));
    EXPECT_EQ(NamesOf(art.frames), MemberNames(ProfileFramesManager()));
    // Robots, default lines and land scores are compared with written-out names, since no
    // catalogue is asked for them here.
    EXPECT_EQ(NamesOf(art.robots), (std::vector<std::string>{"Beginner_PC", "Intermediate_PC", "Expert_PC"}));
    EXPECT_EQ(NamesOf(art.defaultLines), (std::vector<std::string>{"M000_LineFree", "M001_LineHighlighted"}));
    EXPECT_EQ(NamesOf(art.lines), MemberNames(ListMenuShared()));
    // Lands have no catalogue of their own: they follow the line colours one for one, with the
    // suffix added.
    EXPECT_EQ(NamesOf(art.lands), MemberNames(ListMenuShared(), "_Land"));
    EXPECT_EQ(NamesOf(art.landScores),
              (std::vector<std::string>{"LS+1", "LS+2", "LS+3", "LS-1", "LS-2", "LS-3"}));
}

TEST(CosmeticArt, PicturesAreRoundBadgesAndFramesAreOpenInTheMiddle) {
    const CosmeticArt& art = CosmeticArt::Get();
    const int size = CosmeticArt::kPictureSize;
    const int middle = size / 2;
    // The three lists have the same type, so pointers to them fit in one loop without copying any
    // pictures.
    for (const auto* group : {&art.icons, &art.robots, &art.frames}) {
        for (const NamedPicture& picture : *group) {
            SCOPED_TRACE(picture.name);
            // This has to stop the test, because the checks below read pixels from the picture.
            ASSERT_TRUE(picture.picture.IsValid());
            EXPECT_EQ(picture.picture.width, size);
            EXPECT_EQ(picture.picture.height, size);
            EXPECT_EQ(Alpha(picture.picture, 0, 0), 0) << "corners stay transparent";
            EXPECT_EQ(Alpha(picture.picture, size - 1, size - 1), 0);
            // The top of the rim: covered by badges and frames alike.
            EXPECT_EQ(Alpha(picture.picture, middle, size / 20), 255);
        }
    }
    // Only icons must be solid in the centre; for robots the rim and corners are all that is
    // checked.
    for (const NamedPicture& icon : art.icons) {
        EXPECT_EQ(Alpha(icon.picture, middle, middle), 255) << icon.name;
    }
    for (const NamedPicture& frame : art.frames) {
        EXPECT_EQ(Alpha(frame.picture, middle, middle), 0) << frame.name << " leaves the icon visible";
        // A second point halfway between the top edge and the centre shows that the opening is
        // wide and not just a hole in the middle.
        EXPECT_EQ(Alpha(frame.picture, middle, size / 4), 0) << frame.name;
    }
}

TEST(CosmeticArt, EveryPictureAndTextureIsItsOwn) {
    const CosmeticArt& art = CosmeticArt::Get();
    // A set drops repeated hashes, so its size equals the number of drawings only when no two of
    // them match. One icon drawn the same as another would leave it one short of drawn.
    std::set<std::uint64_t> hashes;
    std::size_t drawn = 0;
    for (const auto* group : {&art.icons, &art.robots, &art.frames}) {
        for (const NamedPicture& picture : *group) {
            hashes.insert(PictureHash(picture.picture));
            ++drawn;
        }
    }
    for (const auto* group : {&art.lines, &art.lands, &art.landScores}) {
        for (const MaterialArt& material : *group) {
            // Plain colours have no pixels to hash and are not counted either, which keeps both
            // sides of the final comparison in step.
            if (material.texture) {
                hashes.insert(PictureHash(*material.texture));
                ++drawn;
            }
        }
    }
    EXPECT_EQ(hashes.size(), drawn);
}

TEST(CosmeticArt, DrawingAgainGivesTheSamePixels) {
    const CosmeticArt& art = CosmeticArt::Get();
    // ASSERT inside a lambda leaves only the lambda, so a group with the wrong size is reported
    // and the next groups are still compared. The size check also guards the index into the second
    // list.
    const auto samePictures = [](const std::vector<NamedPicture>& kept,
                                 const std::vector<NamedPicture>& again) {
        ASSERT_EQ(kept.size(), again.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(PictureHash(kept[i].picture), PictureHash(again[i].picture)) << kept[i].name;
        }
    };
    samePictures(art.icons, DrawProfileIcons());
    samePictures(art.frames, DrawProfileFrames());
    samePictures(art.robots, DrawRobotIcons());
    const auto sameMaterials = [](const std::vector<MaterialArt>& kept,
                                  const std::vector<MaterialArt>& again) {
        ASSERT_EQ(kept.size(), again.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].color, again[i].color) << kept[i].name;
            // Both sides must agree on having a texture before either is dereferenced; testing
            // only the kept one below is then enough.
            ASSERT_EQ(kept[i].texture.has_value(), again[i].texture.has_value()) << kept[i].name;
            if (kept[i].texture) {
                EXPECT_EQ(PictureHash(*kept[i].texture), PictureHash(*again[i].texture)) << kept[i].name;
            }
        }
    };
    sameMaterials(art.lines, DrawLineMaterials());
    sameMaterials(art.lands, DrawLandMaterials());
    sameMaterials(art.landScores, DrawLandScoreMaterials());
}

TEST(CosmeticArt, PatternedColoursCarryTileableTexturesAndTheOthersAPlainColour) {
    const CosmeticArt& art = CosmeticArt::Get();
    const std::set<std::string> patterned{"M012_BlueMix", "M014_Lava", "M015_Sandy", "M016_Ocean"};
    const int size = CosmeticArt::kTextureSize;
    for (const auto* group : {&art.lines, &art.lands}) {
        for (const MaterialArt& material : *group) {
            SCOPED_TRACE(material.name);
            // For a line name find returns npos and substr keeps the whole name; "M014_Lava_Land"
            // is cut to "M014_Lava". One set of names thus serves both lists.
            const std::string colour = material.name.substr(0, material.name.find("_Land"));
            ASSERT_EQ(material.texture.has_value(), patterned.contains(colour));
            if (!material.texture) {
                continue;
            }
            EXPECT_EQ(material.texture->width, size);
            EXPECT_EQ(material.texture->height, size);
            EXPECT_EQ(material.color, engine::Color::White()) << "white keeps the texture's colours";
            // Across the seam (last column to first) the pattern runs on as it does inside.
            EXPECT_LT(ColumnStep(*material.texture, size - 1, 0),
                      3.0 * ColumnStep(*material.texture, 0, 1) + 6.0);
        }
    }
    for (const MaterialArt& score : art.landScores) {
        ASSERT_TRUE(score.texture.has_value()) << score.name;
        EXPECT_EQ(score.texture->width, size) << score.name;
    }
}

TEST(CosmeticArt, LandMaterialsDifferFromTheLineMaterialsOfTheirColour) {
    const CosmeticArt& art = CosmeticArt::Get();
    // Lines and lands are paired by index below, so unequal lengths would read past the end of the
    // shorter list.
    ASSERT_EQ(art.lines.size(), art.lands.size());
    for (std::size_t i = 0; i < art.lines.size(); ++i) {
        const MaterialArt& line = art.lines[i];
        const MaterialArt& land = art.lands[i];
        // The land texture is dereferenced on the strength of the line having one. That holds
        // because a colour is either patterned in both lists or plain in both, which the tileable
        // texture test checks.
        if (line.texture) {
            EXPECT_NE(PictureHash(*line.texture), PictureHash(*land.texture)) << line.name;
        } else {
            EXPECT_NE(line.color, land.color) << line.name;
        }
    }
    // A free line and a highlighted one are told apart by colour here, not by texture.
    EXPECT_NE(art.defaultLines[0].color, art.defaultLines[1].color);
}
