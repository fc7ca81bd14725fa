#pragma once
// What the autoplay bot saw in its last frames, kept so that it acts on what it saw a reaction
// time ago, as a person does. A fixed ring: adding never allocates; the oldest sight goes first.
#include <algorithm>
#include <array>
#include <cstddef>

namespace twinhand {

// Sight: any record with a `double time` (game time it was seen).
template <class Sight, std::size_t Capacity>
class DelayedSights {
public:
    void Add(const Sight& sight) {
        ring_[count_ % Capacity] = sight;
        ++count_;
    }
    void Clear() { count_ = 0; }
    // The newest sight seen at least `delay` seconds before `now`, or nullptr when every sight
    // kept is newer (just after Clear, or when the ring holds less than the delay).
    [[nodiscard]] const Sight* Remembered(double now, double delay) const {
        const std::size_t kept = std::min(count_, Capacity);
        for (std::size_t back = 1; back <= kept; ++back) {
            const Sight& sight = ring_[(count_ - back) % Capacity];
            if (sight.time <= now - delay) return &sight;
        }
        return nullptr;
    }

private:
    std::array<Sight, Capacity> ring_{};
    std::size_t count_ = 0;  // sights added since the last Clear
};

}  // namespace twinhand
