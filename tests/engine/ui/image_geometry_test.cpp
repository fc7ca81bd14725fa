/*
 * Checks the triangles generated for filled and sliced images without drawing them. Fills are
 * judged by the area they cover and by where their vertices lie, and the sliced image also by its
 * vertex count and one corner. Each list is read as plain triples of vertices.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image_geometry.h"

namespace twinhand {
namespace {

// The absolute value makes the winding irrelevant, and overlapping triangles count twice, so an
// overlap shows as too much area. Writing i + 2 < size keeps an empty list from underflowing and
// gives 0.
float Area(const std::vector<UiVertex>& triangles) {
    float area = 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(ImageGeometry, EachFillCoversItsShareOfTheRectClampedToNothingAndAll) {
    const UiRect rect{{-100, -50}, {200, 100}};
    struct Case {
        FillMethod method;
        float amount;
        float share;
    };
    // The radial eighth must cover 2500 of the 20000 units. Sweeping a true 45 degrees from the
    // top of this 2:1 rect would cover only 1250, so the sweep has to follow the rect's
    // proportions.
    const Case cases[] = {
        {FillMethod::None, 0.3f, 1},       {FillMethod::Horizontal, 0.25f, 0.25f}, {FillMethod::Vertical, 0.6f, 0.6f},
        {FillMethod::Radial, 0.5f, 0.5f},  {FillMethod::Radial, 0.125f, 0.125f},   {FillMethod::Radial, 1, 1},
        {FillMethod::Horizontal, 1.7f, 1}, {FillMethod::Radial, -0.2f, 0},         {FillMethod::Vertical, 0, 0},
    };
    for (const Case& c : cases)
        for (int origin = 0; origin < 4; ++origin) {
            std::vector<UiVertex> out;
            FillTriangles(rect, c.method, c.amount, origin, true, out);
            EXPECT_NEAR(Area(out), c.share * 200 * 100, 0.5f)
                << "method " << static_cast<int>(c.method) << " amount " << c.amount << " origin " << origin;
        }
}

TEST(ImageGeometry, FillsStartAtTheirOrigin) {
    const UiRect rect{{0, 0}, {100, 100}};
    std::vector<UiVertex> right;
    FillTriangles(rect, FillMethod::Horizontal, 0.3f, 1, true, right);
    for (const UiVertex& v : right) EXPECT_GE(v.position.x, 70 - 1e-3);

    // A quarter clockwise from the top covers the top right quarter.
    std::vector<UiVertex> quarter;
    FillTriangles(rect, FillMethod::Radial, 0.25f, 2, true, quarter);
    for (const UiVertex& v : quarter) {
        EXPECT_GE(v.position.x, 50 - 1e-3);
        EXPECT_GE(v.position.y, 50 - 1e-3);
        // The texture coordinate follows the position in the full rect, so a partial fill uncovers
        // the image instead of squeezing it.
        EXPECT_NEAR(v.uv.x, v.position.x / 100, 1e-4);
    }
}

TEST(ImageGeometry, SlicedCornersKeepTheirSize) {
    std::vector<UiVertex> out;
    SlicedTriangles(UiRect{{0, 0}, {300, 100}}, 20, 0.25f, out);
    // Nine pieces of two triangles each, 54 vertices. The check on out[2] relies on the bottom
    // left piece coming first, with its inner corner as third vertex.
    ASSERT_EQ(out.size(), 9u * 6u);
    EXPECT_NEAR(Area(out), 300 * 100, 0.5f);
    // The bottom left corner piece spans 20 x 20 pixels and a quarter of the image.
    EXPECT_EQ(out[2].position, Vec2(20, 20));
    EXPECT_EQ(out[2].uv, Vec2(0.25f, 0.25f));
}

}  // namespace
}  // namespace twinhand
