/*
 * Puts the program's plain operator new and delete on top of malloc and free, tallying each
 * request per thread before it is served. A scope owns no tally: it subtracts a remembered count
 * and restarts the shared maximum, so it must be read on the thread that created it.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace wire_test {
namespace {

thread_local std::size_t allocationCount = 0;
thread_local std::size_t largestAllocation = 0;

void* CountedAllocate(std::size_t size) noexcept {
    ++allocationCount;
    if (size > largestAllocation) largestAllocation = size;
    // malloc(0) may return null, which the throwing forms would report as bad_alloc, so a
    // zero-byte request takes one byte but is still recorded as size 0.
    return std::malloc(size == 0 ? 1 : size);
}

void* CountedAllocateOrThrow(std::size_t size) {
    if (void* p = CountedAllocate(size)) return p;
    throw std::bad_alloc();
}

}  // namespace

AllocationScope::AllocationScope() : startCount_(allocationCount) {
    largestAllocation = 0;
}

std::size_t AllocationScope::Count() const {
    // The running count is never reset: 7 at the start and 9 now gives 2.
    return allocationCount - startCount_;
}

std::size_t AllocationScope::Largest() const {
    return largestAllocation;
}

}  // namespace wire_test

// Every unaligned form is replaced, so that each allocation is released by its matching function.
void* operator new(std::size_t size) {
    return wire_test::CountedAllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return wire_test::CountedAllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return wire_test::CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return wire_test::CountedAllocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// free needs no size.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
