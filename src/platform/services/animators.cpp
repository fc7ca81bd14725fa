/*
 * Ticks the registered animators, finds their controllers and limits repeated warnings. Animators
 * are held by weak references in live_, which Register and Unregister may change while OnAnimators
 * is walking it; ticking_ marks that time, and emptied slots are then removed after the walk.
 */
#include "platform/services/animators.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/services/animator.h"
#include "platform/content/animator_controller.h"
#include "platform/content/content_library.h"

namespace twinhand {

void Animators::OnAnimators(float dt) {
    ticking_ = true;
    // Fixed before the loop: an animator registered during a tick is appended and first ticks on
    // the next call. Indexing still works if that append moves the list's storage.
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i)
        if (Animator* a = live_[i].Get()) a->Tick(dt);
    ticking_ = false;
    live_.erase(std::remove_if(live_.begin(), live_.end(), [](const Weak<Animator>& a) { return !a; }), live_.end());
}

const AnimatorController* Animators::Controller(const ContentLibrary* content, const std::string& name) {
    std::string error = "animators/" + name + ".json: no content is loaded";
    const AnimatorController* c = content ? content->Controller(name, &error) : nullptr;
    // Each failing name is reported once, though every call still returns null.
    if (!c && std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.push_back(name);
        log_->Warning("animator: " + error + "; animators using it stay still");
    }
    return c;
}

void Animators::WarnUnknownParameter(const AnimatorController& controller, std::string_view name,
                                     const std::string& where) {
    // One warning per controller file and parameter name, whichever animator asks first.
    std::string key = controller.file + "\n" + std::string(name);
    if (std::find(unknownParameters_.begin(), unknownParameters_.end(), key) != unknownParameters_.end()) return;
    unknownParameters_.push_back(std::move(key));
    log_->Warning("animator: " + where + ": parameter '" + std::string(name) + "' is not a parameter of that type in " +
                  controller.file + "; ignored. Add it to the controller's \"parameters\".");
}

void Animators::Register(Animator& animator) { live_.emplace_back(&animator); }

void Animators::Unregister(Animator& animator) {
    for (Weak<Animator>& a : live_)
        if (a == &animator) a = nullptr;
    // Compacted after the tick when one is running (the list is being walked).
    if (!ticking_)
        live_.erase(std::remove_if(live_.begin(), live_.end(), [](const Weak<Animator>& a) { return !a; }), live_.end());
}

size_t Animators::Count() const {
    // Slots emptied during a tick are still in the list, so they are left out of the count.
    return static_cast<size_t>(std::count_if(live_.begin(), live_.end(), [](const Weak<Animator>& a) { return bool(a); }));
}

}  // namespace twinhand
