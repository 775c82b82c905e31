#pragma once
// Counts calls of the global operator new on the current thread of this test program, so tests can
// check that a code path allocates nothing, or nothing large.
#include <cstddef>

namespace wire_test {

class AllocationScope {
public:
    AllocationScope();
    // Allocations made on this thread since the scope began.
    std::size_t Count() const;
    // The largest single allocation on this thread since the scope began (scopes do not nest).
    std::size_t Largest() const;

private:
    std::size_t startCount_;
};

}  // namespace wire_test
