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
// Every mesh is symmetric about its local x axis (x -> -x gives the same shape): the mesh pass
// relies on it to draw mirrored transforms the right way out.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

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

// Round meshes (sphere, capsule, cylinder) come in three levels of detail, picked by how large an
// instance is drawn: Near has 12 facets around, Far 8 and Tiny 6 (8 for cylinders, whose flat caps
// show their corners more plainly than a shaded round surface does), since llvmpipe's cost per
// triangle outweighs what the facets show on small instances. Around the axis each polygon
// straddles the true circle (its corners a little beyond the radius, its edge middles as far
// inside), so the outline strays from it by at most OutlineError of the radius: 1.7% for 12
// facets, 3.9% for 8, 7.2% for 6. Along the axis the shapes end exactly at their size. The other
// kinds are the same at every level.
enum class MeshDetail { Near, Far, Tiny };
inline constexpr int kMeshDetailCount = 3;
[[nodiscard]] bool HasLevelsOfDetail(MeshKind kind);
// Facets around a round mesh at that level.
[[nodiscard]] int Facets(MeshKind kind, MeshDetail detail);
// (1 - cos(pi/n)) / (1 + cos(pi/n)) for n facets.
[[nodiscard]] float OutlineError(int facets);

[[nodiscard]] MeshData BuildMesh(MeshKind kind, MeshDetail detail = MeshDetail::Near);

}  // namespace twinhand
