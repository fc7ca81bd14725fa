/*
 * Hands out and takes back tween slots through a free list linked by Record::next. A new page is
 * added only when that list is empty, and a slot's generation survives reuse so that old handles
 * stop matching.
 */
#include "engine/tween/tween_record.h"

namespace twinhand::tween_detail {

// The walk reads this much per tween per frame.
static_assert(sizeof(Hot) <= 88,
              "keep the hot part of a tween small: move what a playing frame does not read to Record");

std::uint32_t Store::Acquire(Trackable* target) {
    if (free_ == kNone) {
        // Taken before the page is added, so it is the new page's first slot: 256 when one page
        // exists.
        const std::uint32_t base = Capacity();
        pages_.push_back(std::make_unique<Page>());
        // Chain the new page so that its lowest slot is handed out first.
        for (std::uint32_t i = kPageSize; i-- > 0;) {
            (*this)[base + i].next = free_;
            free_ = base + i;
        }
    }
    const std::uint32_t slot = free_;
    Record& r = (*this)[slot];
    free_ = r.next;
    // Saved across the reset, which would put it back to 1.
    const std::uint32_t generation = r.generation;
    r = Record{};
    r.slot = slot;
    r.generation = generation;
    r.live = true;
    Hot& h = HotOf(slot);
    h = Hot{};
    if (target) {
        r.owner = target->TrackBlock();
        h.block = r.owner.get();
    }
    return slot;
}

void Store::Release(std::uint32_t slot) {
    Record& r = (*this)[slot];
    Callbacks& c = CallbacksOf(slot);
    // Acquire does not clear callbacks, so captured values would otherwise live on into the slot's
    // next tween.
    c.onComplete.Reset();
    c.onUpdate.Reset();
    r.owner.reset();
    HotOf(slot).block = nullptr;
    r.live = false;
    ++r.generation;
    r.next = free_;
    free_ = slot;
}

}  // namespace twinhand::tween_detail
