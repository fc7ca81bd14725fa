#pragma once
// Runs the animators of a world: each live Animator registers itself while enabled on an active
// object, and OnAnimators (after tweens, before LateUpdate) ticks them in the order they became
// live. Animators that become live during the tick join from the next frame on.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/service.h"

namespace twinhand {

class Animator;
struct AnimatorController;
class ContentLibrary;
class Log;

class Animators final : public Service {
public:
    explicit Animators(Log& log) : log_(&log) {}

    void OnAnimators(float dt) override;

    // The controller of that name in content (the world's content library); nullptr when there is
    // none or it cannot be loaded, with one warning per name.
    const AnimatorController* Controller(const ContentLibrary* content, const std::string& name);

    // Warns once per controller and name that name is not one of its parameters (or not of the
    // type used).
    void WarnUnknownParameter(const AnimatorController& controller, std::string_view name, const std::string& where);

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    [[nodiscard]] size_t Count() const;

private:
    Log* log_;
    // Compacts live_ (keeping the order) and renumbers the animators' slots.
    void Compact();

    // In the order they became live; an animator switched off leaves a hole (its slot is its
    // index), filled by the next compaction: removing from the middle at once was n^2 over a crowd.
    std::vector<Weak<Animator>> live_;
    size_t holes_ = 0;
    std::vector<std::string> reported_;           // controllers that failed to load
    std::vector<std::string> unknownParameters_;  // "file\nname" already warned about
    bool ticking_ = false;
};

}  // namespace twinhand
