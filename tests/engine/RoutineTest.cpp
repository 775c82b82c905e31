// Routines: the waits, stopping, ending with the owner, nested routines, failures, and that every
// coroutine frame is destroyed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/headless/HeadlessHarness.h"

namespace engine {
namespace {

// Counts live instances: one lives in each routine frame below, so a leaked frame shows as a count.
struct FrameGuard {
    // One count serves the fixture's World and local Worlds alike. The World constructor sets it
    // back to 0, so a leak in one test does not carry over into the next.
    static inline int alive = 0;
    FrameGuard() { ++alive; }
    ~FrameGuard() { --alive; }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
};

class Host : public Component {};

// An engine with a single Host in its active scene, stepped in frames of 0.1 s. It stands apart
// from the fixture so that a test can also build fresh worlds of its own.
struct World {
    World() {
        options.frameTime = 0.1;
        harness = std::make_unique<HeadlessHarness>(options);
        host = &harness->GetEngine().ActiveScene().CreateObject("Host").AddComponent<Host>();
        FrameGuard::alive = 0;
    }
    ~World() {
        // The engine must be gone before the count is read, so it is released here and not left to
        // member destruction, which would come after the check. Resetting an already empty pointer
        // does nothing, so a test may tear the harness down itself.
        harness.reset();
        EXPECT_EQ(FrameGuard::alive, 0) << "a routine frame outlived the engine";
    }
    HeadlessHarnessOptions options;
    std::unique_ptr<HeadlessHarness> harness;
    Host* host = nullptr;
};

struct RoutineTest : ::testing::Test, World {};

// The count is 1 from the start plus 1 for each frame stepped. It never ends by itself, so its
// guard goes away only when the frame is destroyed from outside.
Routine Counter(int* steps) {
    FrameGuard guard;
    for (;;) {
        ++*steps;
        co_await NextFrame{};
    }
}

Routine WaitGame(double seconds, bool* done) {
    FrameGuard guard;
    co_await WaitGameSeconds{seconds};
    *done = true;
}

Routine WaitReal(double seconds, bool* done) {
    FrameGuard guard;
    co_await WaitRealSeconds{seconds};
    *done = true;
}

TEST_F(RoutineTest, RunsSynchronouslyToTheFirstWait) {
    int steps = 0;
    RoutineHandle handle = host->StartRoutine(Counter(&steps));
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(handle.IsRunning());
    // The first step ran inside StartRoutine, so three frames bring the count to 1 + 3 = 4.
    harness->Step(3);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(host->RoutineCount(), 1u);
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    bool gameDone = false;
    bool realDone = false;
    harness->GetEngine().Time().SetTimeScale(0.0f);
    host->StartRoutine(WaitGame(0.5, &gameDone));
    host->StartRoutine(WaitReal(0.5, &realDone));
    // Four frames make 0.4 s of real time, just short of the 0.5 s wait.
    harness->Step(4);
    EXPECT_FALSE(realDone);
    harness->Step(1);
    EXPECT_TRUE(realDone) << "0.5 s of real time in five frames of 0.1 s";
    harness->Step(20);
    EXPECT_FALSE(gameDone) << "game time stands still";
    EXPECT_DOUBLE_EQ(harness->GetEngine().Time().GameTime(), 0.0);
    harness->GetEngine().Time().SetTimeScale(2.0f);
    // At scale 2 a frame adds 0.2 s, so two frames give 0.4 s of the 0.5 s needed. The 25 frames
    // at scale 0 must have added nothing.
    harness->Step(2);
    EXPECT_FALSE(gameDone);
    harness->Step(1);
    EXPECT_TRUE(gameDone) << "three frames at scale 2 make 0.6 s of game time";
}

TEST_F(RoutineTest, AStoppedRoutineNeverResumes) {
    int steps = 0;
    RoutineHandle handle = host->StartRoutine(Counter(&steps));
    harness->Step(2);
    handle.Stop();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(FrameGuard::alive, 0) << "its frame is destroyed at once";
    harness->Step(5);
    EXPECT_EQ(steps, 3);
    handle.Stop();  // a second stop does nothing
    // A default handle belongs to no routine, and both calls must accept it.
    RoutineHandle empty;
    empty.Stop();
    EXPECT_FALSE(empty.IsRunning());
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
    // Each case ends the owner's routines in a different way; the checks in the loop are the same
    // for all of them.
    struct Case {
        const char* how;
        std::function<void(World&)> end;
    };
    const Case cases[] = {
        {"owner's object destroyed", [](World& f) { Destroy(f.host->Object()); }},
        {"owner destroyed", [](World& f) { Destroy(*f.host); }},
        {"object hidden", [](World& f) { f.host->Object().SetActive(false); }},
        {"parent hidden",
         [](World& f) {
             SceneObject& parent = f.harness->GetEngine().ActiveScene().CreateObject("Parent");
             // The host is attached while the parent is still shown, so it is the parent's
             // SetActive call that hides it, not the change of parent.
             f.host->Object().SetParent(&parent);
             parent.SetActive(false);
         }},
        {"StopAllRoutines", [](World& f) { f.host->StopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        // Every case needs its own world because some destroy the host. Its constructor resets the
        // shared count, which loses nothing: the fixture's world has no routines here.
        World f;
        int steps = 0;
        bool gameDone = false;
        RoutineHandle counter = f.host->StartRoutine(Counter(&steps));
        // A wait of 0.3 s needs three frames, so it is still pending after the single frame below,
        // and the ten later frames would complete it if it survived.
        RoutineHandle waiter = f.host->StartRoutine(WaitGame(0.3, &gameDone));
        f.harness->Step(1);
        c.end(f);
        // Checked before any further frame, so the routines must end within the call itself. From
        // here on the checks use the handles and counters, as f.host may point to a destroyed
        // component.
        EXPECT_FALSE(counter.IsRunning()) << c.how;
        EXPECT_FALSE(waiter.IsRunning()) << c.how;
        f.harness->Step(10);
        // One step at the start and one in the frame before the end.
        EXPECT_EQ(steps, 2) << c.how;
        EXPECT_FALSE(gameDone) << c.how;
        EXPECT_EQ(FrameGuard::alive, 0) << c.how;
    }
}

TEST_F(RoutineTest, DisablingTheOwnerKeepsItsRoutines) {
    int steps = 0;
    host->StartRoutine(Counter(&steps));
    // Disabling the component differs from hiding its object, which ends routines: the counter
    // still goes from 1 to 3 over two frames.
    host->SetEnabled(false);
    harness->Step(2);
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, AHiddenObjectCannotStartARoutine) {
    host->Object().SetActive(false);
    int steps = 0;
    RoutineHandle handle = host->StartRoutine(Counter(&steps));
    EXPECT_FALSE(handle.IsRunning());
    // A refused routine must not run even the part before its first wait.
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(FrameGuard::alive, 0);
    EXPECT_TRUE(harness->Log().Contains(LogLevel::Error, "StartRoutine"));
}

// Takes three frames of 0.1 s: one for NextFrame and two for the 0.2 s wait.
Routine Inner(std::vector<std::string>* log) {
    FrameGuard guard;
    log->push_back("inner start");
    co_await NextFrame{};
    log->push_back("inner after frame");
    co_await WaitGameSeconds{0.2};
    log->push_back("inner end");
}

Routine Outer(std::vector<std::string>* log) {
    FrameGuard guard;
    log->push_back("outer start");
    // The awaited routine is a temporary kept in this frame for as long as the wait lasts, so two
    // frames are alive meanwhile.
    co_await Inner(log);
    log->push_back("outer after inner");
    co_await Inner(log);
    log->push_back("outer end");
}

TEST_F(RoutineTest, ANestedRoutineRunsToItsEnd) {
    std::vector<std::string> log;
    RoutineHandle handle = host->StartRoutine(Outer(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    harness->Step(1);
    EXPECT_EQ(log.back(), "inner after frame");
    // Frames 2 and 3 use up the 0.2 s. In frame 3 the first Inner ends, Outer resumes and the
    // second Inner runs to its first wait, all without another frame passing.
    harness->Step(2);
    EXPECT_EQ(log.back(), "inner start") << "the second inner routine began right after the first";
    EXPECT_EQ(log[log.size() - 2], "outer after inner");
    // The second Inner takes frames 4 to 6, and Outer finishes in the same frame as it does.
    harness->Step(3);
    EXPECT_EQ(log.back(), "outer end");
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(FrameGuard::alive, 0);
}

TEST_F(RoutineTest, StoppingDuringANestedWaitDestroysEveryFrame) {
    std::vector<std::string> log;
    RoutineHandle handle = host->StartRoutine(Outer(&log));
    harness->Step(1);
    // Outer is suspended on Inner, and Inner on its 0.2 s wait, so each holds one guard.
    EXPECT_EQ(FrameGuard::alive, 2);
    handle.Stop();
    EXPECT_EQ(FrameGuard::alive, 0);
}

// The flag would turn true only if the body ran on past the throw.
Routine Failing(bool* after) {
    FrameGuard guard;
    co_await NextFrame{};
    throw std::runtime_error("no luck");
    *after = true;
}

Routine CatchesNested(std::string* caught) {
    FrameGuard guard;
    bool after = false;
    try {
        co_await Failing(&after);
    } catch (const std::exception& e) {
        *caught = e.what();
    }
    // C++ does not allow co_await inside a catch handler, so this wait comes after the block. It
    // also shows that the routine can still suspend after handling the exception.
    co_await NextFrame{};
    *caught += " and went on";
}

TEST_F(RoutineTest, AnExceptionEndsThatRoutineOnlyAndIsLogged) {
    bool after = false;
    int steps = 0;
    RoutineHandle failing = host->StartRoutine(Failing(&after));
    host->StartRoutine(Counter(&steps));
    // The first routine throws in frame 1, while the counter reaches 1 + 3 = 4.
    harness->Step(3);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_FALSE(after);
    EXPECT_EQ(steps, 4) << "the other routine goes on";
    EXPECT_TRUE(harness->Log().Contains(LogLevel::Error, "Routine of 'Host' failed: no luck"));

    std::string caught;
    host->StartRoutine(CatchesNested(&caught));
    // In frame 1 the nested throw is caught and the next wait begins; frame 2 appends the rest.
    harness->Step(2);
    EXPECT_EQ(caught, "no luck and went on") << "a nested routine's exception reaches the awaiting one";
}

Routine StopsItself(Component* owner, RoutineHandle* self, int* steps) {
    FrameGuard guard;
    // This wait is needed: without it the body would run inside StartRoutine, before the caller
    // has assigned the handle that self points to, and Stop would act on an empty handle.
    co_await NextFrame{};
    ++*steps;
    self->Stop();
    ++*steps;  // runs on to the next wait, then ends there
    co_await NextFrame{};
    ++*steps;
    (void)owner;
}

Routine DestroysItsObject(Component* owner, int* steps) {
    FrameGuard guard;
    co_await NextFrame{};
    ++*steps;
    // The owner is not touched after this call. As with Stop, the body runs on to its next wait
    // and is not resumed from there.
    Destroy(owner->Object());
    co_await NextFrame{};
    ++*steps;
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrDestroyItsOwner) {
    int steps = 0;
    RoutineHandle self;
    self = host->StartRoutine(StopsItself(host, &self, &steps));
    harness->Step(3);
    // One increment on each side of Stop; the third, after the wait, is never reached.
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(self.IsRunning());

    int steps2 = 0;
    RoutineHandle destroyer = host->StartRoutine(DestroysItsObject(host, &steps2));
    harness->Step(3);
    EXPECT_EQ(steps2, 1);
    EXPECT_FALSE(destroyer.IsRunning());
    EXPECT_EQ(FrameGuard::alive, 0);
}

Routine EndOfFrames(std::vector<std::uint64_t>* frames) {
    FrameGuard guard;
    for (int i = 0; i < 3; ++i) {
        co_await EndOfFrame{};
        frames->push_back(Engine::Current()->Time().FrameCount());
    }
}

TEST_F(RoutineTest, EndOfFrameFromTheEndOfFrameStepWaitsForTheNextFrame) {
    std::vector<std::uint64_t> frames;
    harness->Step(1);
    host->StartRoutine(EndOfFrames(&frames));  // started between frames 1 and 2
    harness->Step(4);
    // If a wait begun in the end-of-frame step were served in that same step, all three entries
    // would be 2.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{2, 3, 4}));
}

Routine ZeroWaits(std::vector<std::uint64_t>* frames) {
    FrameGuard guard;
    co_await WaitGameSeconds{0.0};
    frames->push_back(Engine::Current()->Time().FrameCount());
    co_await WaitRealSeconds{0.0};
    frames->push_back(Engine::Current()->Time().FrameCount());
}

TEST_F(RoutineTest, AZeroWaitResumesInTheNextFrame) {
    std::vector<std::uint64_t> frames;
    harness->Step(1);
    host->StartRoutine(ZeroWaits(&frames));
    harness->Step(3);
    // Each zero wait costs one frame: the first resumes in frame 2, and the second, begun there,
    // in frame 3.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{2, 3}));
}

TEST_F(RoutineTest, LongWaitsAreExactOnTheSteppedClock) {
    bool done = false;
    host->StartRoutine(WaitGame(35.0, &done));
    // Stops one frame short. Since 0.1 has no exact binary form, a sum of many such steps can
    // drift off 35.0, yet the wait must still end on the very next frame.
    harness->StepSeconds(35.0 - 0.1);
    EXPECT_FALSE(done);
    harness->Step(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, EngineRoutinesAndTeardownFreeEveryFrame) {
    int steps = 0;
    RoutineHandle engineRoutine = harness->GetEngine().StartRoutine(Counter(&steps));
    host->StartRoutine(Counter(&steps));
    std::vector<std::string> log;
    host->StartRoutine(Outer(&log));
    harness->Step(2);
    // Two counters, Outer, and the Inner it awaits, which is still in its 0.2 s wait after two
    // frames.
    EXPECT_EQ(FrameGuard::alive, 4);
    EXPECT_TRUE(engineRoutine.IsRunning());
    // The handle outlives the engine here and must still give an answer.
    harness.reset();
    EXPECT_EQ(FrameGuard::alive, 0);
    EXPECT_FALSE(engineRoutine.IsRunning());
}

Routine NeverStarted() {
    FrameGuard guard;
    co_return;
}

TEST_F(RoutineTest, ARoutineNeverStartedIsFreed) {
    {
        // Never passed to StartRoutine, so leaving the block has to dispose of the coroutine.
        Routine r = NeverStarted();
        EXPECT_TRUE(r.Valid());
    }
    EXPECT_EQ(FrameGuard::alive, 0);
    RoutineHandle handle = host->StartRoutine(NeverStarted());
    EXPECT_FALSE(handle.IsRunning()) << "it ended within StartRoutine";
    EXPECT_EQ(FrameGuard::alive, 0);
}

Routine ThrowsAtOnce() {
    FrameGuard guard;
    throw std::runtime_error("before any wait");
    // Not reached, but it makes this function a coroutine. Without it the throw would happen in
    // the plain call, before StartRoutine is entered.
    co_return;
}

TEST_F(RoutineTest, AnExceptionBeforeTheFirstWaitEndsItWithinStartRoutine) {
    RoutineHandle handle = host->StartRoutine(ThrowsAtOnce());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(FrameGuard::alive, 0);
    EXPECT_TRUE(harness->Log().Contains(LogLevel::Error, "before any wait"));
    EXPECT_EQ(host->RoutineCount(), 0u);
}

}  // namespace
}  // namespace engine
