#include "engine/core/frame_pool.h"

#include <array>
#include <new>

namespace twinhand::frame_pool {

namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are recycled

struct FreeBlock {
    FreeBlock* next;
};

// Lives until the process ends, and so do the blocks on its lists (still reachable from here):
// handing each back to the heap at exit cost a headless run a twentieth of its time.
struct Pools {
    std::array<FreeBlock*, kClasses> heads{};
    std::size_t live = 0;
};

Pools& State() {
    static Pools pools;
    return pools;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
}  // namespace

void* Allocate(std::size_t size) {
    Pools& p = State();
    ++p.live;
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeBlock* b = p.heads[c]) {
        p.heads[c] = b->next;
        return b;
    }
    return ::operator new((c + 1) * kGranule);
}

void Free(void* block, std::size_t size) noexcept {
    Pools& p = State();
    --p.live;
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = p.heads[c];
    p.heads[c] = b;
}

std::size_t LiveBlocks() { return State().live; }

}  // namespace twinhand::frame_pool
