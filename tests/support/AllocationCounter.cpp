#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// ThreadSanitizer's runtime is linked in whole and defines the global operator new itself, so under
// it the allocations are counted through the sanitizer's allocation hook instead (which sees every
// allocation, malloc's too).
#if defined(__SANITIZE_THREAD__)
#define PARCELORA_COUNT_THROUGH_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PARCELORA_COUNT_THROUGH_SANITIZER 1
#endif
#endif
#ifdef PARCELORA_COUNT_THROUGH_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

namespace test_support {
namespace {

std::atomic<std::size_t> processCount{0};
thread_local bool countedInProcess = true;
thread_local std::size_t threadCount = 0;
thread_local std::size_t largestOnThread = 0;

void Count(std::size_t size) noexcept {
    if (countedInProcess) processCount.fetch_add(1, std::memory_order_relaxed);
    ++threadCount;
    if (size > largestOnThread) largestOnThread = size;
}

#ifdef PARCELORA_COUNT_THROUGH_SANITIZER
void OnAllocate(const volatile void*, std::size_t size) {
    Count(size);
}
void OnFree(const volatile void*) {}
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree);
#else
void* CountedAllocate(std::size_t size) noexcept {
    Count(size);
    return std::malloc(size == 0 ? 1 : size);
}

void* CountedAllocateOrThrow(std::size_t size) {
    if (void* p = CountedAllocate(size)) return p;
    throw std::bad_alloc();
}
#endif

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

#ifndef PARCELORA_COUNT_THROUGH_SANITIZER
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
#endif
