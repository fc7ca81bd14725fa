// The routine scheduler: timed routines owned by components, resumed when due.
#include "engine/core/world.h"

#include <algorithm>
#include <exception>

namespace twinhand {

void World::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    if (!owner.object_->activeInHierarchy_) {
        log_->Warning(owner.object_->Path() + ": " + owner.TypeName() +
                      ": a routine cannot start on an inactive object");
        h.destroy();
        return;
    }
    ScheduledRoutine r{h, Weak<Component>(&owner), &owner, 0, 0};
    ++owner.routineCount_;
    Resume(r);
    if (r.handle) routines_.push_back(r);
}

void World::Resume(ScheduledRoutine& r) {
    Routine::Handle h = r.handle;
    Routine::Step(h);  // faults and the end are the root's
    auto& p = h.promise();
    if (p.fault) {
        try {
            std::rethrow_exception(p.fault);
        } catch (const std::exception& e) {
            ReportFault(r.ownerRaw, "routine", e.what());
        }
        p.fault = nullptr;
    }
    if (h.done()) {
        h.destroy();
        r.handle = {};
        if (Component* c = r.owner.Get()) --c->routineCount_;
        return;
    }
    const auto& wait = Routine::Waiting(h);
    if (wait.waitFrame) {
        r.wakeFrame = time.frameCount + 1;
        r.wakeTime = wait.until ? kUntilHolds : 0;
    } else {
        r.wakeFrame = 0;
        r.wakeTime = time.time + wait.waitSeconds;
    }
}

bool World::UntilHolds(ScheduledRoutine& r) {
    Routine::UntilWait& until = *Routine::Waiting(r.handle).until;
    try {
        return until.holds(until);
    } catch (const std::exception& e) {
        // As a fault inside the routine would: reported, and the routine ends.
        ReportFault(r.ownerRaw, "routine", e.what());
        r.handle.destroy();
        r.handle = {};
        if (Component* c = r.owner.Get()) --c->routineCount_;
        return false;
    }
}

void World::StopRoutines(Component& owner) {
    for (auto& r : routines_) {
        if (r.handle && r.ownerRaw == &owner) {
            if (inRoutineStep_ && r.handle == currentRoutine_) {
                stopCurrent_ = true;  // destroyed once its step returns
                continue;
            }
            r.handle.destroy();
            r.handle = {};
        }
    }
    owner.routineCount_ = 0;
    if (inRoutineStep_ && stopCurrent_) owner.routineCount_ = 1;
}

size_t World::RunningRoutines() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return bool(r.handle); }));
}

void World::RunRoutines() {
    inRoutineStep_ = true;
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        ScheduledRoutine& waiting = routines_[i];
        if (!waiting.handle) continue;
        if (!waiting.owner) {  // owner gone without stopping it
            waiting.handle.destroy();
            waiting.handle = {};
            continue;
        }
        const bool due =
            waiting.wakeFrame ? time.frameCount >= waiting.wakeFrame : time.time + Time::kTolerance >= waiting.wakeTime;
        if (!due) continue;
        // A copy runs: the step (or an Until test) may start routines, which moves the list.
        // Only due ones are copied (a copy of the owner's handle costs two atomic counts).
        ScheduledRoutine r = waiting;
        currentRoutine_ = r.handle;
        stopCurrent_ = false;
        if (r.wakeTime != kUntilHolds || UntilHolds(r)) Resume(r);
        if (stopCurrent_ && r.handle) {
            r.handle.destroy();
            r.handle = {};
            if (Component* c = r.owner.Get()) c->routineCount_ = 0;
        }
        currentRoutine_ = {};
        routines_[i] = r;
    }
    inRoutineStep_ = false;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r.handle; }),
                    routines_.end());
}

}  // namespace twinhand
