// The per-frame update: top-level tweens in creation order, sequences placing their members by
// time, callbacks last, and the sweep of dead tweens after the walk.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tween/ease_curves.h"
#include "engine/tween/tween_apply.h"
#include "engine/tween/tweens_impl.h"

namespace twinhand {

using tween_detail::kEndless;
using tween_detail::kNone;

namespace {
// Frame steps summed in float land a hair short of a duration; this much counts as there.
constexpr float kTimeEpsilon = 1e-5f;

// The clock of an endless tween u >= period seconds past its delay, moved back by whole periods
// so that it stays small and never loses precision.
float Wrap(float elapsed, float u, float period) { return elapsed - period * std::floor(u / period); }
}  // namespace

void Tweens::Impl::Update(float dt) {
    // Tweens created by callbacks during this walk are appended past `count`: they start next
    // update. The list is only appended to during the walk, so that a callback walking `active`
    // (Kill, Rewind) still sees every tween exactly once; finished and adopted tweens leave it in
    // the sweep afterwards.
    const std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry e = active[i];
        if (Advance(*e.hot, *e.cold, dt)) continue;
        if (!e.hot->flags.dead && !e.hot->IsMember()) Step(e.Slot(), dt);
    }
    Sweep();
    if (fault) std::rethrow_exception(std::exchange(fault, nullptr));
}

bool Tweens::Impl::Advance(Hot& h, Record& r, float dt) {
    // The common frame of a tween: begun, playing on its own, no per-update callback, not at its
    // end. Anything else (first frame, the end, a lost target) takes Step.
    if (!h.Playing() || !h.block->target) return false;
    float elapsed = h.elapsed + dt;
    float u = elapsed - h.delay;
    if (h.Endless()) {
        if (u >= h.handOver) {
            elapsed = Wrap(elapsed, u, h.handOver);
            u = elapsed - h.delay;
        }
    } else if (elapsed + kTimeEpsilon >= h.handOver) {
        return false;
    }
    h.elapsed = elapsed;
    tween_detail::Apply(h, r, tween_detail::EaseLeg(h.ease, tween_detail::TimedLegProgress(h, std::max(u, 0.0f))));
    return true;
}

void Tweens::Impl::Sweep() {
    if (listChanged) {
        listChanged = false;
        std::size_t kept = 0;
        for (const Entry& e : active) {
            if (e.hot->IsMember()) continue;  // driven by its sequence from now on
            if (e.hot->flags.dead)
                toFree.push_back(e.Slot());
            else
                active[kept++] = e;
        }
        active.resize(kept);
    }
    for (const std::uint32_t slot : toFree) Free(slot);
    toFree.clear();
}

void Tweens::Impl::Step(std::uint32_t slot, float dt) {
    Hot& h = store.HotOf(slot);
    if (h.HasTarget() && !h.Target()) return MarkDead(slot);
    if (h.flags.paused) return;
    if (h.kind == Kind::Sequence) Layout(slot);

    h.elapsed += dt;
    const float total = h.Total();
    const bool done = h.elapsed + kTimeEpsilon >= total;
    if (done) {
        h.elapsed = total;
    } else if (h.Endless() && h.duration > 0 && h.duration < kEndless) {
        const float period = h.Period();
        const float u = h.elapsed - h.delay;
        if (u >= period) h.elapsed = Wrap(h.elapsed, u, period);
    }

    const Sampled s = Sample(slot, h.elapsed);
    if (s == Sampled::TargetLost) return MarkDead(slot);
    if (s == Sampled::Waiting || h.flags.dead) return;
    if (h.flags.hasOnUpdate) RunCallback(store.CallbacksOf(slot).onUpdate);
    if (!done || h.flags.dead) return;
    MarkDead(slot);
    if (store[slot].hasOnComplete) RunCallback(store.CallbacksOf(slot).onComplete);
}

Tweens::Impl::Sampled Tweens::Impl::Sample(std::uint32_t slot, float t) {
    // The target was checked by the caller.
    Hot& h = store.HotOf(slot);
    if (!h.flags.begun) {
        if (t < h.delay) return Sampled::Waiting;
        tween_detail::Begin(h, store[slot]);
        h.flags.begun = true;
    }
    const float u = std::max(t - h.delay, 0.0f);
    if (h.kind == Kind::Sequence) {
        // A sequence with an endless member has no length to ease over: its time runs plainly.
        const float position =
            h.duration < kEndless ? tween_detail::EaseLeg(h.ease, tween_detail::LegProgress(h, u)) * h.duration : u;
        return PlaceMembers(slot, position) ? Sampled::Playing : Sampled::TargetLost;
    }
    tween_detail::Apply(h, store[slot], tween_detail::EaseLeg(h.ease, tween_detail::LegProgress(h, u)));
    return Sampled::Playing;
}

void Tweens::Impl::Layout(std::uint32_t sequence) {
    float cursor = 0;
    float previousStart = 0;
    std::uint32_t previous = kNone;
    for (std::uint32_t m = store[sequence].first; m != kNone;) {
        Record& member = store[m];
        const Hot& mh = store.HotOf(m);
        const std::uint32_t next = member.next;
        if (mh.flags.dead) {
            Record& s = store[sequence];
            (previous == kNone ? s.first : store[previous].next) = next;
            if (s.last == m) s.last = previous;
            toFree.push_back(m);
            m = next;
            continue;
        }
        if (mh.kind == Kind::Sequence) Layout(m);
        member.offset = member.joined ? previousStart : cursor;
        cursor = std::max(cursor, member.offset + mh.Total());
        previousStart = member.offset;
        previous = m;
        m = next;
    }
    store.HotOf(sequence).SetDuration(cursor);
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
    const Hot& mh = store.HotOf(m);
    if (mh.flags.dead) return Placed::Next;
    if (mh.HasTarget() && !mh.Target()) return Placed::TargetLost;
    if (!mh.flags.begun && position < member.offset) return Placed::Next;
    const float total = mh.Total();
    const float local = std::clamp(position - member.offset, 0.0f, total);
    if (local == member.lastLocal) return Placed::Next;  // a member at rest is not written again
    const bool reachedEnd = local >= total && member.lastLocal < total;
    member.lastLocal = local;
    const Sampled s = Sample(m, local);
    if (s == Sampled::TargetLost) return Placed::TargetLost;
    if (s == Sampled::Waiting) return Placed::Next;
    if (mh.flags.hasOnUpdate) RunCallback(store.CallbacksOf(m).onUpdate);
    if (reachedEnd && member.hasOnComplete && !mh.flags.dead) RunCallback(store.CallbacksOf(m).onComplete);
    return store.HotOf(sequence).flags.dead ? Placed::Stop : Placed::Next;
}

void Tweens::Impl::RunCallback(TweenCallback& callback) {
    // A fault in gameplay code ends that callback only; the other tweens still play this frame.
    try {
        callback();
    } catch (const std::exception& e) {
        if (log)
            log->Warning(std::string("tween callback: ") + e.what());
        else if (!fault)
            fault = std::current_exception();
    } catch (...) {
        if (log)
            log->Warning("tween callback: unknown fault");
        else if (!fault)
            fault = std::current_exception();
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
    const Record& r = store[slot];
    Hot& h = store.HotOf(slot);
    if (!r.live || h.flags.dead) return;
    h.flags.dead = true;
    listChanged = true;
    for (std::uint32_t m = r.first; m != kNone; m = store[m].next) MarkDead(m);
}

}  // namespace twinhand
