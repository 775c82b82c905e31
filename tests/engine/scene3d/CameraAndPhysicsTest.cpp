/*
 * Checks the camera's mapping between world and screen, and ray casts against box colliders. Both
 * fixture suites share one setup: a quiet headless engine, a loaded scene and a camera on the
 * negative z axis. Camera tests project points to pixels and turn pixels back into rays; physics
 * tests mostly cast such rays at boxes placed along the view axis. No frames are stepped after
 * setup, so changes to transforms, sizes or active states must count at once. Render texture
 * creation is tested separately, without an engine.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/math/Rotation.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Physics.h"
#include "engine/scene3d/RenderTexture.h"
#include "platform/headless/HeadlessHarness.h"

namespace engine {
namespace {

HeadlessHarnessOptions QuietHarness() {
    HeadlessHarnessOptions options;
    options.logToConsole = false;
    return options;
}

// A camera at (0, 0, -9) looking along +z at a 720 x 1280 screen, as the board scenes have it.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() : harness(QuietHarness()) {
        // The scene's setup function adds nothing. It has to be loaded before the camera is
        // created, because objects go into whichever scene is active.
        harness.RegisterScene("Board", [](Scene&) {});
        harness.LoadSceneNow("Board");
        SceneObject& cameraObject = ActiveScene().CreateObject("Main Camera");
        cameraObject.transform.SetPosition({0, 0, -9});
        camera = &cameraObject.AddComponent<Camera>();
    }

    Scene& ActiveScene() { return harness.GetEngine().ActiveScene(); }
    // Places an unturned box centred on the position. The reference belongs to the new object, so
    // it holds only while that object lives.
    BoxCollider& AddBox(const std::string& name, const glm::vec3& position,
                        const glm::vec3& size = glm::vec3(1.0f)) {
        SceneObject& object = ActiveScene().CreateObject(name);
        object.transform.SetPosition(position);
        BoxCollider& collider = object.AddComponent<BoxCollider>();
        collider.size = size;
        return collider;
    }
    // Half of the 720 x 1280 screen.
    glm::vec2 Centre() const { return {360.0f, 640.0f}; }

    HeadlessHarness harness;
    // Not owned; the component belongs to its object in the harness's scene.
    Camera* camera = nullptr;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what) {
    EXPECT_LT(glm::length(actual - expected), tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

using CameraTest = SceneFixture;

TEST_F(CameraTest, ProjectsTheWorldOntoTheScreenUprightAndUnmirrored) {
    EXPECT_FLOAT_EQ(camera->Aspect(), 720.0f / 1280.0f);
    // The third value is the distance ahead of the camera in world units, here from z = -9 to 0.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {360, 640, 9}, 1e-3f, "origin at the centre, 9 ahead");
    const glm::vec3 right = camera->WorldToScreenPoint({1, 0, 0});
    const glm::vec3 up = camera->WorldToScreenPoint({0, 1, 0});
    EXPECT_GT(right.x, 360.0f);
    EXPECT_NEAR(right.y, 640.0f, 1e-3f);
    // Screen y grows upward, so a higher point has a larger y.
    EXPECT_GT(up.y, 640.0f);
    EXPECT_NEAR(up.x, 360.0f, 1e-3f);
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -10}).z, 0.0f) << "behind the camera";
    // The top edge of the screen is half the field of view above the view axis.
    const float halfHeight = 9.0f * std::tan(glm::radians(camera->fieldOfView / 2.0f));
    // Half the field of view at distance 9 spans 9 * tan(fov / 2) upward, which must land on the
    // top row, y = 1280.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, halfHeight, 0}).y, 1280.0f, 1e-2f);
}

TEST_F(CameraTest, ScreenRaysStartOnTheNearPlaneAndPassThroughTheirPixel) {
    const Ray centre = camera->ScreenPointToRay(Centre());
    // The ray starts nearClip ahead of the camera, not at the camera itself. Hit distances are
    // therefore shorter by that amount.
    ExpectNear(centre.origin, {0, 0, -9 + camera->nearClip}, 1e-4f, "origin");
    ExpectNear(centre.direction, {0, 0, 1}, 1e-5f, "direction");
    // Turned and moved, every pixel's ray still lands back on that pixel.
    camera->Object().transform.SetPosition({2, 3, -7});
    camera->Object().transform.SetRotation(EulerToQuat({20, 340, 10}));
    for (const glm::vec2 pixel : {glm::vec2(0, 0), glm::vec2(720, 1280), glm::vec2(100, 900), Centre()}) {
        const Ray ray = camera->ScreenPointToRay(pixel);
        // Distance 0 tests the ray's origin on the near plane; the others show that the whole ray
        // stays on one pixel.
        for (const float distance : {0.0f, 5.0f, 50.0f}) {
            const glm::vec3 screen = camera->WorldToScreenPoint(ray.PointAt(distance));
            EXPECT_NEAR(screen.x, pixel.x, 0.05f);
            EXPECT_NEAR(screen.y, pixel.y, 0.05f);
        }
    }
}

TEST_F(CameraTest, ATargetTextureSetsThePixelSize) {
    camera->targetTexture = RenderTexture::Create(1024, 512, "ProfileCard");
    ASSERT_FALSE(camera->targetTexture.IsEmpty());
    EXPECT_EQ(camera->PixelSize(), glm::vec2(1024, 512));
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {512, 256, 9}, 1e-3f, "centre of the texture");
    // Changed while the texture is set, to show that the texture's size takes precedence.
    harness.Platform().SetScreenSize({1080, 1920});
    EXPECT_EQ(camera->PixelSize(), glm::vec2(1024, 512)) << "the screen does not matter";
}

TEST(RenderTexture, CreatesDistinctHandlesAndRefusesImpossibleSizes) {
    Log::SetConsoleEnabled(false);
    CapturingLogSink log;
    const RenderTexture a = RenderTexture::Create(1024, 1024, "a");
    const RenderTexture b = RenderTexture::Create(16, 8, "b");
    EXPECT_NE(a.id, b.id);
    // Handles made here have the top bit of their id set.
    EXPECT_NE(a.id & (std::uint64_t{1} << 63), 0u);
    EXPECT_EQ(b.width, 16);
    EXPECT_EQ(b.height, 8);
    EXPECT_EQ(b.name, "b");
    // A zero width, a negative height, and a width one past the limit.
    for (const auto& [width, height] :
         {std::pair{0, 10}, std::pair{10, -1}, std::pair{RenderTexture::kMaxSize + 1, 1}}) {
        EXPECT_TRUE(RenderTexture::Create(width, height, "bad").IsEmpty());
    }
    // Each refused size logs one line that names the texture.
    EXPECT_EQ(log.Count("RenderTexture: cannot create \"bad\""), 3u);
}

using PhysicsTest = SceneFixture;

TEST_F(PhysicsTest, ARayThroughTheCentreHitsTheBoxAtTheOriginWithinReach) {
    BoxCollider& box = AddBox("Board", {0, 0, 0});
    const Ray ray = camera->ScreenPointToRay(Centre());
    const auto hit = Physics::Raycast(harness.GetEngine(), ray, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &box);
    ExpectNear(hit->point, {0, 0, -0.5f}, 1e-4f, "the near face");
    // The near face is 8.5 from the camera at z = -9, and the ray begins nearClip further on.
    EXPECT_NEAR(hit->distance, 8.5f - camera->nearClip, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(harness.GetEngine(), ray, 8.0f).has_value()) << "farther than the maximum";
    // Pixel (10, 10) is close to a corner of the screen, so its ray passes beside the box.
    EXPECT_FALSE(
        Physics::Raycast(harness.GetEngine(), camera->ScreenPointToRay({10, 10}), 100.0f).has_value());
}

TEST_F(PhysicsTest, TheNearestShownSolidColliderWins) {
    BoxCollider& back = AddBox("Back", {0, 0, 3});
    BoxCollider& front = AddBox("Front", {0, 0, 0});
    // The trigger, the hidden box and the disabled box all stand between the camera and Front. If
    // one of them were not skipped, it would be the nearest hit.
    BoxCollider& trigger = AddBox("Trigger", {0, 0, -3});
    trigger.isTrigger = true;
    BoxCollider& hidden = AddBox("Hidden", {0, 0, -2});
    hidden.Object().SetActive(false);
    BoxCollider& disabled = AddBox("Disabled", {0, 0, -1.5f});
    disabled.SetEnabled(false);
    // Spans z from -10.5 to -7.5, so the ray starts inside it. A collider around the ray's origin
    // must not count as a hit.
    AddBox("Around the camera", {0, 0, -9}, {3, 3, 3});
    const Ray ray = camera->ScreenPointToRay(Centre());
    auto hit = Physics::Raycast(harness.GetEngine(), ray);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &front);
    // With Front hidden as well, the same ray must go through to the box behind it.
    front.Object().SetActive(false);
    hit = Physics::Raycast(harness.GetEngine(), ray);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &back);
}

TEST_F(PhysicsTest, CollidersTurnAndScaleWithTheirObjects) {
    // A thin line along x, under a parent turned 90 degrees about y and scaled: it lies along z.
    SceneObject& board = ActiveScene().CreateObject("Board");
    board.transform.SetRotation(EulerToQuat({0, 90, 0}));
    board.transform.SetLocalScale(glm::vec3(2.0f));
    SceneObject& line = board.CreateChild("Line");
    BoxCollider& collider = line.AddComponent<BoxCollider>();
    collider.size = {2.0f, 0.1f, 0.1f};
    collider.center = {1.0f, 0.0f, 0.0f};
    // Local centre x = 1 becomes world z = -2 (turned to the front), the length 2 becomes 4 along z.
    const auto hit = Physics::Raycast(harness.GetEngine(), Ray({0, 0, -9}, {0, 0, 1}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &collider);
    // Centred on z = -2 with length 4, the line reaches from -4 to 0, and the ray meets the -4 end
    // first.
    EXPECT_NEAR(hit->point.z, -4.0f, 1e-4f);
    // The thickness 0.1 doubles to 0.2, so the line reaches 0.1 to each side and a ray at x = 0.15
    // misses.
    EXPECT_FALSE(Physics::Raycast(harness.GetEngine(), Ray({0.15f, 0, -9}, {0, 0, 1})).has_value())
        << "0.2 thick";
}

}  // namespace
}  // namespace engine
