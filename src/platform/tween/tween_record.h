#pragma once
// Internal: one tween (or sequence) as a plain record. Records live in pages that never move, so
// a record and its callbacks keep their address while callbacks create more tweens.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/handle.h"
#include "platform/tween/tweens.h"

namespace twinhand::tween_detail {

inline constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
inline constexpr float kEndless = std::numeric_limits<float>::infinity();

enum class Kind : std::uint8_t {
    Move, MoveAxis, LocalMove, LocalMoveAxis,
    Rotate, LocalRotate,
    Scale, ScaleAxis,
    Jump, LocalJump,
    Float, Color,
    Value,
    Sequence,
};

// The fields one frame of a playing tween reads come first, so that the update walks few cache
// lines per tween; sequence links, ids and the free list follow.
struct Record {
    Weak<Trackable> target;  // empty for Value tweens and sequences
    union Access {
        FloatAccess f;
        ColorAccess c;
    } access{};
    float from[4]{};  // captured when the tween begins (Value: given)
    float to[4]{};    // rotations: a quaternion (w, x, y, z)
    float delay = 0;
    float duration = 0;  // set through SetDuration; sequences: recomputed from the members every update
    float invDuration = 0;  // 1 / duration, 0 for none or endless
    float elapsed = 0;   // seconds since creation (members: unused, their sequence drives them)
    int loops = 1;       // legs; < 0 endless
    std::uint32_t sequence = kNone;  // members: the owning sequence
    Kind kind = Kind::Value;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    std::uint8_t axis = 0;
    bool dead = false;    // killed or completed: waits for the sweep
    bool begun = false;
    bool paused = false;
    bool hasOnUpdate = false;
    float height = 0;  // jumps
    int jumps = 0;

    float offset = 0;    // members: start time within the sequence
    float lastLocal = -1;  // members: local time last sampled
    float lastPosition = -1;  // sequences: position of the members' timeline last placed
    float value = 0;     // Value tweens: the current value
    std::uint32_t generation = 1;
    std::uint32_t id = 0;            // interned, 0: none
    std::uint32_t next = kNone;      // free list, or the next member of the same sequence
    std::uint32_t first = kNone;     // sequences: first and last member
    std::uint32_t last = kNone;
    bool live = false;    // the slot holds a tween (possibly dead, until it is swept)
    bool joined = false;  // members: starts together with the previous member
    bool hasOnComplete = false;

    void SetDuration(float d) {
        duration = d > 0 ? d : 0;
        invDuration = duration > 0 && duration < kEndless ? 1 / duration : 0;
    }
    [[nodiscard]] bool IsMember() const { return sequence != kNone; }
    [[nodiscard]] bool HasTarget() const { return kind != Kind::Value && kind != Kind::Sequence; }
    [[nodiscard]] bool Endless() const { return loops < 0; }
    // Delay plus every leg; endless tweens never end.
    [[nodiscard]] float Total() const {
        return Endless() && duration > 0 ? kEndless : delay + duration * static_cast<float>(loops);
    }
};

struct Callbacks {
    TweenCallback onComplete;
    TweenCallback onUpdate;
};

// Slots in fixed pages; freed slots are reused before a new page is taken.
class Store {
public:
    static constexpr std::uint32_t kPageBits = 8;
    static constexpr std::uint32_t kPageSize = 1u << kPageBits;

    Record& operator[](std::uint32_t slot) { return pages_[slot >> kPageBits]->records[slot & (kPageSize - 1)]; }
    const Record& operator[](std::uint32_t slot) const {
        return pages_[slot >> kPageBits]->records[slot & (kPageSize - 1)];
    }
    Callbacks& CallbacksOf(std::uint32_t slot) { return pages_[slot >> kPageBits]->callbacks[slot & (kPageSize - 1)]; }
    [[nodiscard]] std::uint32_t Capacity() const { return static_cast<std::uint32_t>(pages_.size()) * kPageSize; }

    std::uint32_t Acquire();
    void Release(std::uint32_t slot);

private:
    struct Page {
        Record records[kPageSize];
        Callbacks callbacks[kPageSize];
    };
    std::vector<std::unique_ptr<Page>> pages_;
    std::uint32_t free_ = kNone;
};

}  // namespace twinhand::tween_detail
