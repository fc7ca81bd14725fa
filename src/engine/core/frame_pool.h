#pragma once
// Recycling storage for coroutine frames: freed blocks are kept in per-size free lists and handed
// out again, so starting a routine in steady state takes nothing from the heap. Process-wide,
// like the heap it stands in front of; main thread only.
#include <cstddef>

namespace twinhand::frame_pool {

[[nodiscard]] void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;
// Blocks currently handed out (for tests and benchmarks).
[[nodiscard]] std::size_t LiveBlocks();

}  // namespace twinhand::frame_pool
