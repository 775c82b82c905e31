/*
 * Checks how local and world values convert through a parent, and how world and local rotations
 * combine. Objects are made in a headless engine's active scene and their transforms are read back
 * without stepping a frame, so changes must show at once. Comparisons allow small rounding errors.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "platform/headless/HeadlessHarness.h"

namespace engine {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST(Transform, WorldValuesGoThroughTheParentChain) {
    HeadlessHarness h;
    SceneObject& parent = h.GetEngine().ActiveScene().CreateObject("Parent");
    SceneObject& child = parent.CreateChild("Child");
    parent.transform.SetLocalPosition({10, 0, 0});
    parent.transform.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    parent.transform.SetLocalScale({2, 2, 2});
    child.transform.SetLocalPosition({0, 0, 1});

    // A quarter turn about y takes +z to +x (glm's rotation), doubled by the scale.
    ExpectNear(child.transform.Position(), {12, 0, 0}, "position");
    ExpectNear(child.transform.Forward(), {1, 0, 0}, "forward");
    ExpectNear(child.transform.LossyScale(), {2, 2, 2}, "scale");
    ExpectNear(child.transform.InverseTransformPoint(child.transform.TransformPoint({1, 2, 3})), {1, 2, 3},
               "round trip");

    // Relative to the parent at (10, 0, 0) this is (0, 4, 0). Undoing the turn about y leaves it
    // alone, and undoing the scale of 2 gives (0, 2, 0).
    child.transform.SetPosition({10, 4, 0});
    ExpectNear(child.transform.LocalPosition(), {0, 2, 0}, "local from world");
    ExpectNear(child.transform.Position(), {10, 4, 0}, "world kept");

    const glm::quat world = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    child.transform.SetRotation(world);
    const glm::quat got = child.transform.Rotation();
    // q and -q are the same rotation, so the sign of the dot product is ignored.
    EXPECT_NEAR(std::abs(glm::dot(got, world)), 1.0f, 1e-5f);

    child.SetParent(nullptr);  // local values are kept
    ExpectNear(child.transform.Position(), {0, 2, 0}, "a root's world position is its local one");
}

TEST(Transform, RotateWorldAndLocal) {
    HeadlessHarness h;
    SceneObject& o = h.GetEngine().ActiveScene().CreateObject("O");
    const glm::quat yaw = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    o.transform.RotateWorld(yaw);
    o.transform.RotateLocal(pitch);
    // Pitch about the object's own x (world -z after the yaw).
    ExpectNear(o.transform.Up(), o.transform.Rotation() * glm::vec3(0, 1, 0), "up");
    // The yaw takes +x to -z, and a pitch about the object's own x leaves that axis where it is. A
    // pitch about the world's x would have carried it on to +y.
    ExpectNear(o.transform.Right(), {0, 0, -1}, "right after yaw");
}

}  // namespace
}  // namespace engine
