/*
 * Bindings are resolved each time they fire: the weak target yields an object, its components are
 * searched in order, and the world invokes the operation by name with the stored argument.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace twinhand {

void Button::Fire(const std::vector<ButtonBinding>& bindings) {
    World& world = GetWorld();
    for (size_t i = 0; i < bindings.size(); ++i) {
        const ButtonBinding& b = bindings[i];
        GameObject* target = b.target.Get();
        Component* found = nullptr;
        if (target)
            for (const auto& c : target->Components()) {
                // An empty component name accepts every typed component. A matching type that
                // lacks the operation does not end the search, so a later component can still be
                // found.
                if (!c->Type() || (!b.component.empty() && c->Type()->name != b.component)) continue;
                if (c->Type()->FindOperation(b.operation)) {
                    found = c.get();
                    break;
                }
            }
        if (!found) {
            world.GetLog().Warning(Object().Path() + ": Button: binding " + std::to_string(i) + " (" +
                                   (b.component.empty() ? "" : b.component + ".") + b.operation + ") reaches " +
                                   (target ? "no component with that operation on " + target->Path()
                                           : std::string("no object (its target is missing)")));
            continue;
        }
        world.Invoke(*found, b.operation, b.argument);
    }
}

}  // namespace twinhand
