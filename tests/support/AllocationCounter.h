#pragma once
// Counts calls of the global operator new in the program that links this library (it replaces the
// operator), so tests and benchmarks can check that a code path allocates nothing, or nothing large.
#include <cstddef>

namespace test_support {

// Allocations since the program started, on every thread that still counts.
std::size_t ProcessAllocationCount();
// Leaves the calling thread's allocations out of ProcessAllocationCount from now on (a test's own
// thread, or a fake server's, when only the other threads are the subject).
void StopCountingThisThreadInProcessCount();

// Allocations made on the current thread while the scope lives.
class ThreadAllocationScope {
public:
    ThreadAllocationScope();
    // Allocations made on this thread since the scope began.
    std::size_t Count() const;
    // The largest single allocation on this thread since the scope began (scopes do not nest).
    std::size_t Largest() const;

private:
    std::size_t startCount_;
};

}  // namespace test_support
