/*
 * Draws the built-in pictures by formula: a name picks an image size, a nine-slice border and a
 * shading lambda, and a shared loop runs that lambda at each pixel centre and stores the result as
 * RGBA bytes. Shapes are worked out in a -1..1 square with y up, most of them as a signed distance
 * turned into soft-edged alpha. Colour and alpha stay separate, so an edge pixel keeps its full
 * colour and just its alpha falls. Nothing is kept between calls.
 */
#include "engine/render/sprite_images.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace twinhand {
namespace {

constexpr float kPi = 3.14159265358979f;

struct Rgba {
    float r, g, b, a;
};

// Fills size x size pixels from a shader-like function of the pixel centre in -1..1.
void Paint(SpriteImage& out, int size, int border, const std::function<Rgba(float x, float y, float px)>& shade) {
    out.width = out.height = size;
    out.border = border;
    out.rgba.resize(static_cast<size_t>(size * size * 4));
    const float px = 2.0f / static_cast<float>(size);
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            // At size 4, px is 0.5 and the centres lie at -0.75, -0.25, 0.25 and 0.75; y runs the
            // other way because row 0 is the top.
            const float x = (static_cast<float>(i) + 0.5f) * px - 1;
            const float y = 1 - (static_cast<float>(j) + 0.5f) * px;
            const Rgba c = shade(x, y, px);
            std::uint8_t* p = &out.rgba[static_cast<size_t>((j * size + i) * 4)];
            // Clamping first keeps the cast in range: 1 becomes 255.5 and truncates to 255.
            p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
            p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
            p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
            p[3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255 + 0.5f);
        }
}

// Coverage of a shape by its signed distance (negative inside), antialiased over one pixel.
float Cover(float distance, float px) { return std::clamp(0.5f - distance / px, 0.0f, 1.0f); }

// Shrinks the box by radius, measures to that inner box, then takes radius off again. With half 1
// and radius 0.75, the point (1, 0) gives 0.75 - 0.75 = 0, on the edge, while the corner (1, 1)
// gives about 0.31, outside.
float RoundedBoxDistance(float x, float y, float half, float radius) {
    const float qx = std::abs(x) - half + radius, qy = std::abs(y) - half + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

bool MakeSpriteImage(std::string_view name, SpriteImage& out) {
    if (name == "white") {
        Paint(out, 4, 0, [](float, float, float) { return Rgba{1, 1, 1, 1}; });
    } else if (name == "rounded") {
        // The radius 0.75 of a 48 pixel half side is 36 pixels, the same as the border, so the
        // slices hold the whole curve. Change both together.
        Paint(out, 96, 36, [](float x, float y, float px) {
            return Rgba{1, 1, 1, Cover(RoundedBoxDistance(x, y, 1, 0.75f), px)};
        });
    } else if (name == "circle") {
        Paint(out, 128, 0, [](float x, float y, float px) { return Rgba{1, 1, 1, Cover(std::hypot(x, y) - 1, px)}; });
    } else if (name == "ring") {
        Paint(out, 128, 0, [](float x, float y, float px) {
            return Rgba{1, 1, 1, Cover(std::abs(std::hypot(x, y) - 0.89f) - 0.11f, px)};
        });
    } else if (name == "sunburst") {  // a ring with rays, long and short by turns: its turning shows
        Paint(out, 256, 0, [](float x, float y, float px) {
            const float r = std::hypot(x, y);
            const float ring = Cover(std::abs(r - 0.6f) - 0.07f, px);
            constexpr int kRays = 16;
            const float step = 2 * kPi / kRays;
            const float a = std::atan2(y, x);
            const float k = std::round(a / step);
            const float across = std::abs(a - k * step) * r;  // distance from the ray's middle line
            // k runs from -8 to 8; both ends are even, so the two halves of the ray at the atan2
            // seam get the same length.
            const float end = static_cast<int>(k) % 2 == 0 ? 0.98f : 0.86f;
            // t goes from 0 at the ray's foot to 1 at its tip, narrowing the half width from 0.07
            // to 0.
            const float t = std::clamp((r - 0.7f) / (end - 0.7f), 0.0f, 1.0f);
            const float ray = std::min(Cover(across - 0.07f * (1 - t), px), Cover(std::max(0.7f - r, r - end), px));
            return Rgba{1, 1, 1, std::max(ring, ray)};
        });
    } else if (name == "star") {
        Paint(out, 128, 0, [](float x, float y, float px) {
            const float r = std::hypot(x, y);
            constexpr float step = 2 * kPi / 5;
            const float a = std::atan2(x, y);                                        // 0 at the top point
            const float f = std::abs(a - std::round(a / step) * step) / (step / 2);  // 0 at a point, 1 between
            // The outline's radius falls from 0.95 at a point to 0.4 midway between two.
            const float edge = r - (0.95f - 0.55f * f);
            // This is 1 deeper than about 0.1 inside the outline and 0 near it, so it brightens
            // the middle.
            const float rim = Cover(-edge - 0.1f, px);  // a lighter middle inside a darker rim
            return Rgba{1.0f, 0.68f + 0.18f * rim, 0.1f + 0.2f * rim, Cover(edge, px)};
        });
    } else if (name == "gear") {
        Paint(out, 128, 0, [](float x, float y, float px) {
            const float r = std::hypot(x, y);
            constexpr float step = 2 * kPi / 8;
            const float a = std::atan2(y, x);
            const float f = std::abs(a - std::round(a / step) * step) / (step / 2);
            const float outer = f < 0.45f ? 0.95f : 0.72f;  // teeth round the rim
            return Rgba{1, 1, 1, std::min(Cover(r - outer, px), Cover(0.32f - r, px))};
        });
    } else if (name == "softdot") {
        Paint(out, 64, 0, [](float x, float y, float) {
            // Without the limit of 1 the alpha would rise again in the corners: d = 1.41 would
            // give (1 - 2) squared, fully opaque.
            const float d = std::min(std::hypot(x, y), 1.0f);
            return Rgba{1, 1, 1, (1 - d * d) * (1 - d * d)};
        });
    } else if (name == "coin") {
        Paint(out, 128, 0, [](float x, float y, float px) {
            const float r = std::hypot(x, y);
            const float shine = 0.5f + 0.5f * (y - x) * 0.5f;
            Rgba c{1.0f, 0.78f + 0.1f * shine, 0.18f + 0.1f * shine, Cover(r - 1, px)};
            if (r > 0.8f) c = {0.93f, 0.6f, 0.1f, c.a};                 // rim
            const float mark = Cover(std::abs(r - 0.52f) - 0.06f, px);  // inner ring
            c.r -= 0.1f * mark;
            c.g -= 0.2f * mark;
            c.b -= 0.1f * mark;
            return c;
        });
    } else {
        return false;
    }
    return true;
}

}  // namespace twinhand
