// Handles to tweens and sequences: every operation is a no-op once the tween is gone.
#include <algorithm>

#include "engine/tween/tweens_impl.h"

namespace twinhand {

// Release raises a slot's generation, so a handle to a finished tween does not match the next
// tween in that slot. A tween marked dead is already hidden before its slot is freed.
tween_detail::Hot* TweenHandle::Find() const { return owner_ ? owner_->impl_->Resolve(slot_, generation_) : nullptr; }

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* r = Find()) r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    // Hot's setter also recomputes handOver, the time the update compares the clock with.
    if (auto* r = Find()) r->SetLoops(loops, type);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* r = Find()) r->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetId(std::string_view id) {
    if (Find()) owner_->impl_->store[slot_].id = owner_->impl_->Intern(id);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(TweenCallback callback) {
    if (Find()) {
        // Read before the move below, which empties callback and would make this false.
        owner_->impl_->store[slot_].hasOnComplete = static_cast<bool>(callback);
        owner_->impl_->store.CallbacksOf(slot_).onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(TweenCallback callback) {
    if (auto* r = Find()) {
        // Kept in Hot because it makes Playing() false, which sends the tween through Step, where
        // the callback runs.
        r->flags.hasOnUpdate = static_cast<bool>(callback);
        owner_->impl_->store.CallbacksOf(slot_).onUpdate = std::move(callback);
    }
    return *this;
}

bool TweenHandle::IsActive() const { return Find() != nullptr; }

void TweenHandle::Kill() {
    if (Find()) owner_->impl_->MarkDead(slot_);
}

TweenSequence& TweenSequence::Append(TweenHandle member) {
    // Slot numbers only mean something within one store, so both handles must have the same owner.
    if (handle_.Find() && member.owner_ == handle_.owner_ && member.Find())
        handle_.owner_->impl_->AddMember(handle_.slot_, member.slot_, false);
    return *this;
}

TweenSequence& TweenSequence::Join(TweenHandle member) {
    // After a single 2 s member, Append would start the next at 2 and Join at 0.
    if (handle_.Find() && member.owner_ == handle_.owner_ && member.Find())
        handle_.owner_->impl_->AddMember(handle_.slot_, member.slot_, true);
    return *this;
}

TweenSequence& TweenSequence::OnComplete(TweenCallback callback) {
    handle_.OnComplete(std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::SetId(std::string_view id) {
    handle_.SetId(id);
    return *this;
}

}  // namespace twinhand
