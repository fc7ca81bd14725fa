/*
 * Generates indexed triangle meshes with normals by arithmetic alone, sharing no state between
 * calls. BuildMesh picks a builder and facet counts for the kind, then passes the result through
 * FixWinding, so the builders must get their outward normals right but may emit triangles in
 * either order. Flat faces come from AddQuad, spheres and capsules from rings joined by Revolved,
 * and cylinders from their own wall and cap loops.
 */
#include "platform/render/primitive_mesh.h"

#include <cmath>

namespace twinhand {
namespace {

constexpr float kPi = 3.14159265358979f;

// u and v are full edge vectors and their cross product is the normal, so swapping them turns the
// face around. For the first box face, (0,0,-1) x (0,1,0) = (1,0,0), which points out of +x. They
// must not be zero or parallel, or there is no normal to normalize.
void AddQuad(MeshData& m, Vec3 centre, Vec3 u, Vec3 v) {
    const Vec3 n = glm::normalize(glm::cross(u, v));
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    m.vertices.push_back({centre - u * 0.5f - v * 0.5f, n});
    m.vertices.push_back({centre + u * 0.5f - v * 0.5f, n});
    m.vertices.push_back({centre + u * 0.5f + v * 0.5f, n});
    m.vertices.push_back({centre - u * 0.5f + v * 0.5f, n});
    for (int i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<std::uint16_t>(base + i));
}

MeshData Box() {
    MeshData m;
    AddQuad(m, {0.5f, 0, 0}, {0, 0, -1}, {0, 1, 0});
    AddQuad(m, {-0.5f, 0, 0}, {0, 0, 1}, {0, 1, 0});
    AddQuad(m, {0, 0.5f, 0}, {1, 0, 0}, {0, 0, -1});
    AddQuad(m, {0, -0.5f, 0}, {1, 0, 0}, {0, 0, 1});
    AddQuad(m, {0, 0, 0.5f}, {1, 0, 0}, {0, 1, 0});
    AddQuad(m, {0, 0, -0.5f}, {-1, 0, 0}, {0, 1, 0});
    return m;
}

// Rows of rings from top to bottom joined into a band; each row is (polar angle, y offset).
MeshData Revolved(const std::vector<Vec2>& rows, int segments, float radius) {
    MeshData m;
    for (const Vec2& row : rows) {
        const float theta = row.x;
        // The last vertex of a ring repeats the position of the first, so the index loop can use a
        // + 1 without wrapping.
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            m.vertices.push_back({n * radius + Vec3(0, row.y, 0), n});
        }
    }
    const int stride = segments + 1;
    for (int r = 0; r + 1 < static_cast<int>(rows.size()); ++r)
        for (int s = 0; s < segments; ++s) {
            const int a = r * stride + s, b = a + 1, c = a + stride, d = c + 1;
            // At a pole the whole ring collapses to one point, so one triangle of each pair there
            // has practically no area.
            for (int i : {a, b, d, a, d, c}) m.indices.push_back(static_cast<std::uint16_t>(i));
        }
    return m;
}

MeshData Sphere(int segments, int rings) {
    std::vector<Vec2> rows;
    for (int i = 0; i <= rings; ++i) rows.push_back({kPi * static_cast<float>(i) / static_cast<float>(rings), 0});
    return Revolved(rows, segments, 0.5f);
}

// half: rings per end cap.
MeshData Capsule(int segments, int half) {
    std::vector<Vec2> rows;
    const auto h = static_cast<float>(half);
    for (int i = 0; i <= half; ++i) rows.push_back({0.5f * kPi * static_cast<float>(i) / h, 0.5f});
    // The equator ring is emitted twice, at y +0.5 and -0.5, and the band between the copies
    // becomes the straight wall. With radius 0.5 the ends reach y = 1 and -1.
    for (int i = half; i <= 2 * half; ++i) rows.push_back({0.5f * kPi * static_cast<float>(i) / h, -0.5f});
    return Revolved(rows, segments, 0.5f);
}

MeshData Cylinder(int segments) {
    MeshData m;
    for (int s = 0; s <= segments; ++s) {
        const float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 n{std::cos(phi), 0, std::sin(phi)};
        m.vertices.push_back({n * 0.5f + Vec3(0, 1, 0), n});
        m.vertices.push_back({n * 0.5f - Vec3(0, 1, 0), n});
    }
    for (int s = 0; s < segments; ++s) {
        const int a = 2 * s;
        for (int i : {a, a + 2, a + 3, a, a + 3, a + 1}) m.indices.push_back(static_cast<std::uint16_t>(i));
    }
    // The caps need rim vertices of their own, because their normals point along y while those of
    // the wall point sideways.
    for (float y : {1.0f, -1.0f}) {
        const auto centre = static_cast<std::uint16_t>(m.vertices.size());
        m.vertices.push_back({{0, y, 0}, {0, y, 0}});
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            m.vertices.push_back({{0.5f * std::cos(phi), y, 0.5f * std::sin(phi)}, {0, y, 0}});
        }
        for (int s = 0; s < segments; ++s)
            for (int i : {0, s + 1, s + 2}) m.indices.push_back(static_cast<std::uint16_t>(centre + i));
    }
    return m;
}

// Makes every triangle wind counter-clockwise around its outward normal, whatever order the
// builders above produced it in.
void FixWinding(MeshData& m) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // In the top cylinder cap, centre to +x crossed with centre to +z gives -y against a +y
        // normal, so the triangle is swapped; the bottom cap is kept. A zero-area triangle gives 0
        // and stays as it is.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

}  // namespace

// Must name the same kinds for which BuildMesh looks at far.
bool HasFarDetail(MeshKind kind) {
    return kind == MeshKind::Sphere || kind == MeshKind::Capsule || kind == MeshKind::Cylinder;
}

MeshData BuildMesh(MeshKind kind, MeshDetail detail) {
    const bool far = detail == MeshDetail::Far;
    MeshData m;
    switch (kind) {
        case MeshKind::Box: m = Box(); break;
        case MeshKind::Sphere: m = far ? Sphere(8, 4) : Sphere(12, 6); break;
        case MeshKind::Capsule: m = far ? Capsule(8, 2) : Capsule(12, 3); break;
        case MeshKind::Cylinder: m = Cylinder(far ? 8 : 12); break;
        case MeshKind::Plane: {
            AddQuad(m, {0, 0, 0}, {10, 0, 0}, {0, 0, -10});
            break;
        }
        case MeshKind::Quad: AddQuad(m, {0, 0, 0}, {-1, 0, 0}, {0, 1, 0}); break;
    }
    FixWinding(m);
    return m;
}

}  // namespace twinhand
