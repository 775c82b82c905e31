/*
 * Builds each board in the catalogue and checks that its geometry, its links between lands and
 * lines, and its numbering agree. The parameterised fixture runs the same checks on all twelve
 * boards, taking expected sizes and a numbering hash from one table. Solid boards must be closed
 * surfaces with named groups of lines, each with a rotation that turns it to the camera; flat
 * boards lie at z = 0 and have no groups. Points are compared through rounded integer keys,
 * because the same corner may be computed in more than one way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "core/match/geometry/BoardCatalogue.h"

namespace {

using geometry::Board;
using geometry::Vec3;

// One expected row per board, which also serves as the test parameter.
struct BoardCase {
    std::string name;
    std::size_t lands;
    std::size_t lines;
    std::uint64_t numberingHash;  // changes whenever a land or line number changes
};

// GoogleTest finds this overload by argument-dependent lookup and prints the board's name for a
// failing parameter instead of its raw bytes.
void PrintTo(const BoardCase& c, std::ostream* out) {
    *out << c.name;
}

// Land and line numbers are shared by the client and the server; this table pins them.
const BoardCase kBoards[] = {
    {"CubeBoard_54", 54, 108, 9077298400855171559ULL},
    {"CubeBoard_150", 150, 300, 12224283232448428020ULL},
    {"PyramideBoard_36", 36, 54, 18030470225365282566ULL},
    {"PyramideBoard_100", 100, 150, 11881937193829587406ULL},
    {"RhombusBoard_25", 25, 60, 16204574896407998140ULL},
    {"ShedBoard_81", 81, 144, 7624431934656489096ULL},
    {"SquareBoard_9", 9, 24, 14887839384921150888ULL},
    {"SquareBoard_25", 25, 60, 16204574896407998140ULL},
    {"SquareBoard_49", 49, 112, 1326112733544216952ULL},
    {"TriangleBoard_9", 9, 18, 13512591590865633069ULL},
    {"TriangleBoard_25", 25, 45, 16436771444680394887ULL},
    {"TriangleBoard_49", 49, 84, 15095515049789696331ULL},
};

// Folds the numbering into a 64-bit FNV-1a hash, so the order of lands, lines and their cross
// references all count. Coordinates are left out, which is why RhombusBoard_25 and SquareBoard_25
// share a hash: they are linked alike but may be shaped differently.
std::uint64_t NumberingHash(const Board& board) {
    std::uint64_t hash = 14695981039346656037ULL;
    auto mix = [&](std::uint64_t value) {
        // Takes the low byte first and just two bytes per value, which covers 16-bit numbers;
        // higher bits would not reach the hash.
        for (int byte = 0; byte < 2; ++byte) {
            hash ^= (value >> (8 * byte)) & 0xFF;
            hash *= 1099511628211ULL;
        }
    };
    mix(board.lands.size());
    for (const auto& land : board.lands) {
        // Mixing each count before its items keeps the boundaries visible: without it, lines {1,
        // 2} then {3} would hash like {1} then {2, 3}.
        mix(land.lines.size());
        for (auto line : land.lines) mix(line);
    }
    mix(board.lines.size());
    for (const auto& line : board.lines) {
        // A line without a group contributes 0xFFFF, so gaining or losing a group changes the hash
        // input.
        mix(line.group.value_or(0xFFFF));
        for (auto land : line.lands) mix(land);
    }
    return hash;
}

// Rounds to millionths, so tiny floating-point differences vanish: 0.1 + 0.2 and 0.3 both give
// 300000. The integer keys can then be ordered in sets and tested for equality.
std::array<long long, 3> Key(Vec3 p) {
    return {std::llround(p.x * 1e6), std::llround(p.y * 1e6), std::llround(p.z * 1e6)};
}

// Averages the corners; the land must have at least one, or the division breaks down.
Vec3 Centroid(const geometry::Land& land) {
    Vec3 sum;
    for (Vec3 c : land.corners) sum = sum + c;
    return sum * (1.0 / static_cast<double>(land.corners.size()));
}

// Outward for the winding every board uses (counter-clockwise seen from outside, left-handed).
Vec3 OutwardNormal(const geometry::Land& land) {
    // The operands are in the reverse of the usual order to suit the winding. For corners (0,0,0),
    // (1,0,0), (1,1,0) the product of (1,1,0) and (1,0,0) is (0,0,-1), pointing at the camera.
    return geometry::Normalized(
        geometry::Cross(land.corners[2] - land.corners[0], land.corners[1] - land.corners[0]));
}

class EveryBoard : public ::testing::TestWithParam<BoardCase> {
protected:
    // Dereferencing requires the name to be in the catalogue. GoogleTest creates a new fixture for
    // each test, so each one gets its own board.
    Board board = *geometry::BuildBoard(GetParam().name);
};

TEST_P(EveryBoard, HasTheCatalogueSizeAndConsistentIncidence) {
    EXPECT_EQ(board.name, GetParam().name);
    // These are fatal checks, so a board of the wrong size stops here instead of flooding the
    // output with follow-on failures.
    ASSERT_EQ(board.lands.size(), GetParam().lands);
    ASSERT_EQ(board.lines.size(), GetParam().lines);
    for (std::size_t i = 0; i < board.lands.size(); ++i) {
        const auto& land = board.lands[i];
        ASSERT_TRUE(land.lines.size() == 3 || land.lines.size() == 4) << "land " << i;
        ASSERT_EQ(land.corners.size(), land.lines.size());
        for (std::size_t side = 0; side < land.lines.size(); ++side) {
            const auto& line = board.lines.at(land.lines[side]);
            // The line is the land's edge from this corner to the next.
            const auto a = Key(land.corners[side]);
            // The remainder wraps the last side back to corner 0, closing the outline.
            const auto b = Key(land.corners[(side + 1) % land.corners.size()]);
            const auto from = Key(line.from);
            const auto to = Key(line.to);
            EXPECT_TRUE((a == from && b == to) || (a == to && b == from)) << "land " << i << " side " << side;
            // Exactly one mention is required: zero means a broken back reference, two means the
            // land was added twice.
            EXPECT_EQ(std::count(line.lands.begin(), line.lands.end(), i), 1);
        }
    }
    std::set<std::array<long long, 6>> segments;
    for (std::size_t i = 0; i < board.lines.size(); ++i) {
        const auto& line = board.lines[i];
        if (board.solid) {
            EXPECT_EQ(line.lands.size(), 2u) << "line " << i;
        } else {
            EXPECT_TRUE(line.lands.size() == 1 || line.lands.size() == 2) << "line " << i;
        }
        // Checks the links the other way round, from line to land, so neither list can name a
        // partner that doesn't name it back.
        for (auto land : line.lands) {
            const auto& lines = board.lands.at(land).lines;
            EXPECT_NE(std::find(lines.begin(), lines.end(), i), lines.end());
        }
        auto a = Key(line.from);
        auto b = Key(line.to);
        // Ordering the endpoints makes a segment and its reverse the same key, so a duplicate
        // drawn backwards is caught as well.
        if (b < a) std::swap(a, b);
        EXPECT_TRUE(segments.insert({a[0], a[1], a[2], b[0], b[1], b[2]}).second) << "line " << i << " twice";
    }
}

TEST_P(EveryBoard, LandsWindOutwardAndNeighboursAgree) {
    for (const auto& land : board.lands) {
        const Vec3 normal = OutwardNormal(land);
        if (board.solid) {
            // The dot product with the centroid measures outwardness only because solids are built
            // around the origin.
            EXPECT_GT(geometry::Dot(normal, Centroid(land)), 0) << "faces outward";
        } else {
            EXPECT_NEAR(normal.z, -1, 1e-9) << "faces the camera";
            for (Vec3 corner : land.corners) EXPECT_EQ(corner.z, 0);
        }
    }
    // Two lands sharing a line run along it in opposite directions.
    std::map<std::uint16_t, int> direction;
    for (const auto& land : board.lands) {
        for (std::size_t side = 0; side < land.lines.size(); ++side) {
            const auto& line = board.lines[land.lines[side]];
            // Adds 1 when the land runs along the line from its start and -1 when it runs against
            // it. Two neighbours with the same winding cancel to 0; a flipped land leaves 2 or -2.
            // Lines on the rim of a flat board have one land and are skipped below.
            direction[land.lines[side]] += Key(land.corners[side]) == Key(line.from) ? 1 : -1;
        }
    }
    for (const auto& [line, sum] : direction) {
        if (board.lines[line].lands.size() == 2) {
            EXPECT_EQ(sum, 0) << "line " << line;
        }
    }
}

// A solid is a closed surface like a sphere (V - E + F = 2), a flat board a disc (1).
TEST_P(EveryBoard, HasTheEulerCharacteristicOfASphereOrADisc) {
    std::set<std::array<long long, 3>> vertices;
    for (const auto& land : board.lands) {
        for (Vec3 corner : land.corners) vertices.insert(Key(corner));
    }
    // The casts to a signed type are needed because the partial result can be negative.
    // CubeBoard_54 gives 56 - 108 + 54 = 2 and SquareBoard_9 gives 16 - 24 + 9 = 1.
    const auto euler = static_cast<long long>(vertices.size()) - static_cast<long long>(board.lines.size()) +
                       static_cast<long long>(board.lands.size());
    EXPECT_EQ(euler, board.solid ? 2 : 1);
}

TEST_P(EveryBoard, GroupsAreNamedAndTurnTheirLinesToTheCamera) {
    if (!board.solid) {
        EXPECT_TRUE(board.groups.empty());
        for (const auto& line : board.lines) EXPECT_FALSE(line.group.has_value());
        return;
    }
    std::size_t faces = 0;
    std::size_t edges = 0;
    for (const auto& group : board.groups) {
        // Counting up inside the expected name forces the numbering to start at 1 without gaps,
        // and the zero edge count forces all faces to precede the edges.
        if (group.name.rfind("Face", 0) == 0) {
            EXPECT_EQ(group.name, "Face" + std::to_string(++faces));
            EXPECT_EQ(edges, 0u) << "faces come first";
        } else {
            EXPECT_EQ(group.name, "Edge" + std::to_string(++edges));
        }
    }
    std::vector<Vec3> direction(board.groups.size());
    std::vector<int> members(board.groups.size());
    for (const auto& line : board.lines) {
        ASSERT_TRUE(line.group.has_value());
        ++members.at(*line.group);
        // Sums the normals of the lands beside each line, so a face group points straight out and
        // a cube edge points between its two faces: (0,0,-1) plus (1,0,0) normalises to about
        // (0.71, 0, -0.71).
        for (auto land : line.lands)
            direction[*line.group] = direction[*line.group] + OutwardNormal(board.lands[land]);
    }
    for (std::size_t g = 0; g < board.groups.size(); ++g) {
        // Must come before normalising, because a group without lines has a zero vector and no
        // direction.
        ASSERT_GT(members[g], 0) << board.groups[g].name << " holds no line";
        direction[g] = geometry::Normalized(direction[g]);
    }
    for (std::size_t g = 0; g < board.groups.size(); ++g) {
        const auto& rotation = board.groups[g].rotation;
        // The camera looks along +z, so a group turned to it has z near -1. The limit of 36
        // degrees is about -0.809, and a group 35 degrees off reaches about -0.819 and just
        // passes.
        const Vec3 seen = geometry::Rotate(rotation, direction[g]);
        // The rotation shows its own face or edge nearly square-on (the pyramid's side edges are seen
        // from the side, 35 degrees off), and closer to square-on than any other group.
        EXPECT_LT(seen.z, -std::cos(36 * std::acos(-1.0) / 180)) << board.groups[g].name;
        for (std::size_t other = 0; other < board.groups.size(); ++other) {
            if (other == g) continue;
            // A smaller z means closer to square-on, so the group's own z must be strictly below
            // that of each other group; a tie fails.
            EXPECT_LT(seen.z, geometry::Rotate(rotation, direction[other]).z)
                << board.groups[g].name << " turns " << board.groups[other].name << " closer to the camera";
        }
    }
}

TEST_P(EveryBoard, NumberingIsStable) {
    EXPECT_EQ(NumberingHash(board), GetParam().numberingHash);
}

// Uses board names as test name suffixes; GoogleTest requires these to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryBoard, ::testing::ValuesIn(kBoards),
                         [](const auto& test) { return test.param.name; });

TEST(BoardCatalogue, NamesEveryBoardAndRefusesOthers) {
    // The sizes must match before the loop indexes both lists. The loop then fixes the order of
    // the names as well as their spelling.
    ASSERT_EQ(geometry::BoardNames().size(), std::size(kBoards));
    for (std::size_t i = 0; i < std::size(kBoards); ++i)
        EXPECT_EQ(geometry::BoardNames()[i], kBoards[i].name);
    EXPECT_FALSE(geometry::BuildBoard("SquareBoard_26").has_value());
    EXPECT_FALSE(geometry::BuildBoard("").has_value());
}

}  // namespace
