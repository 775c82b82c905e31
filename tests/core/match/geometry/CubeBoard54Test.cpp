/*
 * Spells out the numbering of the 54-land cube with concrete land and line numbers, where a hash
 * could only say that something changed. It works through the front face first, then the edges it
 * shares with its neighbours, then the order of all six faces. A separate test fixes the rotation
 * convention that decides which way a face turns. Coordinates are centred on the cube, with the
 * camera on the -z side and faces 1.5 from the middle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/match/geometry/BoardCatalogue.h"

namespace {

using geometry::Board;

// Sorts a copy, since a land stores its lines in outline order and the tests care only about which
// numbers belong to it.
std::vector<std::uint16_t> SortedLines(const Board& board, std::size_t land) {
    auto lines = board.lands[land].lines;
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The line must have a group, because the optional is dereferenced unchecked; this holds on a
// solid board.
std::string GroupOf(const Board& board, std::size_t line) {
    return board.groups[*board.lines[line].group].name;
}

class CubeBoard54 : public ::testing::Test {
protected:
    Board board = *geometry::BuildBoard("CubeBoard_54");
};

TEST_F(CubeBoard54, FrontFaceLandsRunRowByRowFromTheBottom) {
    for (std::size_t land = 0; land < 9; ++land) {
        geometry::Vec3 centre;
        // A quarter of each of the four corners adds up to the centre. Land 5 has column 5 % 3 = 2
        // and row 5 / 3 = 1, so its centre is x = 1, y = 0.
        for (auto corner : board.lands[land].corners) centre = centre + corner * 0.25;
        EXPECT_DOUBLE_EQ(centre.z, -1.5) << "on the face toward the camera";
        EXPECT_DOUBLE_EQ(centre.x, static_cast<double>(land % 3) - 1.0) << land;
        EXPECT_DOUBLE_EQ(centre.y, static_cast<double>(land / 3) - 1.0) << land;
    }
}

TEST_F(CubeBoard54, FrontFaceLinesRunFromTheBottomUp) {
    // Each row takes seven numbers: three horizontal lines, then four vertical ones. For row r and
    // column c the bottom is 7r + c, the left 7r + 3 + c, the right one more, and the top 7r + 7 +
    // c. Land 4 (r = 1, c = 1) gives 8, 11, 12, 15.
    EXPECT_EQ(SortedLines(board, 4), (std::vector<std::uint16_t>{8, 11, 12, 15}));
    EXPECT_EQ(SortedLines(board, 5), (std::vector<std::uint16_t>{9, 12, 13, 16}));
    EXPECT_EQ(SortedLines(board, 0), (std::vector<std::uint16_t>{0, 3, 4, 7}));
    EXPECT_EQ(SortedLines(board, 8), (std::vector<std::uint16_t>{16, 19, 20, 23}));
    for (std::uint16_t line : {0, 1, 2, 7, 8, 9, 14, 15, 16, 21, 22, 23}) {
        EXPECT_DOUBLE_EQ(board.lines[line].from.y, board.lines[line].to.y) << line << " is horizontal";
    }
    for (std::uint16_t line : {3, 4, 5, 6, 10, 11, 12, 13, 17, 18, 19, 20}) {
        EXPECT_DOUBLE_EQ(board.lines[line].from.x, board.lines[line].to.x) << line << " is vertical";
    }
    // Vertical lines are numbered from left to right within a row.
    EXPECT_LT(board.lines[3].from.x, board.lines[4].from.x);
}

TEST_F(CubeBoard54, LinesOnTheCubesEdgesBelongToEdgeGroups) {
    EXPECT_EQ(GroupOf(board, 13), "Edge1");  // front-right
    EXPECT_EQ(GroupOf(board, 6), "Edge1");
    EXPECT_EQ(GroupOf(board, 3), "Edge4");   // front-left
    EXPECT_EQ(GroupOf(board, 1), "Edge9");   // front-bottom
    EXPECT_EQ(GroupOf(board, 22), "Edge5");  // front-top
    for (std::uint16_t line : {4, 5, 7, 8, 9, 11, 12, 14, 15, 16, 18, 19})
        EXPECT_EQ(GroupOf(board, line), "Face1");
    EXPECT_EQ(board.lines[13].lands.size(), 2u);
    EXPECT_EQ(board.lines[13].lands[0], 5);
    EXPECT_EQ(board.lines[13].lands[1], 12) << "the right face's bottom row starts at land 9";
}

TEST_F(CubeBoard54, FacesFollowTheirRotations) {
    const std::pair<const char*, geometry::Vec3> faces[] = {
        {"Face1", {0, 0, -1}}, {"Face2", {1, 0, 0}}, {"Face3", {0, 0, 1}},
        {"Face4", {-1, 0, 0}}, {"Face5", {0, 1, 0}}, {"Face6", {0, -1, 0}},
    };
    for (std::size_t face = 0; face < 6; ++face) {
        EXPECT_EQ(board.groups[face].name, faces[face].first);
        geometry::Vec3 centre;
        // Each face owns nine consecutive lands, so face index 1 covers lands 9 to 17. The weight
        // 1/36 averages nine lands of four corners each.
        for (std::size_t land = face * 9; land < face * 9 + 9; ++land) {
            for (auto corner : board.lands[land].corners) centre = centre + corner * (1.0 / 36);
        }
        // Projecting the centre on the face's direction gives half the cube's side, 3 / 2; another
        // face's lands would give 0 or -1.5.
        EXPECT_NEAR(geometry::Dot(centre, faces[face].second), 1.5, 1e-9) << faces[face].first;
    }
}

TEST(EulerRotation, FollowsTheBoardsConvention) {
    const auto right = geometry::Rotate({0, 90, 0}, {1, 0, 0});
    EXPECT_NEAR(right.z, -1, 1e-12) << "the right face turns to the camera";
    const auto top = geometry::Rotate({270, 0, 0}, {0, 1, 0});
    EXPECT_NEAR(top.z, -1, 1e-12);
    const auto corner = geometry::Rotate({0, 45, 0}, geometry::Normalized({1, 0, -1}));
    EXPECT_NEAR(corner.z, -1, 1e-12);
    // Three different non-zero angles make the round trip sensitive to order: undoing the turns in
    // the wrong sequence would not restore the vector.
    const geometry::EulerRotation any{20.71, 67.79, 40.89};
    const auto back = geometry::Rotate(any, geometry::RotateBack(any, {0.3, -0.2, 0.9}));
    EXPECT_NEAR(back.x, 0.3, 1e-12);
    EXPECT_NEAR(back.y, -0.2, 1e-12);
    EXPECT_NEAR(back.z, 0.9, 1e-12);
    // z is applied first, then x, then y.
    const auto zThenX = geometry::Rotate({90, 0, 90}, {1, 0, 0});
    EXPECT_NEAR(zThenX.z, 1, 1e-12);
}

}  // namespace
