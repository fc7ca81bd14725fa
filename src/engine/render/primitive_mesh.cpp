#include "engine/render/primitive_mesh.h"

#include <algorithm>
#include <cmath>

namespace twinhand {
namespace {

constexpr float kPi = 3.14159265358979f;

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

// Radius of an n-gon whose corners lie as far outside the unit circle as its edge middles lie
// inside it.
float Straddling(int facets) {
    const float c = std::cos(kPi / static_cast<float>(facets));
    return 2 / (1 + c);
}

// Rows of rings from top to bottom joined into a band; each row is (polar angle, y offset). The
// rings' corners lie at ringRadius from the axis; heights keep the true radius, so poles and caps
// end exactly where the shape does and parts stacked on one another still meet. A pole is one
// vertex and a ring closes on its first, since normals are smooth there: fewer vertices to shade.
MeshData Revolved(const std::vector<Vec2>& rows, int segments, float ringRadius) {
    MeshData m;
    std::vector<int> first;  // per row, its first vertex
    for (const Vec2& row : rows) {
        const float theta = row.x;
        const bool pole = std::fabs(std::sin(theta)) < 1e-6f;
        first.push_back(static_cast<int>(m.vertices.size()));
        for (int s = 0; s < (pole ? 1 : segments); ++s) {
            const float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n =
                pole ? Vec3(0, std::cos(theta) > 0 ? 1 : -1, 0)
                     : Vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            const Vec3 p{n.x * ringRadius, 0.5f * n.y + row.y, n.z * ringRadius};
            m.vertices.push_back({p, n});
        }
    }
    first.push_back(static_cast<int>(m.vertices.size()));
    auto at = [&](int row, int s) {
        const int count = first[static_cast<size_t>(row) + 1] - first[static_cast<size_t>(row)];
        return first[static_cast<size_t>(row)] + s % count;
    };
    for (int r = 0; r + 1 < static_cast<int>(rows.size()); ++r)
        for (int s = 0; s < segments; ++s) {
            const int a = at(r, s), b = at(r, s + 1), c = at(r + 1, s), d = at(r + 1, s + 1);
            for (int i : {a, b, d, a, d, c}) m.indices.push_back(static_cast<std::uint16_t>(i));
        }
    return m;
}

// From pole to pole in as many steps as facets around, but never fewer than eight for the whole
// circle (four rings), so that the outline seen from the side stays round at the low levels.
MeshData Sphere(int segments) {
    const int rings = std::max(4, segments / 2);
    std::vector<Vec2> rows;
    for (int i = 0; i <= rings; ++i) rows.push_back({kPi * static_cast<float>(i) / static_cast<float>(rings), 0});
    return Revolved(rows, segments, 0.5f * Straddling(segments));
}

// Each end cap has a quarter of the sphere's rings: three at 12 facets, else two.
MeshData Capsule(int segments) {
    const int half = std::max(2, segments / 4);
    std::vector<Vec2> rows;
    const auto h = static_cast<float>(half);
    for (int i = 0; i <= half; ++i) rows.push_back({0.5f * kPi * static_cast<float>(i) / h, 0.5f});
    for (int i = half; i <= 2 * half; ++i) rows.push_back({0.5f * kPi * static_cast<float>(i) / h, -0.5f});
    return Revolved(rows, segments, 0.5f * Straddling(segments));
}

MeshData Cylinder(int segments) {
    MeshData m;
    const float radius = 0.5f * Straddling(segments);
    for (int s = 0; s < segments; ++s) {
        const float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 n{std::cos(phi), 0, std::sin(phi)};
        m.vertices.push_back({n * radius + Vec3(0, 1, 0), n});
        m.vertices.push_back({n * radius - Vec3(0, 1, 0), n});
    }
    for (int s = 0; s < segments; ++s) {
        const int a = 2 * s, next = 2 * ((s + 1) % segments);
        for (int i : {a, next, next + 1, a, next + 1, a + 1}) m.indices.push_back(static_cast<std::uint16_t>(i));
    }
    // Each cap is its polygon fanned from one corner: two triangles fewer than from a centre.
    for (float y : {1.0f, -1.0f}) {
        const auto first = static_cast<std::uint16_t>(m.vertices.size());
        for (int s = 0; s < segments; ++s) {
            const float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            m.vertices.push_back({{radius * std::cos(phi), y, radius * std::sin(phi)}, {0, y, 0}});
        }
        for (int s = 1; s + 1 < segments; ++s)
            for (int i : {0, s, s + 1}) m.indices.push_back(static_cast<std::uint16_t>(first + i));
    }
    return m;
}

// Drops the triangles of no area (where a band meets a pole) and makes every other one wind
// counter-clockwise around its outward normal, whatever order the builders above produced.
void Finish(MeshData& m) {
    std::vector<std::uint16_t> kept;
    kept.reserve(m.indices.size());
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, face) < 1e-12f) continue;
        const bool outward = glm::dot(face, a.normal + b.normal + c.normal) >= 0;
        kept.insert(kept.end(), {m.indices[i], m.indices[outward ? i + 1 : i + 2], m.indices[outward ? i + 2 : i + 1]});
    }
    m.indices = std::move(kept);
}

}  // namespace

bool HasLevelsOfDetail(MeshKind kind) {
    return kind == MeshKind::Sphere || kind == MeshKind::Capsule || kind == MeshKind::Cylinder;
}

int Facets(MeshKind kind, MeshDetail detail) {
    switch (detail) {
        case MeshDetail::Near: return 12;
        case MeshDetail::Far: return 8;
        case MeshDetail::Tiny: return kind == MeshKind::Cylinder ? 8 : 6;
    }
    return 12;
}

float OutlineError(int facets) { return Straddling(facets) - 1; }

MeshData BuildMesh(MeshKind kind, MeshDetail detail) {
    const int facets = Facets(kind, detail);
    MeshData m;
    switch (kind) {
        case MeshKind::Box: m = Box(); break;
        case MeshKind::Sphere: m = Sphere(facets); break;
        case MeshKind::Capsule: m = Capsule(facets); break;
        case MeshKind::Cylinder: m = Cylinder(facets); break;
        case MeshKind::Plane: {
            AddQuad(m, {0, 0, 0}, {10, 0, 0}, {0, 0, -10});
            break;
        }
        case MeshKind::Quad: AddQuad(m, {0, 0, 0}, {-1, 0, 0}, {0, 1, 0}); break;
    }
    Finish(m);
    return m;
}

}  // namespace twinhand
