#pragma once
// Building a blueprint's object trees into a world (scene loads and template copies), through the
// world's build steps (World::BeginBuild ... FinishBuild): every object and component first,
// then the fields, so that references may point anywhere in the blueprint, then the placement
// asked for, and only then is each root brought in.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace twinhand {

class ContentLibrary;
class GameObject;
class Transform;
class World;
struct Blueprint;

// The blueprint's roots, under parent (roots of the current scene when null), each at the world
// position and rotation when given. Templates named by fields come from library. Values that
// cannot be applied go to errors when given, else to the world's log.
std::vector<GameObject*> BuildBlueprint(World& world, const Blueprint& blueprint, const ContentLibrary& library,
                                        Transform* parent, const Vec3* position, const Quat* rotation,
                                        std::vector<std::string>* errors);

}  // namespace twinhand
