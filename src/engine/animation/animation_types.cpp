/*
 * Makes the Animator's controller field and two of its methods known to the type registry, so that
 * they can be reached by name.
 */
#include "engine/animation/animation_types.h"

#include "engine/animation/animator.h"
#include "engine/content/field_rules.h"
#include "engine/content/type_registry.h"

namespace twinhand {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Component<Animator>("Animator")
        .Field("controller", &Animator::controller, FileNameIn("animators"),
               [](const Json& v, CheckContext& ctx) {
                   const std::string name = v.get<std::string>();
                   // An empty name passes here; Animator::Ready warns about it on first use.
                   return name.empty() ? std::string() : ctx.CheckController(name);
               })
        .Operation("SetTrigger", &Animator::Trigger)
        .Operation("Disable", &Animator::Disable);
}

}  // namespace twinhand
