#pragma once
// Where a world's scenes and template copies come from. The world knows build indices and
// template references, not files: the content library implements this (ContentLibrary, with its
// blueprint builder) and is handed over with World::SetSceneSource.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/template_ref.h"

namespace twinhand {

class GameObject;
class Transform;
class World;

class SceneSource {
public:
    virtual ~SceneSource() = default;

    [[nodiscard]] virtual bool HasScene(int buildIndex) const = 0;
    // Builds the scene of buildIndex into world as roots of its current scene. Values that cannot
    // be applied (a reference to an object without the component the field needs) are added to
    // errors, one line each.
    virtual void BuildScene(World& world, int buildIndex, std::vector<std::string>& errors) const = 0;
    // A copy of a template under parent (a root of the current scene when null), at the world
    // position and rotation when given, else at the template's own placement; nullptr for an
    // empty template. Values that cannot be applied are logged.
    virtual GameObject* BuildCopy(World& world, const TemplateRef& source, Transform* parent, const Vec3* position,
                                  const Quat* rotation) const = 0;
};

}  // namespace twinhand
