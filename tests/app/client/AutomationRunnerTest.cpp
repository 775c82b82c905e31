// Each automation command against a small scene on a headless engine with a stepped clock: what
// passes, and the reason given when it fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/client/automation/AutomationRunner.h"
#include "app/client/automation/AutomationScript.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessHarness.h"

namespace client {
namespace {

using engine::SceneObject;

// Shows its object's first child once `seconds` of game time have passed.
class ShowChildAfter : public engine::Component {
public:
    explicit ShowChildAfter(double seconds) : seconds_(seconds) {}

protected:
    void OnFrame() override {
        // The ActiveSelf check keeps this to one run: once the child is on, later frames neither
        // activate it nor log again.
        if (GetEngine().Time().GameTime() >= seconds_ && !Object().Child(0).ActiveSelf()) {
            Object().Child(0).SetActive(true);
            // The expect-log test waits for this line, so changing its wording breaks that test.
            engine::Log::Info("Ui: the late panel is shown");
        }
    }

private:
    double seconds_;
};

// min and max are fractions of the parent, with y counted from the bottom: {0, 0.75} to {1, 1} is
// the parent's top quarter.
SceneObject& AddBox(SceneObject& parent, std::string name, glm::vec2 min, glm::vec2 max) {
    SceneObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<engine::RectTransform>().Stretch(min, max);
    return object;
}

// Returns the widget rather than its object, so a caller can subscribe or configure it in the same
// expression; Object() leads back to the scene object when a child has to be added.
template <typename T>
T& AddWidget(SceneObject& parent, std::string name, glm::vec2 min, glm::vec2 max) {
    SceneObject& object = AddBox(parent, std::move(name), min, max);
    object.AddComponent<engine::Image>();
    return object.AddComponent<T>();
}

// Only the console output is turned off; the tests still search the lines through harness.Log()
// and the log history.
engine::HeadlessHarnessOptions Quiet() {
    engine::HeadlessHarnessOptions options;
    options.logToConsole = false;
    return options;
}

class AutomationRunnerTest : public ::testing::Test {
protected:
    // Registers three scenes but loads only "Ui". The widget pointers are filled while that scene
    // is being built, so they point into "Ui" and mean nothing to a test that has moved on to
    // "Other" or "Deep".
    void SetUp() override {
        harness.RegisterScene("Ui", [this](engine::Scene& scene) {
            SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::Canvas>();
            // The button covers the top quarter: its centre is at (0.5, 0.875) of the screen.
            go = &AddWidget<engine::Button>(canvas, "btnGo", {0.0f, 0.75f}, {1.0f, 1.0f});
            // status is still null when this is subscribed. That is fine because the callback
            // reads the member at click time, after the next lines have set it.
            go->onClick.Subscribe([this] {
                ++clicks;
                status->text = "Clicked " + std::to_string(clicks);
            });
            status = &AddBox(canvas, "lblStatus", {0.0f, 0.6f}, {1.0f, 0.7f}).AddComponent<engine::Text>();
            status->text = "Ready";
            AddBox(go->Object(), "Label", {0.0f, 0.0f}, {1.0f, 1.0f}).AddComponent<engine::Text>().text =
                "Go";
            name = &AddWidget<engine::InputField>(canvas, "infName", {0.1f, 0.45f}, {0.9f, 0.5f});
            password = &AddWidget<engine::InputField>(canvas, "infPass", {0.1f, 0.5f}, {0.9f, 0.55f});
            password->SetContentType(engine::InputContentType::Password);
            slider = &AddWidget<engine::Slider>(canvas, "sldVolume", {0.1f, 0.3f}, {0.9f, 0.4f});
            // Only the parent is switched off; btnHidden's own flag stays on. Commands aimed at
            // the button therefore have to take its ancestors into account to see that it is not
            // shown.
            SceneObject& hidden = AddBox(canvas, "Hidden", {0.0f, 0.0f}, {1.0f, 0.2f});
            AddWidget<engine::Button>(hidden, "btnHidden", {0.0f, 0.0f}, {1.0f, 1.0f});
            hidden.SetActive(false);
            SceneObject& late = AddBox(canvas, "Late", {0.0f, 0.0f}, {1.0f, 0.2f});
            SceneObject& latePanel = AddBox(late, "Panel", {0.0f, 0.0f}, {1.0f, 1.0f});
            AddWidget<engine::Button>(latePanel, "btnLate", {0.0f, 0.0f}, {1.0f, 1.0f})
                .onClick.Subscribe([this] { ++lateClicks; });
            latePanel.SetActive(false);
            // The component sits on Late, which stays active, and turns on Panel after 1 s of game
            // time. That is inside the runner's 2 s default, so commands without a timeout can
            // still outwait it.
            late.AddComponent<ShowChildAfter>(1.0);
        });
        harness.RegisterScene("Other", [](engine::Scene& scene) { scene.CreateObject("Root"); });
        // Root/A/Item/Label, Root/B/Item/Label, Root/Label and Second/Label, in that order.
        harness.RegisterScene("Deep", [](engine::Scene& scene) {
            SceneObject& root = scene.CreateObject("Root");
            const auto label = [](SceneObject& parent, const char* text) {
                parent.CreateChild("Label").AddComponent<engine::Text>().text = text;
            };
            label(root.CreateChild("A").CreateChild("Item"), "A's item");
            label(root.CreateChild("B").CreateChild("Item"), "B's item");
            label(root, "the root's");
            label(scene.CreateObject("Second"), "the second root's");
        });
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // null widget pointers.
        ASSERT_TRUE(harness.LoadSceneNow("Ui"));
    }

    // Runs a script of one or more lines; the failure's reason, or "" when every command held.
    std::string Run(const std::string& text) {
        const AutomationScript script = AutomationScript::Parse(text);
        // This is EXPECT and not ASSERT because GoogleTest's fatal assertions cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(script.Ok()) << text;
        // The whole outcome is kept, since the returned string holds only the reason; tests read
        // the line, source and quit flag from here until the next Run replaces them.
        last = runner.Run(script);
        return last.ok ? std::string() : last.reason;
    }

    // Members are built in the order declared, and runner takes the engine and logHistory, so both
    // must stay above it.
    engine::HeadlessHarness harness{Quiet()};
    LogHistory logHistory;
    // The runner lets time pass by calling the lambda, which steps the harness one frame, so a 2 s
    // wait costs frames and not two seconds of sleeping. The 2.0 is the timeout for commands that
    // give none, seen in the reasons as "waited 2 s".
    AutomationRunner runner{harness.GetEngine(), [this] { harness.Step(1); }, logHistory,
                            AutomationRunnerOptions{2.0, 60.0}};
    AutomationOutcome last;
    engine::Button* go = nullptr;
    engine::Text* status = nullptr;
    engine::InputField* name = nullptr;
    engine::InputField* password = nullptr;
    engine::Slider* slider = nullptr;
    int clicks = 0;
    int lateClicks = 0;
};

TEST_F(AutomationRunnerTest, WaitLetsThatMuchRealTimePass) {
    const double before = harness.Time().RealTime();
    EXPECT_EQ(Run("wait 1.5"), "");
    // Time moves in whole frames, so the wait may end up to one frame away from 1.5 s; the 1e-9
    // absorbs rounding in the sum of the steps.
    EXPECT_NEAR(harness.Time().RealTime() - before, 1.5, 1.0 / 60.0 + 1e-9);
}

TEST_F(AutomationRunnerTest, WaitSceneHoldsOnceTheSceneIsLoaded) {
    harness.LoadScene("Other");
    EXPECT_EQ(Run("wait-scene Other"), "");
    // "Other" has replaced "Ui" by now, so this can only time out, and it does so after the 0.5 s
    // given on the line instead of the default 2 s.
    EXPECT_EQ(Run("wait-scene Ui 0.5"),
              "the scene \"Ui\" did not load; the active scene is \"Other\" (waited 0.5 s)");
}

TEST_F(AutomationRunnerTest, WaitForHoldsOnceTheObjectIsActive) {
    EXPECT_EQ(Run("wait-for Ui/Canvas/Late/Panel 3"), "");
    // Panel is off until 1 s of game time, so reaching that time shows the command really waited
    // and did not accept an inactive object.
    EXPECT_GE(harness.Time().GameTime(), 1.0);
    EXPECT_EQ(Run("wait-for Ui/Canvas/Hidden/btnHidden 0.25"),
              "\"Ui/Canvas/Hidden/btnHidden\" is not active (waited 0.25 s)");
    // For a missing object the reason names the deepest part of the path that was found and lists
    // its children, inactive ones such as "Hidden" included. Adding a child to the canvas in SetUp
    // changes this text and the similar ones below.
    EXPECT_EQ(Run("wait-for Ui/Canvas/Nothing"),
              "no object at \"Ui/Canvas/Nothing\": \"Ui/Canvas\" has no child \"Nothing\"; its children: "
              "\"btnGo\", \"lblStatus\", \"infName\", \"infPass\", \"sldVolume\", \"Hidden\", \"Late\" "
              "(waited 2 s)");
    EXPECT_EQ(Run("wait-for Lobby/Canvas 0.1"),
              "no scene \"Lobby\" (the active scene is \"Ui\"; the objects that live across scenes are under "
              "\"Persistent\") (waited 0.1 s)");
}

TEST_F(AutomationRunnerTest, ClickPressesTheButtonThroughTheInput) {
    EXPECT_EQ(Run("click Ui/Canvas/btnGo"), "");
    EXPECT_EQ(clicks, 1);
    // The reason blames the ancestor that is switched off, not the button, whose own flag is on.
    // The test looks for parts of the text, so anything else in the reason is left open.
    const std::string hidden = Run("click Ui/Canvas/Hidden/btnHidden");
    EXPECT_NE(hidden.find("\"Ui/Canvas/Hidden/btnHidden\" is hidden (\"Ui/Canvas/Hidden\" is not shown)"),
              std::string::npos)
        << hidden;
    EXPECT_NE(hidden.find("(waited 2 s)"), std::string::npos) << hidden;
    go->interactable = false;
    EXPECT_NE(Run("click Ui/Canvas/btnGo").find("is not interactable"), std::string::npos);
    // Still 1 from the first click: the click on the disabled button failed without reaching
    // onClick.
    EXPECT_EQ(clicks, 1);
}

TEST_F(AutomationRunnerTest, ClickWaitsForItsTargetToBeShown) {
    // click takes no timeout argument, so the default of 2 s applies; the panel appears after 1 s
    // and the button is pressed once.
    EXPECT_EQ(Run("click Ui/Canvas/Late/Panel/btnLate"), "");
    EXPECT_EQ(lateClicks, 1);
    EXPECT_GE(harness.Time().GameTime(), 1.0);
}

TEST_F(AutomationRunnerTest, TypeWritesIntoTheField) {
    EXPECT_EQ(Run("type Ui/Canvas/infName \"Sam Lee\""), "");
    EXPECT_EQ(name->GetText(), "Sam Lee");
    // This reason carries no waited time, unlike the timeouts in the other tests.
    EXPECT_EQ(Run("type Ui/Canvas/lblStatus x"), "\"Ui/Canvas/lblStatus\" has no input field");
}

TEST_F(AutomationRunnerTest, TapAndDragUseScreenFractionsFromTheBottom) {
    // The button spans y 0.75 to 1, so 0.875 is its middle when counted from the bottom. Counted
    // from the top, this tap would miss and the next one, at 0.1, would hit, so the pair pins down
    // the direction.
    EXPECT_EQ(Run("tap 0.5 0.875"), "");
    EXPECT_EQ(clicks, 1);
    // tap names no object, so it passes even where it presses nothing the test counts.
    EXPECT_EQ(Run("tap 0.5 0.1"), "");
    EXPECT_EQ(clicks, 1);
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    slider->SetValue(0.5f);
    // The drag runs along y 0.35, the middle of the slider's 0.3 to 0.4, from its centre at x 0.5
    // to its left edge at 0.1 in 0.25 s. The value thus drops from 0.5 towards 0, and the check
    // below leaves a small margin.
    EXPECT_EQ(Run("drag 0.5 0.35 0.1 0.35 0.25"), "");
    EXPECT_LT(slider->Value(), 0.05f);
}

TEST_F(AutomationRunnerTest, ExpectTextComparesTheTextShown) {
    EXPECT_EQ(Run("expect-text Ui/Canvas/lblStatus Ready"), "");
    // Both commands are in one script, so the second sees the text the first one's click has set.
    EXPECT_EQ(Run("click Ui/Canvas/btnGo\nexpect-text Ui/Canvas/lblStatus \"Clicked 1\""), "");
    EXPECT_EQ(Run("expect-text Ui/Canvas/lblStatus Ready"),
              "\"Ui/Canvas/lblStatus\" shows \"Clicked 1\", not \"Ready\" (waited 2 s)");
    // Late's panel does appear during these 2 s, but its button has no label, so there is still no
    // text to compare.
    EXPECT_EQ(Run("expect-text Ui/Canvas/Late Ready"), "\"Ui/Canvas/Late\" has no text (waited 2 s)");
    EXPECT_EQ(Run("expect-text Ui/Canvas/lblStatus Ready 0.5"),
              "\"Ui/Canvas/lblStatus\" shows \"Clicked 1\", not \"Ready\" (waited 0.5 s)");
}

TEST_F(AutomationRunnerTest, ExpectTextOnAButtonReadsItsLabel) {
    // btnGo has no Text of its own; "Go" comes from its child "Label".
    EXPECT_EQ(Run("expect-text Ui/Canvas/btnGo Go"), "");
    EXPECT_EQ(Run("expect-text Ui/Canvas/btnGo Stop"),
              "\"Ui/Canvas/btnGo\" shows \"Go\", not \"Stop\" (waited 2 s)");
    EXPECT_EQ(Run("expect-text Ui/Canvas/Hidden/btnHidden Go"),
              "\"Ui/Canvas/Hidden/btnHidden\" has no text (waited 2 s)")
        << "a button without a label has no text";
}

// "**" stands for any number of objects, none included; the first object in hierarchy order wins.
TEST_F(AutomationRunnerTest, TwoStarsStandForAnyObjectsInBetween) {
    // This only asks for the scene; the wait-scene command below steps the engine until it is the
    // active one, before any path is looked up in it.
    harness.LoadScene("Deep");
    ASSERT_EQ(Run("wait-scene Deep"), "");
    struct Case {
        const char* path;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"Deep/**/Label", "A's item"},
        {"Deep/Root/**/Label", "A's item"},
        {"Deep/**/B/**/Label", "B's item"},
        {"Deep/**/B/Item/Label", "B's item"},
        {"Deep/**/Root/Label", "the root's"},
        {"Deep/Root/Label", "the root's"},
        {"Deep/Second/**/Label", "the second root's"},
        {"Deep/**/Second/Label", "the second root's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Run(std::string("expect-text ") + c.path + " \"" + c.text + "\""), "");
    }
    // Once the stars are reached, no single parent lacks the child, so the reason names the part
    // before the stars instead of listing children.
    EXPECT_EQ(Run("expect-text Deep/**/Nothing x"),
              "no object at \"Deep/**/Nothing\": nothing under \"Deep\" fits (waited 2 s)");
    EXPECT_EQ(Run("expect-text Deep/Root/A/**/Nothing x"),
              "no object at \"Deep/Root/A/**/Nothing\": nothing under \"Deep/Root/A\" fits (waited 2 s)");
    // Here the path already breaks at "C", before the stars, so the reason is the ordinary one
    // with the list of children.
    EXPECT_EQ(Run("expect-text Deep/Root/C/**/Label x"),
              "no object at \"Deep/Root/C/**/Label\": \"Deep/Root\" has no child \"C\"; its children: \"A\", "
              "\"B\", \"Label\" (waited 2 s)");
    EXPECT_EQ(Run("expect-text Deep/Third x"),
              "no object at \"Deep/Third\": the scene \"Deep\" has no root \"Third\"; its roots: \"Root\", "
              "\"Second\" (waited 2 s)");
    EXPECT_EQ(Run("expect-text Deep/Root/A/Item/Label/Deeper x"),
              "no object at \"Deep/Root/A/Item/Label/Deeper\": \"Deep/Root/A/Item/Label\" has no child "
              "\"Deeper\"; it has no children (waited 2 s)");
}

TEST_F(AutomationRunnerTest, EveryCommandTakesTwoStarPaths) {
    // The stars also reach inactive objects: Panel is off when the click starts looking, and
    // btnHidden must be found before it can be reported as not active.
    EXPECT_EQ(Run("click Ui/**/btnLate\nwait-for Ui/**/Late/Panel\nexpect-active Ui/**/btnHidden false"), "");
    EXPECT_EQ(lateClicks, 1);
    EXPECT_EQ(Run("type Ui/**/infName Sam"), "");
    EXPECT_EQ(name->GetText(), "Sam");
}

// The driver echoes each line into the log; a password typed by a script stays out of it.
TEST_F(AutomationRunnerTest, TheEchoOfATypeCommandHidesAPassword) {
    EXPECT_EQ(Run("type Ui/Canvas/infPass \"s3cret é\"\ntype Ui/Canvas/infName Sam"), "");
    // The field gets the real text, including the character outside ASCII; only the echo in the
    // log is masked.
    EXPECT_EQ(password->GetText(), "s3cret é");
    EXPECT_FALSE(harness.Log().Contains("s3cret")) << "the password reached the log";
    EXPECT_TRUE(harness.Log().Contains("Automation: line 1: type Ui/Canvas/infPass ********"));
    EXPECT_TRUE(harness.Log().Contains("Automation: line 2: type Ui/Canvas/infName Sam"))
        << "other fields are echoed as written";

    // With the field switched off the command fails, which tests the other way out for the
    // password: Describe quotes the source line, so that has to be masked too.
    password->Object().SetActive(false);
    EXPECT_NE(Run("type Ui/Canvas/infPass hunter2"), "");
    EXPECT_EQ(AutomationRunner::Describe(last).find("hunter2"), std::string::npos)
        << AutomationRunner::Describe(last);
    EXPECT_NE(Run("type Ui/Canvas/NoField hunter3"), "");
    EXPECT_FALSE(harness.Log().Contains("hunter3")) << "a field not found yet may be a password field";
}

TEST_F(AutomationRunnerTest, ExpectActiveComparesTheObjectsState) {
    // btnHidden counts as inactive although only its parent is off; the state compared is the one
    // in the hierarchy, not the object's own flag.
    EXPECT_EQ(Run("expect-active Ui/Canvas/btnGo true\nexpect-active Ui/Canvas/Hidden/btnHidden false"), "");
    EXPECT_EQ(Run("expect-active Ui/Canvas/Late/Panel true"), "");
    EXPECT_EQ(Run("expect-active Ui/Canvas/btnGo false"), "\"Ui/Canvas/btnGo\" is active (waited 2 s)");
    EXPECT_EQ(Run("expect-active Ui/Canvas/Hidden true"), "\"Ui/Canvas/Hidden\" is not active (waited 2 s)");
    // A missing object does not pass for an inactive one, so a misspelt path fails even when false
    // is expected.
    EXPECT_EQ(
        Run("expect-active Ui/Canvas/Gone false"),
        "no object at \"Ui/Canvas/Gone\": \"Ui/Canvas\" has no child \"Gone\"; its children: \"btnGo\", "
        "\"lblStatus\", \"infName\", \"infPass\", \"sldVolume\", \"Hidden\", \"Late\" (waited 2 s)");
}

TEST_F(AutomationRunnerTest, ExpectLogFindsALineLoggedBeforeOrWhileItWaits) {
    // Logged before the script starts, so it is found only because logHistory has been collecting
    // since the fixture was built. The "late panel" line below arrives about 1 s in, while the
    // command is waiting.
    engine::Log::Info("LoginPageMng: Login successfully");
    EXPECT_EQ(Run("expect-log \"Login successfully\""), "");
    EXPECT_EQ(Run("expect-log \"late panel is shown\""), "");
    EXPECT_EQ(Run("expect-log Wrong_Pass"), "no log line contains \"Wrong_Pass\" (waited 2 s)");
    EXPECT_EQ(Run("expect-log Wrong_Pass 0.5"), "no log line contains \"Wrong_Pass\" (waited 0.5 s)");
}

TEST_F(AutomationRunnerTest, ScreenshotWritesAPngWhereARendererRunsAndFailsWithoutOne) {
    // The process id keeps test processes that share the temporary directory from writing to the
    // same file.
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                       ("automation-shot-" + std::to_string(::getpid()) + ".png");
    // Clears a leftover from an earlier run, which could otherwise be read back as this run's
    // picture; removing a file that does not exist is no error.
    std::filesystem::remove(file);
    harness.Step(1);
#if defined(PARCELORA_CLIENT_SDL)
    EXPECT_EQ(Run("screenshot \"" + file.string() + "\""), "");
    std::ifstream png(file, std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    // A PNG file starts with a byte outside ASCII followed by the letters "PNG", hence the offset
    // of 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(file);
#else
    EXPECT_EQ(Run("screenshot \"" + file.string() + "\""),
              "this build cannot write PNG files (it has no windowed platform)");
#endif

    // The missing renderer is reported ahead of the missing PNG support, so the reason below is
    // the same in both builds.
    harness.Platform().SetRendering(false);
    EXPECT_EQ(Run("screenshot shot.png"),
              "no renderer: this run draws nothing (headless), so there is no picture to save");
    EXPECT_FALSE(std::filesystem::exists("shot.png"));
}

TEST_F(AutomationRunnerTest, QuitEndsTheScriptAndAsksTheEngineToQuit) {
    // quit ends the script as a success, so the reason is empty, and the click after it never
    // runs, as the count of 0 shows.
    EXPECT_EQ(Run("quit\nclick Ui/Canvas/btnGo"), "");
    EXPECT_TRUE(last.quit);
    EXPECT_TRUE(harness.GetEngine().QuitRequested());
    EXPECT_EQ(clicks, 0);
}

TEST_F(AutomationRunnerTest, AProgramQuittingOnItsOwnCutsAWaitShortWithItsOwnReason) {
    // Plays the part of a program that closes by itself: from 0.5 s on, the hook asks the engine
    // to quit while the script is still waiting.
    harness.Platform().SetPollHook([](engine::Engine& engine) {
        if (engine.Time().RealTime() > 0.5) engine.RequestQuit();
    });
    // "Other" is never loaded, so without the quit this would run its full 5 s and report a
    // timeout. The time check below shows that it stopped early.
    EXPECT_EQ(Run("wait-scene Other 5\nclick Ui/Canvas/btnGo"), "the program quit before the command held");
    EXPECT_EQ(last.line, 1);
    EXPECT_LT(harness.Time().RealTime(), 1.0);
    // The quit request is still standing when this second script starts, so its first command is
    // refused with a different reason and nothing is pressed.
    EXPECT_EQ(Run("click Ui/Canvas/btnGo"), "the program is quitting");
    EXPECT_EQ(clicks, 0);
}

TEST_F(AutomationRunnerTest, StopsAtTheFirstFailingCommandAndNamesItsLine) {
    EXPECT_NE(Run("# start\nclick Ui/Canvas/btnGo\n\nclick Ui/Canvas/btnNone\nclick Ui/Canvas/btnGo\n"), "");
    EXPECT_EQ(last.line, 4);
    EXPECT_EQ(last.source, "click Ui/Canvas/btnNone");
    EXPECT_EQ(clicks, 1);
    // Describe joins the line number, the command as written and the reason, separated by colons.
    EXPECT_EQ(
        AutomationRunner::Describe(last),
        "line 4: click Ui/Canvas/btnNone: no object at \"Ui/Canvas/btnNone\": \"Ui/Canvas\" has no child "
        "\"btnNone\"; its children: \"btnGo\", \"lblStatus\", \"infName\", \"infPass\", \"sldVolume\", "
        "\"Hidden\", \"Late\" (waited 2 s)");
}

}  // namespace
}  // namespace client
