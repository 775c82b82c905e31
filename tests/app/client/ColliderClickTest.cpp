// `click` on a 3D object: a tap where its collider shows through the scene's camera, or the reason
// it cannot be tapped (off screen, behind another collider, behind the camera, under the interface).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client/automation/AutomationRunner.h"
#include "app/client/automation/AutomationScript.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/headless/HeadlessHarness.h"

namespace client {
namespace {

using engine::SceneObject;

// Records what the end of every touch would pick through the camera, as a game's tap does.
class TapRecorder : public engine::Component {
public:
    // One entry for each ended touch, in order; a touch that meets no collider adds "nothing".
    std::vector<std::string> picked;

protected:
    void OnFrame() override {
        for (const engine::Touch& touch : GetEngine().Input().Touches()) {
            // A tap passes through several phases; counting only its end gives one entry per tap.
            if (touch.phase != engine::TouchPhase::Ended) continue;
            const auto* camera = GetEngine().FindComponentOfType<engine::Camera>();
            // The ray is cast independently of the click command, so it confirms where the tap
            // landed. A camera has to be in the scene, as the pointer is used unchecked.
            const auto hit =
                engine::Physics::Raycast(GetEngine(), camera->ScreenPointToRay(touch.position), 100.0f);
            picked.push_back(hit ? hit->collider->Object().name : "nothing");
        }
    }
};

SceneObject& AddBox(engine::Scene& scene, std::string name, glm::vec3 at) {
    SceneObject& object = scene.CreateObject(std::move(name));
    object.transform.SetLocalPosition(at);
    object.AddComponent<engine::BoxCollider>();
    return object;
}

class ColliderClick : public ::testing::Test {
protected:
    void SetUp() override {
        // Each box but Front meets one reason for refusal. From the camera at z = -10, the line to
        // Hidden's centre crosses z = 0 near (0.71, 0.71), inside Front. Aside is 60 to the side
        // at a depth of 10, about 80 degrees off the view axis. Behind lies at z = -20, beyond the
        // camera's back.
        harness.RegisterScene("Board", [this](engine::Scene& scene) {
            SceneObject& camera = scene.CreateObject("Main Camera");
            camera.transform.SetLocalPosition({0, 0, -10});
            camera.AddComponent<engine::Camera>();
            AddBox(scene, "Front", {1, 1, 0});
            AddBox(scene, "Hidden", {1, 1, 4});
            AddBox(scene, "Aside", {60, 0, 0});
            AddBox(scene, "Behind", {0, 0, -20});
            AddBox(scene, "Covered", {-2, -3, 0});
            SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::Canvas>();
            SceneObject& bar = canvas.CreateChild("Bar");
            // The image spans the full width and the lowest 30 percent of the canvas, which puts
            // it over Covered but leaves Front free.
            bar.AddComponent<engine::RectTransform>().Stretch({0, 0}, {1, 0.3f});
            bar.AddComponent<engine::Image>();
            // The scene owns the recorder, so this pointer is valid only while Board stays loaded.
            recorder = &scene.CreateObject("Recorder").AddComponent<TapRecorder>();
        });
        // Loading runs the builder above, which sets the recorder; the tests must not go on
        // without it.
        ASSERT_TRUE(harness.LoadSceneNow("Board"));
    }
    // Gives an empty string when the script held, otherwise the reason it failed.
    std::string Run(const std::string& text) {
        const AutomationOutcome outcome = runner.Run(AutomationScript::Parse(text));
        return outcome.ok ? std::string() : outcome.reason;
    }

    // Declared before the runner, which refers to its engine: members are built in this order and
    // destroyed in reverse.
    engine::HeadlessHarness harness{[] {
        engine::HeadlessHarnessOptions options;
        options.logToConsole = false;
        return options;
    }()};
    LogHistory logHistory;
    // The runner moves the game on through this callback, one frame per call, so no other loop is
    // needed.
    AutomationRunner runner{harness.GetEngine(), [this] { harness.Step(1); }, logHistory,
                            AutomationRunnerOptions{0.5, 60.0}};
    TapRecorder* recorder = nullptr;
};

TEST_F(ColliderClick, TapsWhereTheColliderShows) {
    EXPECT_EQ(Run("click Board/Front"), "");
    // Exactly one entry: a second tap, or one that landed on another box, would fail here.
    EXPECT_EQ(recorder->picked, std::vector<std::string>{"Front"});
}

TEST_F(ColliderClick, FailsWithTheReason) {
    struct Case {
        const char* path;
        const char* reason;
    };
    // Only part of each message is compared, since some go on with a screen position after "at".
    for (const Case& row : {Case{"Board/Hidden", "hits \"Board/Front\" before \"Board/Hidden\""},
                            Case{"Board/Aside", "\"Board/Aside\" is off screen at"},
                            Case{"Board/Behind", "\"Board/Behind\" is behind the camera"},
                            Case{"Board/Covered", "\"Board/Covered\" is covered at"}}) {
        SCOPED_TRACE(row.path);
        const std::string reason = Run(std::string("click ") + row.path);
        EXPECT_NE(reason.find(row.reason), std::string::npos) << reason;
    }
    // A refused click must send no touch at all. Even one that hit no collider would have left
    // "nothing" in the list.
    EXPECT_TRUE(recorder->picked.empty());
}

}  // namespace
}  // namespace client
