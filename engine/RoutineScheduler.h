#pragma once
// Runs the started routines for the engine: parks each at its wait and resumes it when the wait is
// due. The engine calls `RunDue` at the routines step and `RunEndOfFrame` after rendering.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes over a routine without running it; `owner` may be null (an engine routine). Null for an
    // empty routine.
    std::shared_ptr<detail::RoutineTask> Create(Routine routine, Component* owner);
    // Runs a created routine synchronously up to its first wait.
    void Begin(detail::RoutineTask& task);
    // Create, then Begin.
    std::shared_ptr<detail::RoutineTask> Start(Routine routine, Component* owner);
    // Ends a routine: its frame is destroyed now, or, when it is running, as soon as it waits.
    void Stop(detail::RoutineTask& task);
    // Ends every routine (the engine's teardown).
    void StopAll();

    void RunDue();
    void RunEndOfFrame();

    // Called by the awaitables.
    void Park(detail::RoutineTask& task, detail::WaitKind wait, double seconds);

    // Routines started and not ended yet.
    size_t Count() const;

private:
    void Resume(detail::RoutineTask& task);
    void Finish(detail::RoutineTask& task);
    void Compact();

    const Time& time_;
    std::vector<std::shared_ptr<detail::RoutineTask>> tasks_;
    std::uint64_t serial_ = 0;
    std::uint64_t lastId_ = 0;
    int depth_ = 0;
    bool anyFinished_ = false;
};

}  // namespace engine
