#include <gtest/gtest.h>

#include <functional>

#include "support/ui_world.h"

namespace twinhand::testing {
namespace {

struct Placement {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    // Expected corners in canvas pixels for a canvas of size c.
    std::function<UiRect(Vec2 c)> expected;
};

const Placement kPlacements[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     [](Vec2 c) {
         return UiRect{c * 0.5f - Vec2(100, 50), {200, 100}};
     }},
    {"top left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {20, -30},
     {100, 50},
     [](Vec2 c) {
         return UiRect{{20, c.y - 80}, {100, 50}};
     }},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-40, -40},
     [](Vec2 c) {
         return UiRect{{20, 20}, c - Vec2(40)};
     }},
    {"bottom bar",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 10},
     {0, 80},
     [](Vec2 c) {
         return UiRect{{0, 10}, {c.x, 80}};
     }},
    {"right edge, pivot right",
     {1, 0.5f},
     {1, 0.5f},
     {1, 0.5f},
     {-10, 0},
     {100, 60},
     [](Vec2 c) {
         return UiRect{{c.x - 110, c.y * 0.5f - 30}, {100, 60}};
     }},
};

struct WindowCase {
    Vec2 window;
    Vec2 canvas;  // 1080 x 1920 scaled to fit, grown along the spare direction
};

const WindowCase kWindows[] = {
    {{540, 960}, {1080, 1920}},
    {{1080, 1920}, {1080, 1920}},
    {{1080, 1080}, {1920, 1920}},  // wide: height decides the scale
    {{540, 1200}, {1080, 2400}},   // tall: width decides
};

// The element's corners in canvas pixels, through its transform as drawn.
UiRect CanvasCorners(const RectTransform& rt) {
    const Vec3 lo = rt.GetTransform().TransformPoint({rt.Rect().min, 0});
    const Vec3 hi = rt.GetTransform().TransformPoint({rt.Rect().Max(), 0});
    return UiRect{Vec2(lo), Vec2(hi - lo)};
}

void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3) << what;
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3) << what;
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3) << what;
}

TEST(UiLayout, AnchorsAndPivotsPlaceElementsForEveryWindowSize) {
    for (const WindowCase& w : kWindows) {
        UiWorld ui;
        ui.screen->size = w.window;
        std::vector<RectTransform*> elements;
        for (const Placement& p : kPlacements)
            elements.push_back(&ui.Element(p.name, p.anchorMin, p.anchorMax, p.pivot, p.position, p.size));
        ui.canvas->Layout();
        const std::string where =
            " in a " + std::to_string(int(w.window.x)) + "x" + std::to_string(int(w.window.y)) + " window";
        EXPECT_EQ(ui.canvas->Size(), w.canvas) << where;
        for (size_t i = 0; i < elements.size(); ++i)
            ExpectRect(CanvasCorners(*elements[i]), kPlacements[i].expected(w.canvas), kPlacements[i].name + where);
        // The pointer's window pixels land on the same canvas pixels.
        EXPECT_EQ(ui.canvas->ScreenToCanvas(w.window * 0.5f), w.canvas * 0.5f) << where;
    }
}

TEST(UiLayout, ChildrenAnchorToTheirParentsRect) {
    UiWorld ui;
    RectTransform& panel = ui.Element("panel", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50});
    RectTransform& badge = ui.Element("badge", {1, 0}, {1, 0}, {0, 0}, {5, 5}, {10, 10}, &panel.Object());
    RectTransform& fill = ui.Element("fill", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, &panel.Object());
    ui.canvas->Layout();
    ExpectRect(CanvasCorners(badge), UiRect{{125, 1920 - 80 + 5}, {10, 10}}, "badge");
    ExpectRect(CanvasCorners(fill), UiRect{{20, 1920 - 80}, {50, 50}}, "half-width fill");
}

TEST(UiLayout, TheTransformAndAnchoredPositionStayInStep) {
    UiWorld ui;
    RectTransform& e = ui.Element("e", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {50, 50});
    ui.canvas->Layout();
    EXPECT_EQ(e.GetTransform().Position(), Vec3(980, 1820, 0));

    e.GetTransform().SetPosition({900, 1800, 5});  // a tween moves the element
    ui.canvas->Layout();
    EXPECT_EQ(e.anchoredPosition, Vec2(-180, -120));
    EXPECT_EQ(e.GetTransform().Position(), Vec3(900, 1800, 5));

    e.anchoredPosition = {-50, -60};  // code moves it by its anchors
    ui.canvas->Layout();
    EXPECT_EQ(e.GetTransform().Position(), Vec3(1030, 1860, 5));

    ui.screen->size = {1080, 1080};  // a resize keeps it at its offset from the top right corner
    ui.canvas->Layout();
    EXPECT_EQ(e.anchoredPosition, Vec2(-50, -60));
    EXPECT_EQ(e.GetTransform().Position(), Vec3(1870, 1860, 5));
}

TEST(UiLayout, AnElementPlacedByItsCreatorKeepsThatPlace) {
    UiWorld ui;
    RectTransform& coin = ui.Element("coin", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {40, 40});
    coin.GetTransform().SetPosition({100, 200, 100});
    ui.canvas->Layout();
    EXPECT_EQ(coin.GetTransform().Position(), Vec3(100, 200, 100));
    EXPECT_EQ(coin.anchoredPosition, Vec2(100 - 540, 200 - 960));
}

}  // namespace
}  // namespace twinhand::testing
