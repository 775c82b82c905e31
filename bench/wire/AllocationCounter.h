#pragma once
// Counts calls of the global operator new in this program (replaced in AllocationCounter.cpp).
#include <cstddef>

namespace wire_bench {

std::size_t AllocationCount();

}  // namespace wire_bench
