/*
 * Checks how a trigger volume reports colliders that enter it, in a headless engine stepped by
 * hand. The fixture builds one volume at {0, 0, -2}, and each test adds or moves boxes around it.
 * Nothing is expected to be reported until harness.Step() runs, so tests arrange positions first,
 * step, and then compare the recorded names. Entries are recorded twice, through the overridden
 * hook into hooked and through the event into raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene3d/BoxCollider.h"
#include "engine/scene3d/TriggerVolume.h"
#include "platform/headless/HeadlessHarness.h"

namespace engine {
namespace {

HeadlessHarnessOptions QuietHarness() {
    HeadlessHarnessOptions options;
    options.logToConsole = false;
    return options;
}

// Records what its hook and its event report.
class RecordingVolume : public TriggerVolume {
public:
    std::vector<std::string> hooked;

protected:
    void OnColliderEntered(BoxCollider& other) override { hooked.push_back(other.Object().name); }
};

// The scene has to be registered before it is loaded, and loaded before ActiveScene() is used to
// create objects. The recording handler is subscribed here, ahead of any handler a test adds.
class TriggerVolumeTest : public ::testing::Test {
protected:
    TriggerVolumeTest() : harness(QuietHarness()) {
        harness.RegisterScene("Board", [](Scene&) {});
        harness.LoadSceneNow("Board");
        SceneObject& object = harness.GetEngine().ActiveScene().CreateObject("Trigger");
        object.transform.SetPosition({0, 0, -2});
        object.AddComponent<BoxCollider>().isTrigger = true;
        volume = &object.AddComponent<RecordingVolume>();
        volume->colliderEntered.Subscribe(
            [this](BoxCollider& other) { raised.push_back(other.Object().name); });
    }

    // Adds a collider that is not made a trigger. The object's name is what later turns up in
    // raised and hooked.
    BoxCollider& AddBox(const std::string& name, const glm::vec3& position) {
        SceneObject& object = harness.GetEngine().ActiveScene().CreateObject(name);
        object.transform.SetPosition(position);
        return object.AddComponent<BoxCollider>();
    }

    HeadlessHarness harness;
    RecordingVolume* volume = nullptr;
    std::vector<std::string> raised;
};

using Names = std::vector<std::string>;

TEST_F(TriggerVolumeTest, AColliderEnteringIsReportedOnceWhileItStays) {
    BoxCollider& line = AddBox("Line 12", {0, 0, 5});
    harness.Step(3);
    EXPECT_TRUE(raised.empty());
    // Half a unit off the volume's centre in x and z, which is near enough to count as inside.
    line.Object().transform.SetPosition({0.5f, 0, -1.5f});
    harness.Step();
    EXPECT_EQ(raised, Names{"Line 12"});
    EXPECT_EQ(volume->hooked, Names{"Line 12"});
    harness.Step(10);
    line.Object().transform.SetPosition({0.2f, 0, -2.0f});  // moving inside is staying
    harness.Step(10);
    EXPECT_EQ(raised, Names{"Line 12"});
    // Leaving and coming back is a new entry.
    line.Object().transform.SetPosition({0, 0, 5});
    harness.Step();
    line.Object().transform.SetPosition({0, 0, -2});
    harness.Step();
    EXPECT_EQ(raised, (Names{"Line 12", "Line 12"}));
}

// Face2 sits 0.9 from the volume's centre in x and is reported, while Far sits 4 away in y and is
// not. Hidden and Disabled share the volume's exact position, so only their inactive state can
// keep them out.
TEST_F(TriggerVolumeTest, ReportsEachColliderThatEntersAndIgnoresHiddenOnes) {
    AddBox("Face1", {0, 0, -2.5f});
    AddBox("Face2", {0.9f, 0, -2});
    AddBox("Far", {0, 4, -2});
    BoxCollider& hidden = AddBox("Hidden", {0, 0, -2});
    hidden.Object().SetActive(false);
    BoxCollider& disabled = AddBox("Disabled", {0, 0, -2});
    disabled.SetEnabled(false);
    harness.Step();
    EXPECT_EQ(raised, (Names{"Face1", "Face2"}));
    // Being shown inside the volume is entering it.
    hidden.Object().SetActive(true);
    harness.Step();
    EXPECT_EQ(raised, (Names{"Face1", "Face2", "Hidden"}));
}

// Hiding the volume makes it forget who was inside, so Face1 is reported a second time although it
// never moved. Face2 arrived while the volume was hidden and is reported for the first time.
TEST_F(TriggerVolumeTest, AHiddenVolumeChecksNothingAndReportsWhatIsInsideWhenShownAgain) {
    AddBox("Face1", {0, 0, -2});
    harness.Step();
    ASSERT_EQ(raised, Names{"Face1"});
    volume->Object().SetActive(false);
    harness.Step(3);
    AddBox("Face2", {0, 0, -2});
    harness.Step(3);
    EXPECT_EQ(raised, Names{"Face1"});
    volume->Object().SetActive(true);
    harness.Step();
    EXPECT_EQ(raised, (Names{"Face1", "Face1", "Face2"}));
}

// The box is moved into the volume before any step has run, so a check after the destruction would
// have something to report. The volume pointer must not be used once Destroy has been called.
TEST_F(TriggerVolumeTest, ADestroyedVolumeStopsChecking) {
    AddBox("Face1", {0, 10, 0}).Object().transform.SetPosition({0, 0, -2});
    Destroy(volume->Object());
    harness.Step(3);
    EXPECT_TRUE(raised.empty());
}

TEST_F(TriggerVolumeTest, AHandlerHidingTheVolumeEndsTheReports) {
    // Runs after the fixture's own handler, so Face1 is recorded before the volume is hidden. Both
    // boxes are inside in the same step, and Face2 would follow if the volume did not stop partway
    // through its reports.
    volume->colliderEntered.Subscribe([this](BoxCollider&) { volume->Object().SetActive(false); });
    AddBox("Face1", {0, 0, -2});
    AddBox("Face2", {0, 0, -2});
    harness.Step();
    EXPECT_EQ(raised, Names{"Face1"});
}

}  // namespace
}  // namespace engine
