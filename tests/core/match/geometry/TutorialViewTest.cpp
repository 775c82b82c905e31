#include <gtest/gtest.h>

#include <cmath>

#include "core/match/geometry/BoardCatalogue.h"

namespace {

using geometry::Vec3;

// The tutorial's view of CubeBoard_54: board at rotation (0, 0, 0), camera at (0, 0, -9) looking
// along +z with a 60-degree vertical field of view, on the 720 x 1280 portrait reference screen.
struct ScreenPoint {
    double x = 0;  // fractions of the screen, from the left and from the bottom
    double y = 0;
};

ScreenPoint Project(Vec3 p) {
    constexpr double kWidth = 720;
    constexpr double kHeight = 1280;
    const double focal = (kHeight / 2) / std::tan(30 * std::acos(-1.0) / 180);
    const double depth = p.z + 9;
    return {0.5 + p.x * focal / depth / kWidth, 0.5 + p.y * focal / depth / kHeight};
}

struct Target {
    double xMin, xMax, yMin, yMax;
};

void ExpectInside(Vec3 point, const Target& target, const std::string& what) {
    const ScreenPoint screen = Project(point);
    EXPECT_GE(screen.x, target.xMin) << what;
    EXPECT_LE(screen.x, target.xMax) << what;
    EXPECT_GE(screen.y, target.yMin) << what;
    EXPECT_LE(screen.y, target.yMax) << what;
}

// The tutorial points at these lines and lands by screen rectangles.
TEST(TutorialView, NamedLinesAndLandsFallInTheirTargets) {
    const auto board = *geometry::BuildBoard("CubeBoard_54");
    const std::pair<std::uint16_t, Target> lines[] = {
        {16, {0.6, 0.81, 0.54, 0.58}},  {13, {0.77, 0.83, 0.43, 0.57}},  {9, {0.6, 0.81, 0.42, 0.465}},
        {12, {0.57, 0.64, 0.43, 0.57}}, {11, {0.37, 0.425, 0.44, 0.57}}, {8, {0.38, 0.625, 0.425, 0.46}},
    };
    for (const auto& [line, target] : lines) {
        const auto& segment = board.lines[line];
        ExpectInside((segment.from + segment.to) * 0.5, target, "line " + std::to_string(line));
    }
    const std::pair<std::uint16_t, Target> lands[] = {{4, {0.39, 0.61, 0.43, 0.57}},
                                                      {5, {0.58, 0.8, 0.43, 0.57}}};
    for (const auto& [land, target] : lands) {
        Vec3 centre;
        for (Vec3 corner : board.lands[land].corners) centre = centre + corner * 0.25;
        ExpectInside(centre, target, "land " + std::to_string(land));
    }
}

}  // namespace
