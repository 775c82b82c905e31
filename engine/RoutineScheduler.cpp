/*
 * Drives started coroutines by polling: Create records a task, Begin runs it to its first wait,
 * and RunDue and RunEndOfFrame later resume those whose wait is met. While a leaf runs, its
 * awaiter calls back into Park, which notes the wait; Resume then reads the task to see whether it
 * ended, must stop or is parked. Finished tasks stay listed until Compact, which holds off while a
 * routine is being resumed.
 */
#include "engine/RoutineScheduler.h"

#include <exception>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Waits are due a hair early, so that stepping by 0.1 s ten times reaches a 1 s wait.
constexpr double kTimeEpsilon = 1e-9;

std::string DescribeOwner(const Component* owner) {
    if (owner == nullptr) return "the engine";
    return Format("'{0}'", owner->Object().Path());
}

}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

std::shared_ptr<detail::RoutineTask> RoutineScheduler::Start(Routine routine, Component* owner) {
    auto task = Create(std::move(routine), owner);
    if (task) Begin(*task);
    return task;
}

void RoutineScheduler::Begin(detail::RoutineTask& task) {
    if (!task.finished && !task.running) Resume(task);
}

std::shared_ptr<detail::RoutineTask> RoutineScheduler::Create(Routine routine, Component* owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) return nullptr;
    auto task = std::make_shared<detail::RoutineTask>();
    task->id = ++lastId_;
    task->scheduler = this;
    task->owner = owner;
    task->root = handle;
    task->leaf = handle;
    // The awaiters reach the scheduler through this pointer, so it must be set before the first
    // resume.
    handle.promise().task = task.get();
    task->waitFrame = time_.FrameCount();
    tasks_.push_back(task);
    return task;
}

void RoutineScheduler::Stop(detail::RoutineTask& task) {
    if (task.finished) return;
    if (task.running) {
        // A frame cannot be destroyed while it is executing; Resume acts on this flag once the
        // frame has suspended.
        task.stopRequested = true;
        return;
    }
    Finish(task);
}

void RoutineScheduler::StopAll() {
    // Destroying a frame may run destructors that start or stop routines: loop until none is left.
    while (!tasks_.empty()) {
        std::vector<std::shared_ptr<detail::RoutineTask>> tasks;
        tasks.swap(tasks_);
        for (auto& task : tasks) {
            if (!task->finished) {
                task->running = false;
                Finish(*task);
            }
        }
    }
}

void RoutineScheduler::Park(detail::RoutineTask& task, detail::WaitKind wait, double seconds) {
    task.wait = wait;
    task.waitFrame = time_.FrameCount();
    // Each step raises the serial, which lets RunEndOfFrame tell a wait made during its own pass
    // from an earlier one.
    task.waitSerial = serial_;
    switch (wait) {
        case detail::WaitKind::GameTime:
            // Stored as a deadline, not a countdown: 2 seconds asked for at game time 5 gives 7,
            // which is compared with the clock at each step.
            task.until = time_.GameTime() + seconds;
            break;
        case detail::WaitKind::RealTime:
            task.until = time_.RealTime() + seconds;
            break;
        default:
            task.until = 0.0;
            break;
    }
}

void RoutineScheduler::Resume(detail::RoutineTask& task) {
    task.running = true;
    // Cleared first, so that a value still None afterwards shows that the leaf suspended without
    // calling Park.
    task.wait = detail::WaitKind::None;
    ++depth_;
    task.leaf.resume();
    --depth_;
    task.running = false;
    // The task keeps the root type-erased; the typed handle is rebuilt to read its promise. An
    // exception from a nested routine that nobody caught has reached the root's promise by now.
    auto root = Routine::Handle::from_address(task.root.address());
    if (root.done()) {
        if (root.promise().error) {
            try {
                std::rethrow_exception(root.promise().error);
            } catch (const std::exception& e) {
                Log::Error(Format("Routine of {0} failed: {1}", DescribeOwner(task.owner), e.what()));
            } catch (...) {
                Log::Error(
                    Format("Routine of {0} failed with an unknown exception", DescribeOwner(task.owner)));
            }
        }
        Finish(task);
    } else if (task.stopRequested) {
        Finish(task);
    } else if (task.wait == detail::WaitKind::None) {
        // Suspended on something that is not one of ours: there is nothing that could resume it.
        Log::Error(Format("Routine of {0} awaited something that is not a routine wait; it ends",
                          DescribeOwner(task.owner)));
        Finish(task);
    }
}

void RoutineScheduler::Finish(detail::RoutineTask& task) {
    if (task.finished) return;
    // Set before the frame is destroyed, so that a destructor inside it that stops this same
    // routine finds it finished and returns.
    task.finished = true;
    anyFinished_ = true;
    std::coroutine_handle<> root = task.root;
    task.root = {};
    task.leaf = {};
    // Destroying the outermost frame destroys the nested ones it holds as well.
    if (root) root.destroy();
}

void RoutineScheduler::RunDue() {
    ++serial_;
    const std::uint64_t frame = time_.FrameCount();
    const double gameTime = time_.GameTime();
    const double realTime = time_.RealTime();
    // Routines started during the pass are appended beyond this count and left for a later step.
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::RoutineTask* task = tasks_[i].get();
        // A wait made in frame 7 is passed over while the frame count is 7, so even a wait of zero
        // seconds takes until frame 8.
        if (task->finished || task->running || task->waitFrame >= frame) continue;
        bool due = false;
        switch (task->wait) {
            case detail::WaitKind::NextFrame:
                due = true;
                break;
            case detail::WaitKind::GameTime:
                due = gameTime + kTimeEpsilon >= task->until;
                break;
            case detail::WaitKind::RealTime:
                due = realTime + kTimeEpsilon >= task->until;
                break;
            default:
                break;
        }
        if (due) Resume(*tasks_[i]);
    }
    Compact();
}

void RoutineScheduler::RunEndOfFrame() {
    const std::uint64_t serial = ++serial_;
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::RoutineTask* task = tasks_[i].get();
        if (task->finished || task->running) continue;
        // A wait parked under serial 5 is resumed when this pass makes it 6; if the routine waits
        // for the end of frame again, it is parked under 6 and stays until the next pass.
        if (task->wait == detail::WaitKind::EndOfFrame && task->waitSerial < serial) Resume(*tasks_[i]);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // A nonzero depth means a resume is on the stack, perhaps from a pass that is indexing the
    // list, and erasing would shift its elements. The flag stays set, so a later call does the
    // work.
    if (!anyFinished_ || depth_ > 0) return;
    anyFinished_ = false;
    std::erase_if(tasks_, [](const auto& task) { return task->finished; });
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const auto& task : tasks_) n += task->finished ? 0 : 1;
    return n;
}

}  // namespace engine
