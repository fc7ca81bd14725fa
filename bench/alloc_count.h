#pragma once
// Heap allocations made by this process so far, counted by the benchmark program's replacement
// of the global operator new (one definition for every benchmark, in alloc_count.cpp).
#include <cstddef>

namespace twinhand::bench {

[[nodiscard]] std::size_t AllocationCount();

}  // namespace twinhand::bench
