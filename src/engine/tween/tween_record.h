#pragma once
// Internal: one tween (or sequence) in two parts. Hot holds what one frame of a playing tween
// reads and writes; the update touches the cold Record only when a tween begins or ends, or for
// accessors, jumps and sequences. Both live in pages that never move, so a tween and its
// callbacks keep their address while callbacks create more tweens.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/tween/tweens.h"

namespace twinhand {
class Transform;
}

namespace twinhand::tween_detail {

inline constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
inline constexpr float kEndless = std::numeric_limits<float>::infinity();

enum class Kind : std::uint8_t {
    Move,
    MoveAxis,
    LocalMove,
    LocalMoveAxis,
    Rotate,
    LocalRotate,
    Scale,
    ScaleAxis,
    Jump,
    LocalJump,
    Float,
    Color,
    Value,
    Sequence,
};

[[nodiscard]] inline bool MovesTransform(Kind k) { return k < Kind::Float; }

// What makes a frame more than a plain write: the walk compares all of them with kPlaying at
// once, and any difference sends the tween through the full step.
struct Flags {
    bool begun = false;
    bool dead = false;  // killed or completed: waits for the sweep
    bool paused = false;
    bool hasOnUpdate = false;
    bool member = false;   // in a sequence, which drives it
    bool stepOnly = true;  // a sequence, a Value tween or no length: always the full step
};
inline constexpr Flags kPlaying{true, false, false, false, false, false};

struct Hot {
    // The target's tracking block (kept alive by the Record): block->target turns null when the
    // target is destroyed, so liveness is one load. The pointer below is used only after that
    // check; it saves reading the block to reach the target.
    Trackable::Block* block = nullptr;  // null for Value tweens and sequences
    union Place {
        Transform* transform;  // kinds that move a transform
        Trackable* object;     // Float and Color
    } place{nullptr};
    float from[4]{};    // captured when the tween begins (Value: given)
    float to[4]{};      // rotations: a quaternion (w, x, y, z)
    float elapsed = 0;  // seconds since creation (members: unused, their sequence drives them)
    float delay = 0;
    float duration = 0;     // set through SetDuration; sequences: recomputed from the members every update
    float invDuration = 0;  // 1 / duration, 0 for none or endless
    float handOver = 0;     // endless: the period its clock wraps at, past the delay; else Total()
    int loops = 1;          // legs; < 0 endless
    Kind kind = Kind::Value;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    std::uint8_t axis = 0;
    Flags flags;

    [[nodiscard]] bool Playing() const { return std::memcmp(&flags, &kPlaying, sizeof(Flags)) == 0; }
    // The live target, or nullptr once it is destroyed (and for tweens without one).
    [[nodiscard]] Trackable* Target() const { return block ? block->target : nullptr; }
    // Timing goes through these three, which keep the derived fields in step.
    void SetDuration(float d) {
        duration = d > 0 ? d : 0;
        invDuration = duration > 0 && duration < kEndless ? 1 / duration : 0;
        flags.stepOnly = kind >= Kind::Value || !(duration > 0);
        Retime();
    }
    void SetLoops(int n, LoopType type) {
        loops = n < 0 ? -1 : std::max(n, 1);
        loopType = type;
        Retime();
    }
    void SetDelay(float seconds) {
        delay = std::max(seconds, 0.0f);
        Retime();
    }
    [[nodiscard]] bool IsMember() const { return flags.member; }
    [[nodiscard]] bool HasTarget() const { return kind != Kind::Value && kind != Kind::Sequence; }
    [[nodiscard]] bool Endless() const { return loops < 0; }
    // Delay plus every leg; endless tweens never end.
    [[nodiscard]] float Total() const {
        return Endless() && duration > 0 ? kEndless : delay + duration * static_cast<float>(loops);
    }
    // The time after which an endless tween repeats: one leg, or there and back for a yoyo.
    [[nodiscard]] float Period() const { return loopType == LoopType::Yoyo ? 2 * duration : duration; }

private:
    void Retime() { handOver = Endless() ? Period() : Total(); }
};

// Everything else: the target's ownership, accessors, jump shape, sequence links, id, free list.
struct Record {
    std::shared_ptr<Trackable::Block> owner;  // keeps Hot::block readable after the target is gone
    union Access {
        FloatAccess f;
        ColorAccess c;
    } access{};
    float height = 0;  // jumps
    int jumps = 0;
    float offset = 0;         // members: start time within the sequence
    float lastLocal = -1;     // members: local time last sampled
    float lastPosition = -1;  // sequences: position of the members' timeline last placed
    float value = 0;          // Value tweens: the current value
    std::uint32_t slot = 0;   // its own place in the store
    std::uint32_t generation = 1;
    std::uint32_t sequence = kNone;  // members: the owning sequence
    std::uint32_t id = 0;            // interned, 0: none
    std::uint32_t next = kNone;      // free list, or the next member of the same sequence
    std::uint32_t first = kNone;     // sequences: first and last member
    std::uint32_t last = kNone;
    bool live = false;    // the slot holds a tween (possibly dead, until it is swept)
    bool joined = false;  // members: starts together with the previous member
    bool hasOnComplete = false;
};

struct Callbacks {
    TweenCallback onComplete;
    TweenCallback onUpdate;
};

// Slots in fixed pages, hot parts side by side; freed slots are reused before a new page is taken.
class Store {
public:
    static constexpr std::uint32_t kPageBits = 8;
    static constexpr std::uint32_t kPageSize = 1u << kPageBits;

    Hot& HotOf(std::uint32_t slot) { return pages_[slot >> kPageBits]->hot[slot & (kPageSize - 1)]; }
    const Hot& HotOf(std::uint32_t slot) const { return pages_[slot >> kPageBits]->hot[slot & (kPageSize - 1)]; }
    Record& operator[](std::uint32_t slot) { return pages_[slot >> kPageBits]->records[slot & (kPageSize - 1)]; }
    const Record& operator[](std::uint32_t slot) const {
        return pages_[slot >> kPageBits]->records[slot & (kPageSize - 1)];
    }
    Callbacks& CallbacksOf(std::uint32_t slot) { return pages_[slot >> kPageBits]->callbacks[slot & (kPageSize - 1)]; }
    [[nodiscard]] std::uint32_t Capacity() const { return static_cast<std::uint32_t>(pages_.size()) * kPageSize; }

    // A cleared slot for a new tween with this target (nullptr: none).
    std::uint32_t Acquire(Trackable* target);
    void Release(std::uint32_t slot);

private:
    struct Page {
        Hot hot[kPageSize];
        Record records[kPageSize];
        Callbacks callbacks[kPageSize];
    };
    std::vector<std::unique_ptr<Page>> pages_;
    std::uint32_t free_ = kNone;
};

}  // namespace twinhand::tween_detail
