#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace test_support {
namespace {

std::atomic<std::size_t> processCount{0};
thread_local bool countedInProcess = true;
thread_local std::size_t threadCount = 0;
thread_local std::size_t largestOnThread = 0;

void* CountedAllocate(std::size_t size) noexcept {
    if (countedInProcess) processCount.fetch_add(1, std::memory_order_relaxed);
    ++threadCount;
    if (size > largestOnThread) largestOnThread = size;
    return std::malloc(size == 0 ? 1 : size);
}

void* CountedAllocateOrThrow(std::size_t size) {
    if (void* p = CountedAllocate(size)) return p;
    throw std::bad_alloc();
}

}  // namespace

std::size_t ProcessAllocationCount() {
    return processCount.load(std::memory_order_relaxed);
}

void StopCountingThisThreadInProcessCount() {
    countedInProcess = false;
}

ThreadAllocationScope::ThreadAllocationScope() : startCount_(threadCount) {
    largestOnThread = 0;
}

std::size_t ThreadAllocationScope::Count() const {
    return threadCount - startCount_;
}

std::size_t ThreadAllocationScope::Largest() const {
    return largestOnThread;
}

}  // namespace test_support

// Every plain form of the global allocation functions goes through malloc and free, so that each
// allocation is released by its matching function and the pairs stay matched under the sanitizers;
// the aligned forms are left to the library.
void* operator new(std::size_t size) {
    return test_support::CountedAllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return test_support::CountedAllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return test_support::CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return test_support::CountedAllocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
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
