/*
 * Runs a component's life: its hooks, its shown state and the routines it owns. Calls to OnShown
 * and OnHidden are decided by comparing shown_ with IsActiveAndEnabled, so repeated requests do
 * not repeat a hook. Routines are shared with the scheduler, which runs them, while the component
 * keeps a list so that it can stop them. Exceptions from hooks are logged and go no further.
 */
#include "engine/Component.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

const char* HookName(int hook) {
    // Indexed by the numeric value of Hook, so the names must stay in the order of that enum.
    static const char* const names[] = {"OnCreate",     "OnShown", "OnHidden",
                                        "OnFirstFrame", "OnFrame", "OnDestroyed"};
    return names[hook];
}

}  // namespace

Component::~Component() {
    for (auto& task : routines_) {
        if (!task->finished && task->scheduler != nullptr) {
            task->stopRequested = true;
            // A routine that is running right now may be the one destroying this component, so it
            // only gets the stop request. Clearing owner afterwards matters because a task can
            // outlive the component through other shared pointers.
            if (!task->running) task->scheduler->Stop(*task);
        }
        task->owner = nullptr;
    }
}

Engine& Component::GetEngine() const {
    return object_->GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before creation or after destruction only the flag changes; ShowIfNeeded reads it when it is
    // next called.
    if (!created_ || destroyed_) return;
    if (enabled) {
        ShowIfNeeded();
    } else {
        HideIfNeeded();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ != nullptr && object_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // enabled_ is not tested, so a disabled component on an active object can still start
    // routines.
    if (object_ == nullptr || destroyed_ || !object_->ActiveInHierarchy()) {
        Log::Error(Format("StartRoutine: '{0}' is hidden or destroyed; the routine does not start",
                          object_ != nullptr ? object_->Path() : std::string("?")));
        return {};
    }
    // Finished tasks are dropped here, at the next start, which is why RoutineCount has to skip
    // them.
    std::erase_if(routines_, [](const auto& task) { return task->finished; });
    RoutineScheduler& scheduler = GetEngine().Routines();
    auto task = scheduler.Create(std::move(routine), this);
    if (!task) return {};
    // Listed before it runs, so that hiding or destroying the owner from inside the routine stops it.
    routines_.push_back(task);
    scheduler.Begin(*task);
    return RoutineHandle(task);
}

void Component::StopAllRoutines() {
    if (routines_.empty()) return;
    std::vector<std::shared_ptr<detail::RoutineTask>> tasks;
    // The list is emptied before stopping, so code that runs during Stop can change routines_
    // without upsetting this loop.
    tasks.swap(routines_);
    for (auto& task : tasks) {
        if (!task->finished && task->scheduler != nullptr) task->scheduler->Stop(*task);
    }
    // Tasks still running finish at their next wait; keep them listed until then.
    for (auto& task : tasks) {
        if (!task->finished) routines_.push_back(task);
    }
}

size_t Component::RoutineCount() const {
    size_t n = 0;
    for (const auto& task : routines_) n += task->finished ? 0 : 1;
    return n;
}

void Component::Call(Hook hook) {
    try {
        switch (hook) {
            case Hook::Create:
                OnCreate();
                break;
            case Hook::Shown:
                OnShown();
                break;
            case Hook::Hidden:
                OnHidden();
                break;
            case Hook::FirstFrame:
                OnFirstFrame();
                break;
            case Hook::Frame:
                OnFrame();
                break;
            case Hook::Destroyed:
                OnDestroyed();
                break;
        }
    } catch (const std::exception& e) {
        Log::Error(
            Format("{0} of '{1}' failed: {2}", HookName(static_cast<int>(hook)), object_->Path(), e.what()));
    } catch (...) {
        Log::Error(Format("{0} of '{1}' failed with an unknown exception", HookName(static_cast<int>(hook)),
                          object_->Path()));
    }
}

void Component::CallApplicationPause(bool paused) {
    try {
        OnApplicationPause(paused);
    } catch (const std::exception& e) {
        Log::Error(Format("OnApplicationPause of '{0}' failed: {1}", object_->Path(), e.what()));
    } catch (...) {
        Log::Error(Format("OnApplicationPause of '{0}' failed with an unknown exception", object_->Path()));
    }
}

void Component::ShowIfNeeded() {
    if (created_ && !shown_ && IsActiveAndEnabled()) {
        // Set before the hook runs: if OnShown disables the component, HideIfNeeded already sees
        // it as shown and calls OnHidden.
        shown_ = true;
        Call(Hook::Shown);
    }
}

void Component::MarkDestroyed() {
    // Set before EndLife, so that from then on IsActiveAndEnabled is false and StartRoutine
    // refuses new routines, even from hooks.
    destroyed_ = true;
    EndLife();
}

void Component::HideIfNeeded() {
    if (shown_ && !IsActiveAndEnabled()) {
        // Cleared before the hook, so a nested call from OnHidden does not run it a second time.
        shown_ = false;
        Call(Hook::Hidden);
    }
}

}  // namespace engine
