/*
 * Dresses a straight piece of road with kerbs, dashes and scenery when it starts. Start gathers
 * the ground rectangles of the other live pieces in the same tree and passes them to three
 * builders, which lay items along this piece and leave out what would land on another road. Kerb
 * lines are cut with Clip and Remaining, while dashes and props are tested as single points with
 * Covers. Prop placement comes from a hash of position, so the same layout gives the same scenery
 * on every run.
 */
#include "game/scenery/roadside.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/scenery/level_theme.h"

namespace twinhand {
namespace {

// Props keep this far (beyond the road's edge) from a road piece other than their own.
constexpr float kClearOfOtherRoads = 7;
// And this far from their own road's edge, whatever the theme asks.
constexpr float kClearOfOwnRoad = 1.2f;

// Ground-plane vectors hold world z in their y.
Vec2 Flat(Vec3 v) { return {v.x, v.z}; }

// A fixed pseudo-random number in [0, 1) for a place and a purpose (an integer hash).
float Hash01(Vec2 place, std::uint32_t salt) {
    // Places are rounded to sixteenths of a unit, so tiny float differences give the same number.
    // The signed step comes first because converting a negative float straight to unsigned is
    // undefined.
    std::uint32_t h = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(place.x * 16))) * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(place.y * 16))) * 0x85EBCA77u;
    h ^= salt * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Only the top 24 bits are kept: a float holds them exactly, so the result cannot round up to
    // 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// The root serves as the identity of a level: two pieces belong together when this returns the
// same address for both.
const Transform& TopOf(const Transform& t) {
    const Transform* top = &t;
    while (top->Parent()) top = top->Parent();
    return *top;
}

}  // namespace

// Measures p in the piece's own axes, u along the road and v to its right, so a turned piece needs
// no special case. A point exactly on the widened edge is not covered.
bool Roadside::Piece::Covers(Vec2 p, float margin) const {
    const Vec2 d = p - centre;
    const float u = glm::dot(d, along), v = d.x * along.y - d.y * along.x;
    return std::fabs(u) < halfLength + margin && std::fabs(v) < halfWidth + margin;
}

// Gives the part of segment a to b inside the piece, shrunk by inset, as fractions t0 to t1. A
// segment running from u = -10 to 10 down the middle of a piece with halfLength 3 and no inset
// gives 0.35 to 0.65. On false, t0 and t1 hold nothing usable.
bool Roadside::Piece::Clip(Vec2 a, Vec2 b, float inset, float& t0, float& t1) const {
    // Liang-Barsky against the piece's box in its own axes.
    const Vec2 da = a - centre, db = b - centre;
    const float u0 = glm::dot(da, along), v0 = da.x * along.y - da.y * along.x;
    const float u1 = glm::dot(db, along), v1 = db.x * along.y - db.y * along.x;
    t0 = 0;
    t1 = 1;
    const float limits[2] = {halfLength - inset, halfWidth - inset};
    const float starts[2] = {u0, v0}, deltas[2] = {u1 - u0, v1 - v0};
    for (int axis = 0; axis < 2; ++axis) {
        const float lo = -limits[axis], hi = limits[axis], s = starts[axis], d = deltas[axis];
        // Parallel to this pair of edges there is nothing to divide by: the segment is either
        // outside for its whole length or not limited by this axis.
        if (std::fabs(d) < 1e-6f) {
            if (s <= lo || s >= hi) return false;
            continue;
        }
        float ta = (lo - s) / d, tb = (hi - s) / d;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 >= t1) return false;
    }
    return true;
}

// The piece's length is its world z scale, so its mesh counts as one unit long at scale 1. A piece
// pointing straight up or down has no ground direction and falls back to +z.
Roadside::Piece Roadside::Footprint() const {
    const Transform& t = GetTransform();
    const Vec2 along = Flat(t.Forward());
    const float n = glm::length(along);
    return {Flat(t.Position()), n > 1e-6f ? along / n : Vec2(0, 1), 0.5f * std::fabs(t.LossyScale().z), halfWidth};
}

// Turns covered fractions into the uncovered stretches, in units from the start. With length 10,
// spans 0.2 to 0.5 and 0.4 to 0.6 leave 0 to 2 and 6 to 10. It sorts the caller's spans in place.
void Roadside::Remaining(float length, std::vector<Vec2>& spans, std::vector<Vec2>& out) {
    out.clear();
    std::sort(spans.begin(), spans.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    float from = 0;
    for (const Vec2& s : spans) {
        const float start = s.x * length, end = s.y * length;
        if (start > from) out.push_back({from, start});
        // The maximum matters when a span lies inside an earlier, longer one: the covered end must
        // not move back.
        from = std::max(from, end);
    }
    if (from < length) out.push_back({from, length});
}

void Roadside::Start() {
    // The other pieces of this level (a level is one tree of the scene).
    const Transform& top = TopOf(GetTransform());
    std::vector<Piece> others;
    GetWorld().EachOfType<Roadside>([&](Roadside& r) {
        if (&r != this && r.IsLive() && &TopOf(r.GetTransform()) == &top) others.push_back(r.Footprint());
    });
    BuildKerbs(others);
    BuildDashes(others);
    BuildProps(others);
}

void Roadside::BuildKerbs(const std::vector<Piece>& others) {
    if (!kerb || kerbLength <= 0) return;
    const Piece self = Footprint();
    const Vec2 side{self.along.y, -self.along.x};  // to the right of travel (+x for a piece along +z)
    const float length = 2 * self.halfLength;
    // Kerbs go under the piece's parent, not the piece, whose z scale would stretch them.
    Transform* parent = GetTransform().Parent();
    const float y = GetTransform().Position().y;
    std::vector<Vec2> spans, stretches;
    for (float sign : {-1.0f, 1.0f}) {
        const Vec2 a = self.centre - self.along * self.halfLength + side * (sign * kerbOffset);
        const Vec2 b = self.centre + self.along * self.halfLength + side * (sign * kerbOffset);
        spans.clear();
        for (const Piece& p : others) {
            float t0, t1;
            // The small inset keeps a kerb line that merely touches another piece's edge from
            // being cut.
            if (p.Clip(a, b, 0.05f, t0, t1)) spans.push_back({t0, t1});
        }
        Remaining(length, spans, stretches);
        for (const Vec2& s : stretches) {
            const float run = s.y - s.x;
            if (run < 0.2f) continue;
            // Blocks are resized to fill the stretch without a gap: with kerbLength 2, a run of 7
            // gets 4 blocks of 1.75. At least one is made, however short the run.
            const int blocks = std::max(1, static_cast<int>(std::lround(run / kerbLength)));
            const float block = run / static_cast<float>(blocks);
            for (int i = 0; i < blocks; ++i) {
                const float at = s.x + block * (static_cast<float>(i) + 0.5f);
                const Vec2 p = a + self.along * at;
                GameObject* made = GetWorld().Instantiate(kerb, {p.x, y, p.y}, GetTransform().Rotation(), parent);
                if (!made) return;
                Vec3 scale = made->transform.LocalScale();
                // This replaces the template's own z scale, while its x and y scale stay.
                scale.z = block;
                made->transform.SetLocalScale(scale);
                // Stripes by place along the road, so neighbouring runs keep the same rhythm.
                if (static_cast<int>(std::floor(at / kerbLength)) % 2 != 0)
                    if (auto* mesh = made->GetComponentInChildren<MeshRenderer>()) mesh->paint = paint::KerbStripe;
            }
        }
    }
}

void Roadside::BuildDashes(const std::vector<Piece>& others) {
    if (!dash || dashSpacing <= 0) return;
    const Piece self = Footprint();
    Transform* parent = GetTransform().Parent();
    const float y = GetTransform().Position().y;
    // Only whole spacings count. A piece 20 long with spacing 3 gets 6 dashes, from -8.5 to 6.5
    // about the centre, and the last 2 units stay bare.
    const int count = static_cast<int>(std::floor(2 * self.halfLength / dashSpacing));
    for (int i = 0; i < count; ++i) {
        const float at = -self.halfLength + dashSpacing * (static_cast<float>(i) + 0.5f);
        const Vec2 p = self.centre + self.along * at;
        bool covered = false;
        for (const Piece& o : others) covered = covered || o.Covers(p, 0.5f);
        if (covered) continue;
        if (!GetWorld().Instantiate(dash, {p.x, y, p.y}, GetTransform().Rotation(), parent)) return;
    }
}

void Roadside::BuildProps(const std::vector<Piece>& others) {
    const LevelTheme* theme = Object().GetComponentInParent<LevelTheme>();
    if (!theme || theme->props.empty() || theme->propSpacing <= 0) return;
    const Piece self = Footprint();
    const Vec2 side{self.along.y, -self.along.x};
    Transform* parent = GetTransform().Parent();
    const float y = GetTransform().Position().y;
    // A wide road pushes the props out: with propDistance 5.5 to 14, a halfWidth of 5 makes the
    // nearest distance 6.2. The farthest is then raised if needed, so the range never turns round.
    const float nearest = std::max(theme->propDistance.x, halfWidth + kClearOfOwnRoad);
    const float farthest = std::max(nearest, theme->propDistance.y);
    const int count = static_cast<int>(std::floor(2 * self.halfLength / theme->propSpacing));
    for (int i = 0; i < count; ++i) {
        for (float sign : {-1.0f, 1.0f}) {
            const float slot = -self.halfLength + theme->propSpacing * (static_cast<float>(i) + 0.5f);
            // The key uses the even slot and the side, not the shifted place, so both sides differ
            // and the four salts give separate numbers for shift, distance, template and turn.
            const Vec2 key = self.centre + self.along * slot + side * sign;
            // The shift is at most 0.3 of a spacing either way, so neighbours on one side stay at
            // least 0.4 of a spacing apart along the road.
            const float at = slot + (Hash01(key, 1) - 0.5f) * 0.6f * theme->propSpacing;
            const float distance = nearest + (farthest - nearest) * Hash01(key, 2);
            const Vec2 p = self.centre + self.along * at + side * (sign * distance);
            bool clear = true;
            for (const Piece& o : others) clear = clear && !o.Covers(p, kClearOfOtherRoads);
            if (!clear) continue;
            // The early return on an empty list keeps size() - 1 from wrapping round, and the
            // minimum holds the index within the list.
            const auto pick = std::min(theme->props.size() - 1,
                                       static_cast<size_t>(Hash01(key, 3) * static_cast<float>(theme->props.size())));
            const Quat turn = QuatFromEuler({0, 360 * Hash01(key, 4), 0});
            if (!GetWorld().Instantiate(theme->props[pick], {p.x, y, p.y}, turn, parent)) return;
        }
    }
}

}  // namespace twinhand
