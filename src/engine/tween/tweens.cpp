/*
 * Creates tweens, looks them up, and kills or rewinds them by id or target. The factories go
 * through Create, which takes a slot from the store and appends it to active, and then fill in the
 * end value and whatever else the kind needs. Start values are captured later, when a tween
 * begins, except for Value tweens. Killing only marks a tween dead; the sweep after an update walk
 * removes it and frees its slot.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cassert>

#include "engine/tween/tween_apply.h"
#include "engine/tween/tweens_impl.h"

namespace twinhand {

using tween_detail::Kind;
using tween_detail::kNone;

namespace {

void Put3(float* out, Vec3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

}  // namespace

// ---- Impl: bookkeeping outside the update ----

Tweens::Impl::Hot* Tweens::Impl::Resolve(std::uint32_t slot, std::uint32_t generation) {
    if (!HoldsAny(slot, generation)) return nullptr;
    Hot& h = store.HotOf(slot);
    return h.flags.dead ? nullptr : &h;
}

// Also true for a dead tween that is not swept yet. CurrentValue relies on this: Step marks a
// tween dead before it runs onComplete, and the callback can still read the final value.
bool Tweens::Impl::HoldsAny(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= store.Capacity()) return false;
    const Record& r = store[slot];
    return r.live && r.generation == generation;
}

std::uint32_t Tweens::Impl::Create(Kind kind, Trackable* target, float duration) {
    const std::uint32_t slot = store.Acquire(target);
    Hot& h = store.HotOf(slot);
    // Must come before SetDuration, which reads kind to set stepOnly.
    h.kind = kind;
    // Kinds that move a transform are only made for game objects.
    if (tween_detail::MovesTransform(kind))
        h.place.transform = &static_cast<GameObject*>(target)->transform;
    else
        h.place.object = target;
    h.SetDuration(duration);
    if (kind == Kind::Sequence) h.ease = Ease::Linear;  // a sequence's members carry their own eases
    // Entries keep plain addresses, which stay good because the store's pages never move.
    active.push_back({&h, &store[slot]});
    return slot;
}

std::uint32_t Tweens::Impl::Intern(std::string_view id) {
    if (id.empty()) return 0;
    if (const auto it = ids.find(id); it != ids.end()) return it->second;
    // 0 stands for no id, so numbering starts at 1: with two ids known, a new one gets 3. The size
    // works as a counter only as long as no entry is erased.
    const auto index = static_cast<std::uint32_t>(ids.size() + 1);
    ids.emplace(std::string(id), index);
    return index;
}

std::uint32_t Tweens::Impl::FindId(std::string_view id) const {
    if (id.empty()) return 0;
    const auto it = ids.find(id);
    return it == ids.end() ? 0 : it->second;
}

void Tweens::Impl::AddMember(std::uint32_t sequence, std::uint32_t member, bool joined) {
    // A Record has one next link and one sequence field, so a tween can belong to one sequence at
    // most; a second add is ignored.
    if (sequence == member || store.HotOf(sequence).kind != Kind::Sequence || store.HotOf(member).IsMember()) return;
    // A sequence cannot end up inside itself.
    for (std::uint32_t s = sequence; s != kNone; s = store[s].sequence)
        if (s == member) return;
    Hot& mh = store.HotOf(member);
    mh.flags.member = true;
    mh.elapsed = 0;
    listChanged = true;  // the member leaves the active list
    Record& m = store[member];
    m.sequence = sequence;
    m.joined = joined;
    // Local times are clamped to 0 or more, so -1 keeps the first placement at 0 from passing for
    // a member at rest. It also lets a member of zero length register as reaching its end.
    m.lastLocal = -1;
    m.next = kNone;
    Record& s = store[sequence];
    (s.last == kNone ? s.first : store[s.last].next) = member;
    s.last = member;
}

// ---- Tweens ----

Tweens::Tweens() : impl_(std::make_unique<Impl>()) {}
// Only the address is kept, so the log must outlive this object. Faults in callbacks go to it as
// warnings.
Tweens::Tweens(Log& log) : Tweens() { impl_->log = &log; }
Tweens::~Tweens() = default;

TweenHandle Tweens::Make(Kind kind, Trackable* target, float duration, const float* end, int count) {
    const std::uint32_t slot = impl_->Create(kind, target, duration);
    // The array holds four floats; the callers pass 1, 3 or 4.
    std::copy(end, end + count, impl_->store.HotOf(slot).to);
    return TweenHandle(this, slot, impl_->store[slot].generation);
}

TweenHandle Tweens::MakeVec(Kind kind, GameObject& target, Vec3 end, float duration) {
    float v[3];
    Put3(v, end);
    return Make(kind, &target, duration, v, 3);
}

TweenHandle Tweens::MakeAxis(Kind kind, GameObject& target, int axis, float end, float duration) {
    // The end goes into slot 0 whatever the axis. Apply takes the other two coordinates from the
    // transform as they are at that moment, so tweens on different axes of one object can play
    // together.
    TweenHandle h = Make(kind, &target, duration, &end, 1);
    impl_->store.HotOf(h.slot_).axis = static_cast<std::uint8_t>(axis);
    return h;
}

TweenHandle Tweens::Move(GameObject& t, Vec3 end, float d) { return MakeVec(Kind::Move, t, end, d); }
TweenHandle Tweens::MoveX(GameObject& t, float end, float d) { return MakeAxis(Kind::MoveAxis, t, 0, end, d); }
TweenHandle Tweens::MoveY(GameObject& t, float end, float d) { return MakeAxis(Kind::MoveAxis, t, 1, end, d); }
TweenHandle Tweens::MoveZ(GameObject& t, float end, float d) { return MakeAxis(Kind::MoveAxis, t, 2, end, d); }
TweenHandle Tweens::LocalMove(GameObject& t, Vec3 end, float d) { return MakeVec(Kind::LocalMove, t, end, d); }
TweenHandle Tweens::LocalMoveX(GameObject& t, float end, float d) {
    return MakeAxis(Kind::LocalMoveAxis, t, 0, end, d);
}
TweenHandle Tweens::LocalMoveY(GameObject& t, float end, float d) {
    return MakeAxis(Kind::LocalMoveAxis, t, 1, end, d);
}
TweenHandle Tweens::LocalMoveZ(GameObject& t, float end, float d) {
    return MakeAxis(Kind::LocalMoveAxis, t, 2, end, d);
}

TweenHandle Tweens::Rotate(GameObject& t, Vec3 endEuler, float d) {
    const Quat q = QuatFromEuler(endEuler);
    // w comes first, the order LoadQuat expects. Only the final orientation is kept and Turn takes
    // the shorter arc, so an end one full turn away from the start shows no motion.
    const float wxyz[4] = {q.w, q.x, q.y, q.z};
    return Make(Kind::Rotate, &t, d, wxyz, 4);
}
TweenHandle Tweens::LocalRotate(GameObject& t, Vec3 endEuler, float d) {
    const Quat q = QuatFromEuler(endEuler);
    const float wxyz[4] = {q.w, q.x, q.y, q.z};
    return Make(Kind::LocalRotate, &t, d, wxyz, 4);
}

TweenHandle Tweens::Scale(GameObject& t, float end, float d) { return MakeVec(Kind::Scale, t, Vec3(end), d); }
TweenHandle Tweens::Scale(GameObject& t, Vec3 end, float d) { return MakeVec(Kind::Scale, t, end, d); }
TweenHandle Tweens::ScaleX(GameObject& t, float end, float d) { return MakeAxis(Kind::ScaleAxis, t, 0, end, d); }
TweenHandle Tweens::ScaleY(GameObject& t, float end, float d) { return MakeAxis(Kind::ScaleAxis, t, 1, end, d); }
TweenHandle Tweens::ScaleZ(GameObject& t, float end, float d) { return MakeAxis(Kind::ScaleAxis, t, 2, end, d); }

TweenHandle Tweens::Jump(GameObject& t, Vec3 end, float height, int jumps, float d) {
    TweenHandle h = MakeVec(Kind::Jump, t, end, d);
    // With 2 jumps the object peaks at eased progress 0.25 and 0.75 and touches the straight path
    // at 0.5. With 0 or fewer it simply moves straight.
    impl_->store[h.slot_].height = height;
    impl_->store[h.slot_].jumps = jumps;
    return h;
}
TweenHandle Tweens::LocalJump(GameObject& t, Vec3 end, float height, int jumps, float d) {
    TweenHandle h = MakeVec(Kind::LocalJump, t, end, d);
    impl_->store[h.slot_].height = height;
    impl_->store[h.slot_].jumps = jumps;
    return h;
}

TweenHandle Tweens::Float(Trackable& target, FloatAccess access, float end, float duration) {
    // Begin calls get and Apply calls set without a check of their own.
    assert(access.get && access.set && "FloatAccess needs both a getter and a setter");
    TweenHandle h = Make(Kind::Float, &target, duration, &end, 1);
    impl_->store[h.slot_].access.f = access;
    return h;
}

TweenHandle Tweens::ColorTo(Trackable& target, ColorAccess access, Color end, float duration) {
    assert(access.get && access.set && "ColorAccess needs both a getter and a setter");
    const float rgba[4] = {end.r, end.g, end.b, end.a};
    TweenHandle h = Make(Kind::Color, &target, duration, rgba, 4);
    // Must be the union member that matches the kind, since Begin and ApplyCostly read access.c
    // for colours.
    impl_->store[h.slot_].access.c = access;
    return h;
}

TweenHandle Tweens::Value(float from, float to, float duration, TweenCallback onUpdate) {
    TweenHandle h = Make(Kind::Value, nullptr, duration, &to, 1);
    impl_->store.HotOf(h.slot_).from[0] = from;
    // Gives CurrentValue the start value before the first update and during a delay.
    impl_->store[h.slot_].value = from;
    return h.OnUpdate(std::move(onUpdate));
}

float Tweens::CurrentValue(TweenHandle h) const {
    if (h.owner_ != this) return 0;
    if (!impl_->HoldsAny(h.slot_, h.generation_) || impl_->store.HotOf(h.slot_).kind != Kind::Value) return 0;
    return impl_->store[h.slot_].value;
}

TweenSequence Tweens::Sequence() {
    // The length starts at 0 because Layout recomputes it from the members in every step, before
    // the end is tested. A sequence left empty completes in the first update that steps it.
    const std::uint32_t slot = impl_->Create(Kind::Sequence, nullptr, 0);
    return TweenSequence(TweenHandle(this, slot, impl_->store[slot].generation));
}

int Tweens::Kill(std::string_view id) {
    const std::uint32_t index = impl_->FindId(id);
    // Tweens without an id carry 0 too, so going on would kill all of them.
    if (index == 0) return 0;
    int killed = 0;
    for (const Impl::Entry& e : impl_->active) {
        const tween_detail::Hot& h = *e.hot;
        // Members are passed over, so their own ids do not match here; MarkDead on a sequence
        // takes its members along, and the count rises by one.
        if (!e.cold->live || h.flags.dead || h.IsMember() || e.cold->id != index) continue;
        impl_->MarkDead(e.Slot());
        ++killed;
    }
    return killed;
}

int Tweens::KillTarget(const Trackable& target) {
    int killed = 0;
    for (const Impl::Entry& e : impl_->active) {
        const tween_detail::Hot& h = *e.hot;
        // A sequence has no target of its own and its members are skipped, so a sequence that
        // animates this object plays on.
        if (!e.cold->live || h.flags.dead || h.IsMember() || h.Target() != &target) continue;
        impl_->MarkDead(e.Slot());
        ++killed;
    }
    return killed;
}

int Tweens::Rewind(const Trackable& target) {
    int rewound = 0;
    // Newest first, so that with several tweens on one value the oldest start value wins.
    for (std::size_t i = impl_->active.size(); i-- > 0;) {
        // Copied, not referenced: Apply may call a setter that creates tweens, and the growing
        // list could then move its entries.
        const Impl::Entry e = impl_->active[i];
        tween_detail::Hot& h = *e.hot;
        if (!e.cold->live || h.flags.dead || h.IsMember() || h.Target() != &target) continue;
        // A tween still waiting out its delay has captured no start value, so there is nothing to
        // put back.
        if (h.flags.begun) tween_detail::Apply(h, *e.cold, 0);
        h.elapsed = 0;
        // Step returns early for a paused tween, so it rests at its start. begun stays set, which
        // keeps the captured start value.
        h.flags.paused = true;
        ++rewound;
    }
    return rewound;
}

int Tweens::ActiveCount() const {
    int count = 0;
    for (const Impl::Entry& e : impl_->active) {
        const tween_detail::Hot& h = *e.hot;
        // Paused tweens count, and a sequence counts as one however many members it has.
        if (e.cold->live && !h.flags.dead && !h.IsMember()) ++count;
    }
    return count;
}

// Without a log, the first fault thrown by a callback comes out of this call, after the walk and
// the sweep are finished.
void Tweens::OnTweens(float dt) { impl_->Update(dt); }

}  // namespace twinhand
