/*
 * Checks the built-in meshes by arithmetic on the vertices and indices that BuildMesh returns,
 * without drawing anything. The first test walks the triangles of each shape at each detail level,
 * the second measures the round shapes against the size that Facets and OutlineError predict, and
 * the third compares index counts between levels. They share only the lists of kinds and levels
 * and the helper that labels a failure.
 */
#include "engine/render/primitive_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace twinhand::testing {
namespace {

constexpr MeshKind kAllKinds[] = {MeshKind::Box,      MeshKind::Sphere, MeshKind::Capsule,
                                  MeshKind::Cylinder, MeshKind::Plane,  MeshKind::Quad};
constexpr MeshDetail kAllDetails[] = {MeshDetail::Near, MeshDetail::Far, MeshDetail::Tiny};

std::string Name(MeshKind kind, MeshDetail detail) {
    return "kind " + std::to_string(static_cast<int>(kind)) + " detail " + std::to_string(static_cast<int>(detail));
}

float Radial(Vec3 p) { return std::sqrt(p.x * p.x + p.z * p.z); }

TEST(PrimitiveMesh, EveryTriangleHasAreaAndFacesOutwards) {
    for (MeshKind kind : kAllKinds)
        for (MeshDetail detail : kAllDetails) {
            const MeshData m = BuildMesh(kind, detail);
            ASSERT_FALSE(m.indices.empty()) << Name(kind, detail);
            ASSERT_EQ(m.indices.size() % 3, 0u) << Name(kind, detail);
            for (size_t i = 0; i < m.indices.size(); i += 3) {
                ASSERT_LT(m.indices[i + 2], m.vertices.size());
                const MeshVertex& a = m.vertices[m.indices[i]];
                const MeshVertex& b = m.vertices[m.indices[i + 1]];
                const MeshVertex& c = m.vertices[m.indices[i + 2]];
                // The cross product's length is twice the triangle's area and its direction
                // follows the winding, so one vector serves both checks: a collapsed triangle
                // gives length 0, and swapping two indices turns the dot product with the summed
                // corner normals negative.
                const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
                EXPECT_GT(glm::length(face), 1e-6f) << Name(kind, detail) << " triangle " << i / 3;
                EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0)
                    << Name(kind, detail) << " triangle " << i / 3;
            }
        }
}

// Around the axis the polygon's corners lie outside the true radius and its edge middles inside,
// each by at most OutlineError; along the axis the shape ends exactly at its size.
TEST(PrimitiveMesh, RoundOutlinesStraddleTheTrueShape) {
    struct Case {
        MeshKind kind;
        float halfHeight;
    };
    for (const Case& c : {Case{MeshKind::Sphere, 0.5f}, Case{MeshKind::Capsule, 1}, Case{MeshKind::Cylinder, 1}})
        for (MeshDetail detail : kAllDetails) {
            const std::string name = Name(c.kind, detail);
            const int facets = Facets(c.kind, detail);
            const float error = OutlineError(facets);
            const MeshData m = BuildMesh(c.kind, detail);
            // These starting values lie beyond the shapes' half heights of at most 1, so the first
            // vertex replaces them.
            float corner = 0, top = -10, bottom = 10;
            for (const MeshVertex& v : m.vertices) {
                corner = std::max(corner, Radial(v.position));
                top = std::max(top, v.position.y);
                bottom = std::min(bottom, v.position.y);
            }
            // With 8 facets, for example, cos(pi / 8) is 0.9239; an error of 0.0396 puts the
            // corners at 0.5198 and the edge middles at 0.5198 * 0.9239 = 0.4802, which is 0.5 *
            // (1 - 0.0396).
            EXPECT_NEAR(corner, 0.5f * (1 + error), 1e-4f) << name;
            EXPECT_NEAR(top, c.halfHeight, 1e-5f) << name;
            EXPECT_NEAR(bottom, -c.halfHeight, 1e-5f) << name;
            // The widest ring's edge middles: inside the radius by the same share.
            const float middle = corner * std::cos(3.14159265f / static_cast<float>(facets));
            EXPECT_NEAR(middle, 0.5f * (1 - error), 1e-4f) << name;
        }
}

TEST(PrimitiveMesh, CoarserLevelsHaveFewerTriangles) {
    for (MeshKind kind : {MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder}) {
        const size_t near = BuildMesh(kind, MeshDetail::Near).indices.size();
        const size_t far = BuildMesh(kind, MeshDetail::Far).indices.size();
        const size_t tiny = BuildMesh(kind, MeshDetail::Tiny).indices.size();
        EXPECT_LT(far, near) << Name(kind, MeshDetail::Far);
        // Tiny may share Far's facet count; the meshes must then be equal in size, so the strict
        // comparison applies only where the facets drop.
        if (Facets(kind, MeshDetail::Tiny) < Facets(kind, MeshDetail::Far))
            EXPECT_LT(tiny, far) << Name(kind, MeshDetail::Tiny);
        else
            EXPECT_EQ(tiny, far) << Name(kind, MeshDetail::Tiny);
    }
    // These shapes have no round outline to approximate, so detail must not change their index
    // count.
    for (MeshKind kind : {MeshKind::Box, MeshKind::Plane, MeshKind::Quad})
        EXPECT_EQ(BuildMesh(kind, MeshDetail::Tiny).indices.size(), BuildMesh(kind, MeshDetail::Near).indices.size());
}

}  // namespace
}  // namespace twinhand::testing
