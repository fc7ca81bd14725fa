#include "engine/render/mesh_parts.h"

namespace twinhand {

const Mat4& MeshPart::Local() const {
    if (!placed_) {
        // The same product a child transform makes (rotation columns scaled, position last).
        const glm::mat3 r = glm::mat3_cast(glm::normalize(QuatFromEuler(rotation)));
        local_ = Mat4(Vec4(r[0] * scale.x, 0), Vec4(r[1] * scale.y, 0), Vec4(r[2] * scale.z, 0), Vec4(position, 1));
        placed_ = true;
    }
    return local_;
}

}  // namespace twinhand
