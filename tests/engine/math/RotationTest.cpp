#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/math/Rotation.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
    EXPECT_LT(glm::length(actual - expected), kTolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// The same rotation (q and -q turn alike).
void ExpectSameRotation(const glm::quat& a, const glm::quat& b, const std::string& what) {
    EXPECT_GT(std::abs(glm::dot(a, b)), 1.0f - 1e-5f) << what;
}

TEST(Rotation, BoardFaceRotationsTurnEachFaceTowardTheCamera) {
    struct Case {
        const char* face;
        glm::vec3 euler;
        glm::vec3 outwardNormal;
    };
    const Case cases[] = {
        {"Face1 front", {0, 0, 0}, {0, 0, -1}}, {"Face2 right", {0, 90, 0}, {1, 0, 0}},
        {"Face3 back", {0, 180, 0}, {0, 0, 1}}, {"Face4 left", {0, 270, 0}, {-1, 0, 0}},
        {"Face5 top", {270, 0, 0}, {0, 1, 0}},  {"Face6 bottom", {90, 0, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        // The camera is on the negative z axis, so "toward the camera" is -z.
        ExpectNear(EulerToQuat(c.euler) * c.outwardNormal, {0, 0, -1}, c.face);
        ExpectNear(QuatToEuler(EulerToQuat(c.euler)), c.euler, c.face);
    }
}

TEST(Rotation, EulerAnglesApplyZThenXThenYAboutFixedAxes) {
    // Left-handed and clockwise along each axis: y turns forward to right, x turns forward down,
    // z turns right to up.
    ExpectNear(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}, "y");
    ExpectNear(EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0}, "x");
    ExpectNear(EulerToQuat({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0}, "z");
    // z first: right goes up, then x turns up to forward. (x first would leave right alone, then z
    // would turn it up.)
    ExpectNear(EulerToQuat({90, 0, 90}) * glm::vec3(1, 0, 0), {0, 0, 1}, "z then x");
    // x before y: forward goes down, and y leaves straight down alone.
    ExpectNear(EulerToQuat({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0}, "x then y");
}

TEST(Rotation, AnglesReadBackInZeroTo360) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 readBack;
    };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},          {{-90, -30, 720}, {270, 330, 0}},
        {{0, -0.0001f, 0}, {0, 359.9999f, 0}}, {{45, 400, -45}, {45, 40, 315}},
        {{300, 200, 100}, {300, 200, 100}},    {{0, 360, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec3 back = QuatToEuler(EulerToQuat(c.euler));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Angles read back name the same rotation; here they are also the expected triple.
        ExpectSameRotation(EulerToQuat(back), EulerToQuat(c.euler), "same rotation");
        const glm::vec3 wrapped = glm::mod(back - c.readBack + 180.0f, 360.0f) - 180.0f;
        EXPECT_LT(glm::length(wrapped), 2e-3f) << back.x << " " << back.y << " " << back.z;
    }
    // Beyond 90 degrees of x the same rotation has a smaller triple: (100, 0, 0) reads (80, 180, 180).
    ExpectSameRotation(EulerToQuat(QuatToEuler(EulerToQuat({100, 0, 0}))), EulerToQuat({100, 0, 0}),
                       "x past 90");
    // Gimbal lock: looking straight down or up, the reading keeps the turn.
    for (const glm::vec3 locked : {glm::vec3(90, 30, 10), glm::vec3(270, 30, 10)}) {
        const glm::vec3 back = QuatToEuler(EulerToQuat(locked));
        EXPECT_EQ(back.z, 0.0f);
        ExpectSameRotation(EulerToQuat(back), EulerToQuat(locked), "gimbal lock");
    }
    EXPECT_EQ(NormalizeDegrees(-1e-9f), 0.0f);
    EXPECT_EQ(NormalizeDegrees(-360.0f), 0.0f);
    EXPECT_FLOAT_EQ(NormalizeDegrees(-1.0f), 359.0f);
}

TEST(Rotation, AngleBetweenTakesTheShorterWay) {
    EXPECT_NEAR(AngleBetween(EulerToQuat({0, 0, 0}), EulerToQuat({0, 90, 0})), 90.0f, kTolerance);
    EXPECT_NEAR(AngleBetween(EulerToQuat({0, 350, 0}), EulerToQuat({0, 10, 0})), 20.0f, 1e-3f);
    EXPECT_NEAR(AngleBetween(EulerToQuat({0, 0, 0}), EulerToQuat({0, 180, 0})), 180.0f, 1e-3f);
    const glm::quat q = EulerToQuat({12, 34, 56});
    EXPECT_NEAR(AngleBetween(q, -q), 0.0f, 1e-2f);
}

TEST(Rotation, RotateTowardsStepsByAtMostTheGivenAngleAndNeverOvershoots) {
    const glm::quat target = EulerToQuat({270, 0, 0});
    glm::quat current = EulerToQuat({0, 90, 0});
    float remaining = AngleBetween(current, target);
    int steps = 0;
    while (AngleBetween(current, target) > 0.0f && steps < 100) {
        current = RotateTowards(current, target, 25.0f);
        const float now = AngleBetween(current, target);
        EXPECT_LE(now, remaining + 1e-3f);
        EXPECT_NEAR(remaining - now, std::min(25.0f, remaining), 0.05f);
        remaining = now;
        ++steps;
    }
    EXPECT_EQ(steps, 5) << "120 degrees in steps of 25";
    ExpectSameRotation(current, target, "ends on the target");
    // A step larger than what is left lands exactly on the target.
    EXPECT_EQ(RotateTowards(EulerToQuat({0, 0, 0}), target, 500.0f), target);
    ExpectSameRotation(RotateTowards(target, target, 10.0f), target, "already there");
    const glm::quat start = EulerToQuat({0, 10, 0});
    ExpectSameRotation(RotateTowards(start, target, -5.0f), start, "a negative step stays put");
}

TEST(Rotation, SlerpFollowsTheShorterArcAndClampsT) {
    const glm::quat a = EulerToQuat({0, 350, 0});
    const glm::quat b = EulerToQuat({0, 10, 0});
    ExpectSameRotation(Slerp(a, b, 0.5f), EulerToQuat({0, 0, 0}), "through 0, not 180");
    ExpectSameRotation(Slerp(a, b, -1.0f), a, "t below 0");
    ExpectSameRotation(Slerp(a, b, 2.0f), b, "t above 1");
}

TEST(Rotation, LookRotationIsLeftHanded) {
    ExpectSameRotation(LookRotation({0, 0, 1}), glm::quat(1, 0, 0, 0), "forward");
    ExpectSameRotation(LookRotation({1, 0, 0}), EulerToQuat({0, 90, 0}), "right");
    ExpectSameRotation(LookRotation({0, -1, 0}, {0, 0, 1}), EulerToQuat({90, 0, 0}), "down");
    const glm::quat look = LookRotation({0, 0, 5}, {0, 1, 0});
    ExpectNear(look * glm::vec3(1, 0, 0), {1, 0, 0}, "+x stays on the right");
    for (const glm::vec3 forward : {glm::vec3(0, 1, 0), glm::vec3(0, -3, 0), glm::vec3(1, 2, 3)}) {
        ExpectNear(LookRotation(forward) * glm::vec3(0, 0, 1), glm::normalize(forward),
                   "forward even when parallel to up");
    }
    ExpectSameRotation(LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0), "zero forward");
}

}  // namespace
}  // namespace engine
