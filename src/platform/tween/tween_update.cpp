// The per-frame update: top-level tweens in creation order, sequences placing their members by
// time, callbacks last, and the sweep of dead tweens after the walk.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/tween/ease_curves.h"
#include "platform/tween/tween_apply.h"
#include "platform/tween/tweens_impl.h"

namespace twinhand {

using tween_detail::kEndless;
using tween_detail::kNone;

namespace {
// Frame steps summed in float land a hair short of a duration; this much counts as there.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

void Tweens::Impl::Update(float dt) {
    // Tweens created by callbacks during this walk are appended past `count`: they start next
    // update. The list is only appended to during the walk, so that a callback walking `active`
    // (Kill, Rewind) still sees every tween exactly once; finished and adopted tweens leave it in
    // the sweep afterwards.
    const std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = active[i];
        Record& r = store[slot];
        if (Advance(r, dt)) continue;
        if (!r.dead && !r.IsMember()) Step(r, slot, dt);
    }
    Sweep();
    if (fault) std::rethrow_exception(std::exchange(fault, nullptr));
}

bool Tweens::Impl::Advance(Record& r, float dt) {
    // The common frame of a tween: begun, playing on its own, no per-update callback, mid-leg.
    // Anything else (first frame, a loop wrapping, the end, a lost target) takes Step.
    if (!r.begun || r.dead || r.paused || r.hasOnUpdate || r.IsMember() || r.kind >= Kind::Value || !(r.duration > 0))
        return false;
    Trackable* target = r.target.Get();
    if (!target) return false;
    const float elapsed = r.elapsed + dt;
    const float u = elapsed - r.delay;
    if (r.Endless()) {
        if (u >= (r.loopType == LoopType::Yoyo ? 2 * r.duration : r.duration)) return false;
    } else if (elapsed + kTimeEpsilon >= r.delay + r.duration * static_cast<float>(r.loops)) {
        return false;
    }
    r.elapsed = elapsed;
    tween_detail::Apply(r, target, tween_detail::EaseAt(r.ease, tween_detail::LegProgress(r, std::max(u, 0.0f))));
    return true;
}

void Tweens::Impl::Sweep() {
    if (listChanged) {
        listChanged = false;
        std::size_t kept = 0;
        for (const std::uint32_t slot : active) {
            const Record& r = store[slot];
            if (r.IsMember()) continue;  // driven by its sequence from now on
            if (r.dead) toFree.push_back(slot);
            else active[kept++] = slot;
        }
        active.resize(kept);
    }
    for (const std::uint32_t slot : toFree) Free(slot);
    toFree.clear();
}

void Tweens::Impl::Step(Record& r, std::uint32_t slot, float dt) {
    if (r.HasTarget() && !r.target.Get()) return MarkDead(slot);
    if (r.paused) return;
    if (r.kind == Kind::Sequence) Layout(slot);

    r.elapsed += dt;
    const float total = r.Total();
    const bool done = r.elapsed + kTimeEpsilon >= total;
    if (done) {
        r.elapsed = total;
    } else if (r.Endless() && r.duration > 0 && r.duration < kEndless) {
        // Keep the clock of an endless tween small so that it never loses precision.
        const float period = r.loopType == LoopType::Yoyo ? 2 * r.duration : r.duration;
        const float u = r.elapsed - r.delay;
        if (u >= period) r.elapsed -= period * std::floor(u / period);
    }

    const Sampled s = Sample(r, slot, r.elapsed);
    if (s == Sampled::TargetLost) return MarkDead(slot);
    if (s == Sampled::Waiting || r.dead) return;
    if (r.hasOnUpdate) Invoke(store.CallbacksOf(slot).onUpdate);
    if (!done || r.dead) return;
    MarkDead(slot);
    if (r.hasOnComplete) Invoke(store.CallbacksOf(slot).onComplete);
}

Tweens::Impl::Sampled Tweens::Impl::Sample(Record& r, std::uint32_t slot, float t) {
    // The target was checked by the caller.
    if (!r.begun) {
        if (t < r.delay) return Sampled::Waiting;
        tween_detail::Begin(r);
        r.begun = true;
    }
    const float u = std::max(t - r.delay, 0.0f);
    if (r.kind == Kind::Sequence) {
        // A sequence with an endless member has no length to ease over: its time runs plainly.
        const float position = r.duration < kEndless ? tween_detail::EaseAt(r.ease, tween_detail::LegProgress(r, u)) * r.duration : u;
        return PlaceMembers(slot, position) ? Sampled::Playing : Sampled::TargetLost;
    }
    tween_detail::Apply(r, tween_detail::EaseAt(r.ease, tween_detail::LegProgress(r, u)));
    return Sampled::Playing;
}

void Tweens::Impl::Layout(std::uint32_t sequence) {
    float cursor = 0;
    float previousStart = 0;
    std::uint32_t previous = kNone;
    for (std::uint32_t m = store[sequence].first; m != kNone;) {
        Record& member = store[m];
        const std::uint32_t next = member.next;
        if (member.dead) {
            Record& s = store[sequence];
            (previous == kNone ? s.first : store[previous].next) = next;
            if (s.last == m) s.last = previous;
            toFree.push_back(m);
            m = next;
            continue;
        }
        if (member.kind == Kind::Sequence) Layout(m);
        member.offset = member.joined ? previousStart : cursor;
        cursor = std::max(cursor, member.offset + member.Total());
        previousStart = member.offset;
        previous = m;
        m = next;
    }
    store[sequence].SetDuration(cursor);
}

bool Tweens::Impl::PlaceMembers(std::uint32_t sequence, float position) {
    // Forward, members are placed in insertion order, so a member that begins in the update in
    // which an earlier one ends captures the value that one left (scale to 0 in 0 s, then grow:
    // a pop). When the timeline runs back (a yoyo leg, a restart) later members are put back first.
    Record& s = store[sequence];
    const bool backward = position < s.lastPosition;
    s.lastPosition = position;
    if (backward) return PlaceBackward(sequence, s.first, position) != Placed::TargetLost;
    for (std::uint32_t m = s.first; m != kNone; m = store[m].next) {
        const Placed p = Place(sequence, m, position);
        if (p != Placed::Next) return p != Placed::TargetLost;
    }
    return true;
}

Tweens::Impl::Placed Tweens::Impl::PlaceBackward(std::uint32_t sequence, std::uint32_t member, float position) {
    if (member == kNone) return Placed::Next;
    const Placed later = PlaceBackward(sequence, store[member].next, position);
    return later == Placed::Next ? Place(sequence, member, position) : later;
}

Tweens::Impl::Placed Tweens::Impl::Place(std::uint32_t sequence, std::uint32_t m, float position) {
    Record& member = store[m];
    if (member.dead) return Placed::Next;
    if (member.HasTarget() && !member.target.Get()) return Placed::TargetLost;
    if (!member.begun && position < member.offset) return Placed::Next;
    const float total = member.Total();
    const float local = std::clamp(position - member.offset, 0.0f, total);
    if (local == member.lastLocal) return Placed::Next;  // a member at rest is not written again
    const bool reachedEnd = local >= total && member.lastLocal < total;
    member.lastLocal = local;
    const Sampled s = Sample(member, m, local);
    if (s == Sampled::TargetLost) return Placed::TargetLost;
    if (s == Sampled::Waiting) return Placed::Next;
    if (member.hasOnUpdate) Invoke(store.CallbacksOf(m).onUpdate);
    if (reachedEnd && member.hasOnComplete && !member.dead) Invoke(store.CallbacksOf(m).onComplete);
    return store[sequence].dead ? Placed::Stop : Placed::Next;
}

void Tweens::Impl::Invoke(TweenCallback& callback) {
    // A fault in gameplay code ends that callback only; the other tweens still play this frame.
    try {
        callback();
    } catch (const std::exception& e) {
        if (log) log->Warning(std::string("tween callback: ") + e.what());
        else if (!fault) fault = std::current_exception();
    } catch (...) {
        if (log) log->Warning("tween callback: unknown fault");
        else if (!fault) fault = std::current_exception();
    }
}

void Tweens::Impl::Free(std::uint32_t slot) {
    for (std::uint32_t m = store[slot].first; m != kNone;) {
        const std::uint32_t next = store[m].next;
        Free(m);
        m = next;
    }
    store.Release(slot);
}

void Tweens::Impl::MarkDead(std::uint32_t slot) {
    Record& r = store[slot];
    if (!r.live || r.dead) return;
    r.dead = true;
    listChanged = true;
    for (std::uint32_t m = r.first; m != kNone; m = store[m].next) MarkDead(m);
}

}  // namespace twinhand
