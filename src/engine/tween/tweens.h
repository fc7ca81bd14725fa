#pragma once
// Tweens: one value of a target animated from its value when the tween begins (after its delay)
// to an end value, over a duration, with an ease (OutQuad unless set), loops, a delay, an id and
// callbacks. Tweens are updated in the frame's tween step, run on inactive objects too, and end
// silently when their target is destroyed.
//
//   Tweens& tw = GetWorld().Get<Tweens>();
//   tw.LocalMoveX(hand, 250, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
//   tw.LocalMoveZ(mesh, -0.8f, 0.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetId("right");
//   TweenSequence s = tw.Sequence();
//   s.Append(tw.Scale(burst, 0, 0)).Append(tw.Scale(burst, 1, 0.2f)).OnComplete([] { ... });
//   tw.Kill("right");     // without completing
//   tw.Rewind(mesh);      // every tween of mesh back to its start value, paused
//
// Timing: a tween created before the tween step of a frame plays that frame's step; one created
// by a tween callback starts in the next update. Each update runs OnUpdate after writing the
// value, then OnComplete once the last loop ends (endless tweens never complete).
//
// Creating a tween in steady state takes nothing from the heap: tweens live in recycled slots and
// callbacks are stored inline (a capture of up to kCallbackBytes bytes; larger captures do not
// compile).
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_callback.h"

namespace twinhand {

class Log;
class Tweens;
namespace tween_detail {
enum class Kind : std::uint8_t;
struct Hot;
}  // namespace tween_detail

// Reads and writes one float of a target that is not a transform (opacity, fill, ...).
struct FloatAccess {
    float (*get)(Trackable& target);
    void (*set)(Trackable& target, float value);
};
struct ColorAccess {
    Color (*get)(Trackable& target);
    void (*set)(Trackable& target, const Color& value);
};

// A handle to one live tween; every setter is a no-op once the tween is gone.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetId(std::string_view id);
    TweenHandle& OnComplete(TweenCallback callback);
    TweenHandle& OnUpdate(TweenCallback callback);
    [[nodiscard]] bool IsActive() const;
    void Kill();

private:
    friend class Tweens;
    friend class TweenSequence;
    TweenHandle(Tweens* owner, std::uint32_t slot, std::uint32_t generation)
        : owner_(owner), slot_(slot), generation_(generation) {}
    [[nodiscard]] tween_detail::Hot* Find() const;
    Tweens* owner_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// Members play in order: Append starts after everything before it, Join together with the
// previous member. Each member captures its start value when it begins, and members that begin
// in the same update begin in insertion order (a 0 s member applies its end value at once, so
// "scale to 0 in 0 s, then to 1" grows from nothing). A tween appended to a sequence stops
// playing on its own and lives as long as the sequence; a sequence ends silently when a member's
// target is destroyed. Handle() reaches OnUpdate, SetDelay, SetLoops and SetEase (linear unless
// set) of the sequence as a whole. A tween already in a sequence, or a sequence into itself, is
// not appended.
class TweenSequence {
public:
    TweenSequence() = default;
    TweenSequence& Append(TweenHandle member);
    TweenSequence& Join(TweenHandle member);
    TweenSequence& OnComplete(TweenCallback callback);
    TweenSequence& SetId(std::string_view id);
    [[nodiscard]] TweenHandle Handle() const { return handle_; }

private:
    friend class Tweens;
    explicit TweenSequence(TweenHandle h) : handle_(h) {}
    TweenHandle handle_;
};

class Tweens : public Service {
public:
    Tweens();
    // Faults thrown by callbacks are logged as warnings here and end only that callback. Without
    // a log the first fault is rethrown once the update has finished.
    explicit Tweens(Log& log);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // World position (whole, or one axis), local position likewise.
    TweenHandle Move(GameObject& target, Vec3 end, float duration);
    TweenHandle MoveX(GameObject& target, float end, float duration);
    TweenHandle MoveY(GameObject& target, float end, float duration);
    TweenHandle MoveZ(GameObject& target, float end, float duration);
    TweenHandle LocalMove(GameObject& target, Vec3 end, float duration);
    TweenHandle LocalMoveX(GameObject& target, float end, float duration);
    TweenHandle LocalMoveY(GameObject& target, float end, float duration);
    TweenHandle LocalMoveZ(GameObject& target, float end, float duration);
    // Rotation to Euler degrees by the shortest path (world, local).
    TweenHandle Rotate(GameObject& target, Vec3 endEuler, float duration);
    TweenHandle LocalRotate(GameObject& target, Vec3 endEuler, float duration);
    // Local scale: uniform, whole vector, one axis.
    TweenHandle Scale(GameObject& target, float end, float duration);
    TweenHandle Scale(GameObject& target, Vec3 end, float duration);
    TweenHandle ScaleX(GameObject& target, float end, float duration);
    TweenHandle ScaleY(GameObject& target, float end, float duration);
    TweenHandle ScaleZ(GameObject& target, float end, float duration);
    // Jumps to a world position, rising by height and falling back `jumps` times; ends exactly.
    TweenHandle Jump(GameObject& target, Vec3 end, float height, int jumps, float duration);
    TweenHandle LocalJump(GameObject& target, Vec3 end, float height, int jumps, float duration);
    // Any float or colour of a target through an accessor (opacity, fill, material colour).
    TweenHandle Float(Trackable& target, FloatAccess access, float end, float duration);
    TweenHandle ColorTo(Trackable& target, ColorAccess access, Color end, float duration);
    // A plain value with no target: onUpdate reads it through Value().
    TweenHandle Value(float from, float to, float duration, TweenCallback onUpdate);
    // The current value of a Value tween (inside its OnUpdate).
    [[nodiscard]] float CurrentValue(TweenHandle h) const;

    TweenSequence Sequence();

    // These three act on tweens playing on their own (members are driven by their sequence).
    // Kills every tween (and sequence) with this id, without completing it. Returns how many.
    int Kill(std::string_view id);
    // Kills every tween of a target without completing it.
    int KillTarget(const Trackable& target);
    // Puts every tween of target back to its start value and pauses it.
    int Rewind(const Trackable& target);
    // Live tweens and sequences playing on their own, paused ones included.
    [[nodiscard]] int ActiveCount() const;

    void OnTweens(float dt) override;

private:
    friend class TweenHandle;
    friend class TweenSequence;
    struct Impl;  // the tween store's insides (tweens_impl.h)
    TweenHandle Make(tween_detail::Kind kind, Trackable* target, float duration, const float* end, int count);
    TweenHandle MakeVec(tween_detail::Kind kind, GameObject& target, Vec3 end, float duration);
    TweenHandle MakeAxis(tween_detail::Kind kind, GameObject& target, int axis, float end, float duration);
    std::unique_ptr<Impl> impl_;
};

}  // namespace twinhand
