#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <random>

#include "engine/math/OrientedBox.h"
#include "engine/math/Projection.h"
#include "engine/math/Rotation.h"

namespace engine {
namespace {

TEST(Projection, SeenFromTheFrontPlusXIsRightAndPlusYIsUp) {
    const glm::vec3 eye(0, 0, -9);
    const glm::quat rotation = LookRotation(glm::vec3(0) - eye);
    const glm::mat4 viewProjection =
        PerspectiveMatrix(60.0f, 9.0f / 16.0f, 0.3f, 100.0f) * ViewMatrix(eye, rotation);
    const auto ndc = [&](const glm::vec3& p) {
        const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
        return glm::vec3(clip) / clip.w;
    };
    EXPECT_NEAR(ndc({0, 0, 0}).x, 0.0f, 1e-6f);
    EXPECT_NEAR(ndc({0, 0, 0}).y, 0.0f, 1e-6f);
    EXPECT_GT(ndc({1, 0, 0}).x, 0.0f);
    EXPECT_NEAR(ndc({1, 0, 0}).y, 0.0f, 1e-6f);
    EXPECT_GT(ndc({0, 1, 0}).y, 0.0f);
    EXPECT_NEAR(ndc({0, 1, 0}).x, 0.0f, 1e-6f);
    // Nearer points get smaller depth; the clip planes map to -1 and 1.
    EXPECT_LT(ndc({0, 0, -1}).z, ndc({0, 0, 1}).z);
    EXPECT_NEAR(ndc({0, 0, -8.7f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(ndc({0, 0, 91}).z, 1.0f, 1e-4f);
    // The face that board rotation (0, 90, 0) turns toward the camera is the right face: a point on
    // its right half (toward the back, +z) shows right of centre.
    const glm::vec3 onRightFace = EulerToQuat({0, 90, 0}) * glm::vec3(1, 0, 0.5f);
    EXPECT_GT(ndc(onRightFace).x, 0.0f);
}

TEST(OrientedBox, ContainsPointsInsideAndOnTheSurface) {
    const OrientedBox box{{1, 0, 0}, {1, 0.5f, 0.25f}, EulerToQuat({0, 90, 0})};
    // Turned 90 degrees about y: its x extent lies along world z.
    struct Case {
        glm::vec3 point;
        bool inside;
    };
    const Case cases[] = {
        {{1, 0, 0}, true},    {{1, 0, 0.99f}, true}, {{1, 0, 1.0f}, true}, {{1, 0, 1.01f}, false},
        {{1.2f, 0, 0}, true}, {{1.3f, 0, 0}, false}, {{1, 0.5f, 0}, true}, {{1, -0.51f, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.Contains(c.point), c.inside) << c.point.x << " " << c.point.y << " " << c.point.z;
}

TEST(OrientedBox, RaysEnterAtTheNearSurface) {
    const OrientedBox box{{0, 0, 0}, {0.5f, 0.5f, 0.5f}, EulerToQuat({0, 45, 0})};
    struct Case {
        Ray ray;
        std::optional<float> distance;
    };
    const float corner = std::sqrt(0.5f);  // the turned box's near corner lies on the z axis
    const Case cases[] = {
        {Ray({0, 0, -9}, {0, 0, 1}), 9.0f - corner},
        {Ray({0, 0, -9}, {0, 0, -1}), std::nullopt},             // pointing away
        {Ray({0, 2, -9}, {0, 0, 1}), std::nullopt},              // passes above
        {Ray({0, 0.5f, -9}, {0, 0, 1}), 9.0f - corner},          // grazes the top
        {Ray({0, 0, 0}, {1, 0, 0}), 0.0f},                       // starts inside
        {Ray({-5, 0, -5}, {1, 0, 1}), std::sqrt(50.0f) - 0.5f},  // square onto a face
    };
    for (const Case& c : cases) {
        const auto hit = box.Intersect(c.ray);
        ASSERT_EQ(hit.has_value(), c.distance.has_value()) << c.ray.origin.y;
        if (hit) {
            EXPECT_NEAR(*hit, *c.distance, 1e-4f);
        }
    }
}

TEST(OrientedBox, OverlapAgreesWithPointsSharedByBothBoxes) {
    std::mt19937 generator(5);
    std::uniform_real_distribution<float> coordinate(-1.5f, 1.5f);
    std::uniform_real_distribution<float> extent(0.1f, 1.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    const auto randomBox = [&] {
        return OrientedBox{{coordinate(generator), coordinate(generator), coordinate(generator)},
                           {extent(generator), extent(generator), extent(generator)},
                           EulerToQuat({angle(generator), angle(generator), angle(generator)})};
    };
    int overlapping = 0;
    for (int round = 0; round < 200; ++round) {
        const OrientedBox a = randomBox();
        const OrientedBox b = randomBox();
        const bool overlaps = a.Overlaps(b);
        EXPECT_EQ(overlaps, b.Overlaps(a));
        overlapping += overlaps;
        // Any point inside both proves an overlap.
        for (int sample = 0; sample < 200 && !overlaps; ++sample) {
            const glm::vec3 offset{coordinate(generator), coordinate(generator), coordinate(generator)};
            const glm::vec3 point = a.center + a.rotation * (offset / 1.5f * a.halfExtents);
            ASSERT_FALSE(b.Contains(point) && a.Contains(point)) << "round " << round;
        }
        if (a.Contains(b.center) || b.Contains(a.center)) {
            EXPECT_TRUE(overlaps);
        }
    }
    EXPECT_GT(overlapping, 20);
    EXPECT_LT(overlapping, 180);
    // Diamonds side by side: only the turned box's own face axis separates them.
    const OrientedBox square{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    EXPECT_FALSE(square.Overlaps({{1.2f, 1.2f, 0}, {0.5f, 0.5f, 0.5f}, EulerToQuat({0, 0, 45})}));
    EXPECT_TRUE(square.Overlaps({{0.8f, 0.8f, 0}, {0.5f, 0.5f, 0.5f}, EulerToQuat({0, 0, 45})}));
    EXPECT_TRUE(square.Overlaps({{1.0f, 0, 0}, {0.5f, 0.5f, 0.5f}})) << "touching faces";
}

}  // namespace
}  // namespace engine
