// Hooks of components as objects are shown, hidden, destroyed and carried across scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/headless/HeadlessHarness.h"

namespace engine {
namespace {

// Writes one line per hook, such as "C OnShown", to a vector owned by the test. Engine shutdown
// also runs hooks, so the vector must outlive the engine: tests declare the log before the
// harness, and locals are destroyed in reverse order.
class Hooks : public Component {
public:
    explicit Hooks(std::vector<std::string>* log, std::string label = "C")
        : log_(log), label_(std::move(label)) {}
    int frames = 0;

protected:
    void OnCreate() override { log_->push_back(label_ + " OnCreate"); }
    void OnShown() override { log_->push_back(label_ + " OnShown"); }
    void OnHidden() override { log_->push_back(label_ + " OnHidden"); }
    void OnFirstFrame() override { log_->push_back(label_ + " OnFirstFrame"); }
    // Counted instead of logged, so that stepping frames does not fill the log the tests compare.
    void OnFrame() override { ++frames; }
    void OnDestroyed() override { log_->push_back(label_ + " OnDestroyed"); }
    void OnApplicationPause(bool paused) override {
        log_->push_back(label_ + (paused ? " paused" : " resumed"));
    }

private:
    std::vector<std::string>* log_;
    std::string label_;
};

using Lines = std::vector<std::string>;

TEST(Lifecycle, ShownAndHiddenFollowTheHierarchy) {
    Lines log;
    HeadlessHarness h;
    SceneObject& parent = h.GetEngine().ActiveScene().CreateObject("Parent");
    SceneObject& child = parent.CreateChild("Child");
    Hooks& hooks = child.AddComponent<Hooks>(&log);

    // The field expected holds only the lines this action adds, not the whole log so far.
    struct Case {
        const char* action;
        std::function<void()> act;
        Lines expected;
        bool activeAndEnabled;
    };
    // Each row acts on the state left by the one before. A component counts as shown only while it
    // is enabled and its object and all ancestors are active, and a hook runs only when that
    // combined result changes. Hiding the child under a hidden parent therefore logs nothing.
    const Case cases[] = {
        {"(added)", [] {}, {"C OnCreate", "C OnShown"}, true},
        {"hide parent", [&] { parent.SetActive(false); }, {"C OnHidden"}, false},
        {"hide child under hidden parent", [&] { child.SetActive(false); }, {}, false},
        {"show parent, child still hidden", [&] { parent.SetActive(true); }, {}, false},
        {"show child", [&] { child.SetActive(true); }, {"C OnShown"}, true},
        {"disable", [&] { hooks.SetEnabled(false); }, {"C OnHidden"}, false},
        {"hide parent while disabled", [&] { parent.SetActive(false); }, {}, false},
        {"enable under hidden parent", [&] { hooks.SetEnabled(true); }, {}, false},
        {"show parent", [&] { parent.SetActive(true); }, {"C OnShown"}, true},
        {"show again (no change)", [&] { parent.SetActive(true); }, {}, true},
    };
    // Starts at 0 so that the "(added)" row, which does nothing, picks up the two lines
    // AddComponent wrote before the loop.
    size_t seen = 0;
    for (const Case& c : cases) {
        c.act();
        // Copies the lines from the previous end of the log onwards; the mark is then moved up for
        // the next row.
        const Lines got(log.begin() + static_cast<std::ptrdiff_t>(seen), log.end());
        seen = log.size();
        EXPECT_EQ(got, c.expected) << c.action;
        EXPECT_EQ(hooks.IsActiveAndEnabled(), c.activeAndEnabled) << c.action;
    }
}

TEST(Lifecycle, CreatedWhenFirstShownAndFirstFrameWhenActive) {
    Lines log;
    HeadlessHarness h;
    SceneObject& hidden = h.GetEngine().ActiveScene().CreateObject("Hidden");
    // Hidden before the component is added; on an active object AddComponent would run OnCreate at
    // once.
    hidden.SetActive(false);
    Hooks& hooks = hidden.AddComponent<Hooks>(&log);
    h.Step(2);
    EXPECT_TRUE(log.empty()) << "nothing before the object is shown";
    hidden.SetActive(true);
    EXPECT_EQ(log, (Lines{"C OnCreate", "C OnShown"}));
    hidden.SetActive(false);
    hidden.SetActive(true);
    EXPECT_EQ(log, (Lines{"C OnCreate", "C OnShown", "C OnHidden", "C OnShown"})) << "OnCreate only once";
    // The object is active again, but its component has not yet had a frame. Disabling it puts
    // OnFirstFrame off until it is enabled.
    hooks.SetEnabled(false);
    h.Step(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "C OnFirstFrame"), 0) << "no first frame while disabled";
    hooks.SetEnabled(true);
    h.Step(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "C OnFirstFrame"), 1);
    // Both frames after enabling are counted, so OnFrame also runs in the frame of OnFirstFrame.
    EXPECT_EQ(hooks.frames, 2);
}

TEST(Lifecycle, DestroyIsDeferredButFindsForgetAtOnce) {
    Lines log;
    HeadlessHarness h;
    Engine& engine = h.GetEngine();
    SceneObject& root = engine.ActiveScene().CreateObject("Root");
    SceneObject& doomed = root.CreateChild("Doomed");
    doomed.CreateChild("Inner").AddComponent<Hooks>(&log, "Inner");
    doomed.AddComponent<Hooks>(&log, "Doomed");
    Hooks& lone = root.AddComponent<Hooks>(&log, "Lone");
    // This first frame gets creation and OnFirstFrame over with, so that the cleared log holds
    // only what destruction adds.
    h.Step(1);
    log.clear();

    // Destroys from inside a frame to show the time between the call and the end of that frame.
    // The next Step is the second frame, and the count already reads 2 when this phase runs.
    engine.AddPhaseHook(FramePhase::Network, [&] {
        if (engine.Time().FrameCount() != 2) return;
        Destroy(doomed);
        Destroy(lone);
        EXPECT_TRUE(doomed.IsDestroyed());
        // The destroyed object can still be read until the frame ends and still gives its own
        // child, while searches and counts that start from Root no longer see it.
        EXPECT_TRUE(doomed.Child(0).IsDestroyed()) << "descendants are destroyed with it";
        EXPECT_EQ(root.Find("Doomed"), nullptr);
        EXPECT_EQ(engine.FindObject("Root/Doomed/Inner"), nullptr);
        EXPECT_EQ(root.ChildCount(), 0u);
        EXPECT_EQ(root.GetComponent<Hooks>(), nullptr);
        EXPECT_TRUE(engine.FindComponentsOfType<Hooks>(true).empty());
        EXPECT_TRUE(log.empty()) << "no hook before the end of the frame";
    });
    h.Step(1);
    // The order is not that of the Destroy calls, since Lone comes first though it was destroyed
    // second. A parent's component goes before its child's, and each gets OnHidden before
    // OnDestroyed.
    EXPECT_EQ(log, (Lines{"Lone OnHidden", "Lone OnDestroyed", "Doomed OnHidden", "Doomed OnDestroyed",
                          "Inner OnHidden", "Inner OnDestroyed"}));
}

TEST(Lifecycle, DestroyingADestroyedOrNeverCreatedComponentIsQuiet) {
    Lines log;
    HeadlessHarness h;
    SceneObject& hidden = h.GetEngine().ActiveScene().CreateObject("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Hooks>(&log);
    // The second call on the same object does nothing. The component was never shown, so OnCreate
    // never ran and there is nothing for OnDestroyed to undo.
    Destroy(hidden);
    Destroy(hidden);
    h.Step(1);
    EXPECT_TRUE(log.empty()) << "OnDestroyed only for components that were created";
}

// Stands for a set of managers placed in a scene that is loaded more than once. The counters are
// static because they must count across all copies.
class Singleton : public Component {
public:
    static inline int created = 0;
    static inline int destroyedCopies = 0;
    static inline int onDestroyed = 0;

protected:
    void OnCreate() override {
        ++created;
        // A second copy destroys itself; the first one becomes persistent and wakes its managers,
        // which sit on hidden children so that a second copy never wakes them.
        auto all = GetEngine().FindComponentsOfType<Singleton>(true);
        // The search includes the component itself, so 1 means it is the first. Anything above
        // that means an earlier copy lives on in the persistent set.
        if (all.size() > 1) {
            ++destroyedCopies;
            // Destroys the whole object, hidden children included. The return then keeps the copy
            // from reaching the loop that would show them.
            Destroy(Object());
            return;
        }
        // Works only on a root, which the "Managers" object is.
        Object().MarkPersistent();
        for (SceneObject& child : Object().Children()) child.SetActive(true);
    }
    void OnDestroyed() override { ++onDestroyed; }
};

class Manager : public Component {
public:
    static inline int created = 0;

protected:
    void OnCreate() override { ++created; }
};

TEST(Lifecycle, PersistentObjectsSurviveLoadsAndASecondCopyDestroysItself) {
    // Static counters keep their values between tests and repeated runs, so they are set to 0
    // here.
    Singleton::created = 0;
    Singleton::destroyedCopies = 0;
    Singleton::onDestroyed = 0;
    Manager::created = 0;
    Lines log;
    HeadlessHarness h;
    Engine& engine = h.GetEngine();
    h.RegisterScene("Start", [&](Scene& scene) {
        SceneObject& managers = scene.CreateObject("Managers");
        SceneObject& sound = managers.CreateChild("Sound");
        // Hidden before Manager is added, so that its OnCreate waits until Singleton shows the
        // child. The child is also built before Singleton is added, so the loop in Singleton's
        // OnCreate finds it.
        sound.SetActive(false);
        sound.AddComponent<Manager>();
        managers.AddComponent<Singleton>();
        scene.CreateObject("StartOnly").AddComponent<Hooks>(&log, "StartOnly");
    });
    h.RegisterScene("Other", [](Scene& scene) { scene.CreateObject("OtherOnly"); });

    ASSERT_TRUE(h.LoadSceneNow("Start"));
    // The engine's lookup also covers persistent objects, while the scene's own Find below does
    // not.
    SceneObject* managers = engine.FindObject("Managers");
    ASSERT_NE(managers, nullptr);
    EXPECT_TRUE(managers->IsPersistent());
    EXPECT_EQ(engine.ActiveScene().Find("Managers"), nullptr) << "moved out of the scene";

    ASSERT_TRUE(h.LoadSceneNow("Other"));
    EXPECT_EQ(engine.FindObject("StartOnly"), nullptr);
    EXPECT_NE(engine.FindObject("OtherOnly"), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "StartOnly OnDestroyed"), 1)
        << "a scene switch runs OnDestroyed";

    EXPECT_EQ(Manager::created, 1);
    ASSERT_TRUE(h.LoadSceneNow("Start"));  // back at the start: a second copy of the managers
    // The copy's OnCreate ran as well, so created is 2 although only one Singleton remains.
    EXPECT_EQ(Singleton::created, 2);
    EXPECT_EQ(Singleton::destroyedCopies, 1);
    EXPECT_EQ(Singleton::onDestroyed, 1) << "the copy is gone by the end of the loading frame";
    EXPECT_EQ(Manager::created, 1) << "the copy's managers never woke";
    EXPECT_NE(engine.FindObject("Managers/Sound"), nullptr);
    h.Step(1);
    EXPECT_EQ(engine.FindComponentsOfType<Singleton>(true).size(), 1u);
    // Compares addresses, since a new object of the same name would pass a lookup by name.
    EXPECT_EQ(engine.FindObject("Managers"), managers) << "the first copy stays";
    EXPECT_EQ(engine.PersistentObjects().Roots().size(), 1u);
}

TEST(Lifecycle, LoadingAnUnknownSceneFailsCleanly) {
    HeadlessHarness h;
    Engine& engine = h.GetEngine();
    h.RegisterScene("Known", [](Scene& scene) { scene.CreateObject("Here"); });
    ASSERT_TRUE(h.LoadSceneNow("Known"));
    // An unregistered name fails at once, without waiting for a frame. The current scene is kept,
    // which the three frames below confirm.
    SceneLoad load = engine.LoadScene("Unknown");
    EXPECT_TRUE(load.Failed());
    EXPECT_FALSE(load.IsDone());
    EXPECT_TRUE(h.Log().Contains(LogLevel::Error, "Unknown"));
    h.Step(3);
    EXPECT_EQ(engine.ActiveScene().Name(), "Known");
    EXPECT_NE(engine.FindObject("Here"), nullptr);
}

TEST(Lifecycle, ANewerLoadReplacesAPendingOne) {
    HeadlessHarness h;
    Engine& engine = h.GetEngine();
    int builtA = 0;
    h.RegisterScene("A", [&](Scene&) { ++builtA; });
    h.RegisterScene("B", [](Scene&) {});
    // LoadScene only leaves a request, and the build happens in a later frame. The second request
    // takes its place, so the builder of A never runs and its load reports failure.
    SceneLoad a = engine.LoadScene("A");
    SceneLoad b = engine.LoadScene("B");
    h.Step(1);
    EXPECT_TRUE(a.Failed());
    EXPECT_TRUE(b.IsDone());
    EXPECT_EQ(builtA, 0);
    EXPECT_EQ(engine.ActiveScene().Name(), "B");
    EXPECT_TRUE(engine.HasScene("A"));
    EXPECT_FALSE(engine.HasScene("a")) << "names are exact";
}

TEST(Lifecycle, ExceptionsInHooksAreLoggedAndTheFrameGoesOn) {
    Lines log;
    HeadlessHarness h;
    // Sits on an object created before "Good", so its exception must be caught per component for
    // the later one to get its frame.
    struct Thrower : Component {
        void OnFrame() override { throw std::runtime_error("boom"); }
    };
    h.GetEngine().ActiveScene().CreateObject("Bad").AddComponent<Thrower>();
    Hooks& good = h.GetEngine().ActiveScene().CreateObject("Good").AddComponent<Hooks>(&log);
    h.Step(3);
    EXPECT_EQ(good.frames, 3);
    // One line per frame shows that the component is not disabled after it throws.
    EXPECT_EQ(h.Log().Count("OnFrame of 'Bad' failed: boom"), 3u);
}

TEST(Lifecycle, ApplicationPauseReachesActiveComponentsAndTheEvent) {
    Lines log;
    HeadlessHarness h;
    Engine& engine = h.GetEngine();
    engine.ActiveScene().CreateObject("Shown").AddComponent<Hooks>(&log, "Shown");
    SceneObject& hidden = engine.ActiveScene().CreateObject("Hidden");
    hidden.AddComponent<Hooks>(&log, "Hidden");
    // An inactive object gets no pause calls, so no "Hidden" line may appear below.
    hidden.SetActive(false);
    log.clear();
    std::vector<bool> events;
    engine.applicationPaused.Subscribe([&](bool paused) { events.push_back(paused); });
    // Both changes are queued before one frame and are delivered in that frame one by one, in
    // order, not merged into the final state.
    h.Platform().QueuePause(true);
    h.Platform().QueuePause(false);
    EXPECT_TRUE(log.empty()) << "reported at the next platform events step";
    h.Step(1);
    EXPECT_EQ(log, (Lines{"Shown paused", "Shown resumed", "Shown OnFirstFrame"}))
        << "platform events come first";
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

TEST(Lifecycle, QuitIsHandedToThePlatform) {
    HeadlessHarness h;
    EXPECT_FALSE(h.GetEngine().QuitRequested());
    h.GetEngine().RequestQuit();
    // A repeated request is not passed on, so the platform's count stays 1.
    h.GetEngine().RequestQuit();
    EXPECT_TRUE(h.GetEngine().QuitRequested());
    EXPECT_EQ(h.Platform().FakeApp().QuitRequestCount(), 1);

    HeadlessHarness closed;
    // Closing the window arrives as a platform event, and handling it in the step sets the same
    // quit flag.
    closed.Platform().QueueWindowClose();
    closed.Step(1);
    EXPECT_TRUE(closed.GetEngine().QuitRequested());
}

TEST(Lifecycle, CurrentIsTheEngineConstructedLast) {
    auto first = std::make_unique<HeadlessHarness>();
    EXPECT_EQ(Engine::Current(), &first->GetEngine());
    {
        HeadlessHarness second;
        EXPECT_EQ(Engine::Current(), &second.GetEngine());
    }
    // Destroying the current engine leaves none current; it does not fall back to the first,
    // although that one is still alive.
    EXPECT_EQ(Engine::Current(), nullptr);
    first.reset();
    EXPECT_EQ(Engine::Current(), nullptr);
}

TEST(Lifecycle, MissingServicesThrow) {
    HeadlessHarness h;
    // This harness registers neither service. Asking for one throws instead of returning null.
    EXPECT_THROW(h.GetEngine().Settings(), std::logic_error);
    EXPECT_THROW(h.GetEngine().Random(), std::logic_error);
}

TEST(Lifecycle, EngineShutdownRunsOnDestroyed) {
    // Declared outside the block because the hooks under test write to it while the harness is
    // being destroyed at the closing brace.
    Lines log;
    {
        HeadlessHarness h;
        h.GetEngine().ActiveScene().CreateObject("A").AddComponent<Hooks>(&log, "A");
        h.GetEngine().ActiveScene().CreateObject("P").MarkPersistent();
        // Found through the persistent set, as P has left the active scene by now.
        h.GetEngine().FindObject("P")->AddComponent<Hooks>(&log, "P");
        log.clear();
    }
    // The active scene is torn down before the persistent set, so P can still be there while A's
    // hooks run.
    EXPECT_EQ(log, (Lines{"A OnHidden", "A OnDestroyed", "P OnHidden", "P OnDestroyed"}));
}

}  // namespace
}  // namespace engine
