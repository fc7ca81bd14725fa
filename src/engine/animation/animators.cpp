/*
 * Ticks the registered animators and limits repeated warnings for the whole world. An animator's
 * slot_ is its index in live_, which lets Unregister empty its place without a search. The gaps
 * are closed by Compact, which waits until a running tick has finished its walk, because moving
 * entries would make the walk skip some.
 */
#include "engine/animation/animators.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/content/animator_controller.h"
#include "engine/content/content_library.h"
#include "engine/core/log.h"

namespace twinhand {

void Animators::OnAnimators(float dt) {
    ticking_ = true;
    // A tick can run events that register animators and make live_ reallocate, so the walk uses
    // indices and a count fixed beforehand.
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i)
        if (Animator* a = live_[i].Get()) a->Tick(dt);
    ticking_ = false;
    if (holes_ > 0) Compact();
}

void Animators::Compact() {
    size_t kept = 0;
    for (Weak<Animator>& a : live_) {
        if (!a) continue;
        a->slot_ = static_cast<int>(kept);
        // kept never passes the entry being read, so copying down overwrites only places already
        // visited.
        live_[kept++] = a;
    }
    live_.resize(kept);
    holes_ = 0;
}

const AnimatorController* Animators::Controller(const ContentLibrary* content, const std::string& name) {
    // This text stands when content is null; otherwise the lookup is given the string for its own
    // reason.
    std::string error = "animators/" + name + ".json: no content is loaded";
    const AnimatorController* c = content ? content->Controller(name, &error) : nullptr;
    if (!c && std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.push_back(name);
        log_->Warning("animator: " + error + "; animators using it stay still");
    }
    return c;
}

void Animators::WarnUnknownParameter(const AnimatorController& controller, std::string_view name,
                                     const std::string& where) {
    // The line break keeps the file and the parameter name apart in the joined key.
    std::string key = controller.file + "\n" + std::string(name);
    if (std::find(unknownParameters_.begin(), unknownParameters_.end(), key) != unknownParameters_.end()) return;
    unknownParameters_.push_back(std::move(key));
    log_->Warning("animator: " + where + ": parameter '" + std::string(name) + "' is not a parameter of that type in " +
                  controller.file + "; ignored. Add it to the controller's \"parameters\".");
}

void Animators::Register(Animator& animator) {
    animator.slot_ = static_cast<int>(live_.size());
    live_.emplace_back(&animator);
}

void Animators::Unregister(Animator& animator) {
    if (animator.slot_ < 0) return;
    live_[static_cast<size_t>(animator.slot_)] = nullptr;
    animator.slot_ = -1;
    ++holes_;
    // Compacted after the tick, or once holes are half the list: each compaction pays for the
    // removals since the last one.
    if (!ticking_ && holes_ * 2 > live_.size()) Compact();
}

size_t Animators::Count() const {
    return static_cast<size_t>(
        std::count_if(live_.begin(), live_.end(), [](const Weak<Animator>& a) { return bool(a); }));
}

}  // namespace twinhand
