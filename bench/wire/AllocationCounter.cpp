/*
 * Replaces the program's global unaligned allocation operators so that each request adds one to a
 * shared atomic counter, with malloc and free doing the work. The count never resets, so a
 * measurement is the difference of two readings.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace wire_bench {
namespace {

std::atomic<std::size_t> allocations{0};

void* CountedAllocate(std::size_t size) noexcept {
    // Relaxed order is enough because no other data depends on the counter.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, so an empty request takes one
    // byte.
    return std::malloc(size == 0 ? 1 : size);
}

void* CountedAllocateOrThrow(std::size_t size) {
    if (void* p = CountedAllocate(size)) return p;
    throw std::bad_alloc();
}

}  // namespace

std::size_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace wire_bench

// Every unaligned form is replaced, so that each allocation is released by its matching function.
void* operator new(std::size_t size) {
    return wire_bench::CountedAllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return wire_bench::CountedAllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return wire_bench::CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return wire_bench::CountedAllocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The size is ignored, since free needs only the pointer.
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
