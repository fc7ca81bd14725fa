#include "game/player/sleeve_reach.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace twinhand {

void SleeveReach::LateUpdate() {
    GameObject* target = hand.Get();
    GameObject* mesh = sleeve.Get();
    if (!target || !mesh) return;
    const Transform& shoulder = GetTransform();
    const Vec3 handPoint = target->transform.Position();
    const Vec3 sideways = shoulder.Parent() ? shoulder.Parent()->Right() : kRight;
    const Vec3 start = shoulder.Position() + sideways * (glm::dot(handPoint - shoulder.Position(), sideways) * follow);
    const Vec3 end = handPoint - Normalized(handPoint - start) * shortOf;

    // In the shoulder's own frame, which Movement turns.
    const Vec3 from = shoulder.InverseTransformPoint(start);
    const Vec3 to = shoulder.InverseTransformPoint(end);
    const Vec3 along = to - from;
    // The sleeve and cuff meshes lie along their local y; this turns that axis onto local forward.
    const Quat alongForward = QuatFromEuler({90, 0, 0});
    const Quat facing =
        LookRotation(along, mesh->transform.LocalRotation() * glm::inverse(alongForward)) * alongForward;
    const Vec3 scale = mesh->transform.LocalScale();
    mesh->transform.SetLocalPosition((from + to) * 0.5f);
    mesh->transform.SetLocalRotation(facing);
    mesh->transform.SetLocalScale({scale.x, glm::length(along) * 0.5f, scale.z});  // a capsule is 2 long at scale 1
    if (GameObject* c = cuff.Get()) {
        c->transform.SetLocalPosition(to);
        c->transform.SetLocalRotation(facing);
    }
}

}  // namespace twinhand
