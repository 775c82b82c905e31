#pragma once
// Routines: C++20 coroutines returning `engine::Routine`, run by the engine's frame and owned by a
// component (see Component::StartRoutine). Inside a routine:
//   co_await WaitGameSeconds{s};   // game time: frozen while the time scale is 0
//   co_await WaitRealSeconds{s};   // real time: unaffected by the time scale
//   co_await NextFrame{};          // the routines step of the next frame
//   co_await EndOfFrame{};         // the end of this frame, after rendering
//   co_await OtherRoutine();       // runs a nested routine to its end (its exceptions propagate)
// A wait never resumes in the same step it was made in. A routine ends, its frame destroyed and never
// resumed again, when it returns, when it is stopped, when its owner is destroyed or its object is
// hidden, or when an exception leaves it (logged with Log::Error; other routines go on).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

class Component;
class RoutineScheduler;

namespace detail {

enum class WaitKind : std::uint8_t { None, NextFrame, EndOfFrame, GameTime, RealTime };

// One started routine (with any routines nested in it), as the scheduler keeps it.
struct RoutineTask {
    std::uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::coroutine_handle<> root;
    // The innermost routine of the nest: the one to resume.
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::uint64_t waitFrame = 0;
    std::uint64_t waitSerial = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        // The routine awaiting this one, when nested.
        std::coroutine_handle<promise_type> continuation;
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };
    NestedAwaiter operator co_await() const& noexcept { return NestedAwaiter{handle_}; }
    NestedAwaiter operator co_await() const&& noexcept { return NestedAwaiter{handle_}; }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Waits a number of seconds of game time (scaled; frozen at time scale 0).
struct WaitGameSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

// Waits a number of seconds of real time.
struct WaitRealSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

// Waits for the routines step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

// Waits for the end of the current frame (after rendering); from the end-of-frame step itself, for the
// end of the next frame.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

// Stops a started routine; empty when default-constructed. Copies refer to the same routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> task) : task_(std::move(task)) {}

    // Ends the routine (at once when it is waiting; at its next wait when it stops itself).
    void Stop();
    // Whether the routine has not ended yet.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& other) const {
        return !task_.owner_before(other.task_) && !other.task_.owner_before(task_);
    }

private:
    std::weak_ptr<detail::RoutineTask> task_;
};

}  // namespace engine
