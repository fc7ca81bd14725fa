#pragma once
// The primitive meshes scene objects are drawn with, built once on the CPU. Sizes follow the
// usual engine conventions so that content scales read naturally:
//   box       1 x 1 x 1, centred
//   sphere    diameter 1
//   capsule   diameter 1, height 2 along y
//   cylinder  diameter 1, height 2 along y
//   plane     10 x 10 on x/z, facing +y
//   quad      1 x 1 on x/y, facing -z (towards a camera that looks along +z)
// Triangles wind counter-clockwise seen from outside (right-handed), normals point outwards.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace twinhand {

enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane, Quad };
inline constexpr int kMeshKindCount = 6;

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

// Round meshes come in two levels of detail: Far has about half the facets, for instances a few
// dozen pixels tall, where llvmpipe's cost per triangle outweighs what the facets show. The other
// kinds are the same at both levels.
enum class MeshDetail { Near, Far };
[[nodiscard]] bool HasFarDetail(MeshKind kind);

[[nodiscard]] MeshData BuildMesh(MeshKind kind, MeshDetail detail = MeshDetail::Near);

}  // namespace twinhand
