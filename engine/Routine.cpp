/*
 * Passes control between nested coroutines and turns waits into calls to the scheduler. Awaiting a
 * child makes it the task's leaf and runs it at once; when it finishes, the leaf goes back to the
 * parent, so the scheduler resumes the innermost frame.
 */
#include "engine/Routine.h"

#include "engine/RoutineScheduler.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) {
        if (promise.task) promise.task->leaf = promise.continuation;
        return promise.continuation;
    }
    // An outermost routine has nobody to continue, so control returns to the scheduler's resume()
    // call, with the frame still there to inspect and destroy.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& promise = child.promise();
    promise.continuation = parent;
    // The child shares its parent's task, so a wait at whatever depth parks the same task.
    promise.task = parent.promise().task;
    if (promise.task) promise.task->leaf = child;
    return child;
}

void Routine::NestedAwaiter::await_resume() const {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

namespace {

void ParkAt(Routine::Handle routine, detail::WaitKind wait, double seconds) {
    detail::RoutineTask* task = routine.promise().task;
    if (task != nullptr && task->scheduler != nullptr) task->scheduler->Park(*task, wait, seconds);
}

}  // namespace

void WaitGameSeconds::await_suspend(Routine::Handle routine) const noexcept {
    ParkAt(routine, detail::WaitKind::GameTime, seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle routine) const noexcept {
    ParkAt(routine, detail::WaitKind::RealTime, seconds);
}

void NextFrame::await_suspend(Routine::Handle routine) const noexcept {
    ParkAt(routine, detail::WaitKind::NextFrame, 0.0);
}

void EndOfFrame::await_suspend(Routine::Handle routine) const noexcept {
    ParkAt(routine, detail::WaitKind::EndOfFrame, 0.0);
}

void RoutineHandle::Stop() {
    if (auto task = task_.lock()) {
        if (!task->finished && task->scheduler != nullptr) task->scheduler->Stop(*task);
    }
}

bool RoutineHandle::IsRunning() const {
    auto task = task_.lock();
    return task && !task->finished;
}

}  // namespace engine
