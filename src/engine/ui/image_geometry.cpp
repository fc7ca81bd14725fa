/*
 * Builds the triangle lists for UI images, whole, partly filled or nine-sliced. Both entry points
 * append to out without clearing it, six vertices for a quad and three for a radial slice.
 * Straight fills and nine-slices go through Quad, while radial fills walk the rect's outline with
 * OutlinePoint. A partial fill cuts positions and uvs by the same fraction, so it crops the
 * picture instead of squeezing it.
 */
#include "engine/ui/image_geometry.h"

#include <algorithm>
#include <cmath>

namespace twinhand {
namespace {

constexpr float kPi = 3.14159265358979f;

// With p0 the lower left and p1 the upper right, both triangles share the diagonal a-c and wind
// counter-clockwise (y up).
void Quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, std::vector<UiVertex>& out) {
    const UiVertex a{p0, uv0}, b{{p1.x, p0.y}, {uv1.x, uv0.y}}, c{p1, uv1}, d{{p0.x, p1.y}, {uv0.x, uv1.y}};
    out.insert(out.end(), {a, b, c, a, c, d});
}

// A point on the rect's outline in the direction angle (clockwise from start), in -1..1 units.
Vec2 OutlinePoint(Vec2 start, float angle, bool clockwise) {
    const float s = clockwise ? std::sin(angle) : -std::sin(angle), c = std::cos(angle);
    const Vec2 d{start.x * c + start.y * s, -start.x * s + start.y * c};
    // Dividing by the larger component pushes the point from the unit circle out to the square:
    // from start (0, -1), an eighth of a turn clockwise gives (-0.71, -0.71), which becomes the
    // corner (-1, -1).
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

}  // namespace

void FillTriangles(const UiRect& rect, FillMethod method, float amount, int origin, bool clockwise,
                   std::vector<UiVertex>& out) {
    const float f = Clamp01(amount);
    const Vec2 lo = rect.min, hi = rect.Max();
    switch (method) {
        case FillMethod::None: Quad(lo, hi, {0, 0}, {1, 1}, out); return;
        case FillMethod::Horizontal:
            if (f <= 0) return;
            // Origin 1 keeps the far end and any other value the near one: at f = 0.25 a 200 wide
            // rect keeps its right 50 pixels with u from 0.75 to 1.
            if (origin == 1)
                Quad({hi.x - rect.size.x * f, lo.y}, hi, {1 - f, 0}, {1, 1}, out);
            else
                Quad(lo, {lo.x + rect.size.x * f, hi.y}, {0, 0}, {f, 1}, out);
            return;
        case FillMethod::Vertical:
            if (f <= 0) return;
            if (origin == 1)
                Quad({lo.x, hi.y - rect.size.y * f}, hi, {0, 1 - f}, {1, 1}, out);
            else
                Quad(lo, {hi.x, lo.y + rect.size.y * f}, {0, 0}, {1, f}, out);
            return;
        case FillMethod::Radial: {
            if (f <= 0) return;
            static constexpr Vec2 kStarts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
            const Vec2 start = kStarts[std::clamp(origin, 0, 3)];
            const Vec2 centre = lo + rect.size * 0.5f;
            // Maps -1..1 outline units to both the rect and the 0..1 uvs, so (0, 0) is the centre
            // with uv (0.5, 0.5).
            auto vertex = [&](Vec2 n) { return UiVertex{centre + n * rect.size * 0.5f, n * 0.5f + 0.5f}; };
            const float end = f * 2 * kPi;
            // The outline is straight between eighths of a turn, so one triangle per eighth is exact.
            for (int k = 0; k < 8; ++k) {
                const float a0 = static_cast<float>(k) * kPi / 4;
                if (a0 >= end) break;
                // The last slice is cut at end: f = 0.3 ends at 0.6 pi, giving two full eighths
                // and a third from 0.5 pi to 0.6 pi.
                const float a1 = std::min(end, static_cast<float>(k + 1) * kPi / 4);
                out.push_back(vertex({0, 0}));
                out.push_back(vertex(OutlinePoint(start, a0, clockwise)));
                out.push_back(vertex(OutlinePoint(start, a1, clockwise)));
            }
            return;
        }
    }
}

void SlicedTriangles(const UiRect& rect, float border, float borderUv, std::vector<UiVertex>& out) {
    // Capped at half of each side so opposite corners never overlap: border 40 in a 60 by 200 rect
    // becomes 30, leaving a middle column of zero width. The uvs keep the full borderUv, so
    // shrunken corners still show their whole part of the image.
    const float b = std::min({border, rect.size.x * 0.5f, rect.size.y * 0.5f});
    const float bu = borderUv;
    const float xs[4] = {rect.min.x, rect.min.x + b, rect.Max().x - b, rect.Max().x};
    const float ys[4] = {rect.min.y, rect.min.y + b, rect.Max().y - b, rect.Max().y};
    const float us[4] = {0, bu, 1 - bu, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], us[j]}, {us[i + 1], us[j + 1]}, out);
}

}  // namespace twinhand
