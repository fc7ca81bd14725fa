#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/camera.h"
#include "engine/ui/landscape_rect.h"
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
    {{540, 960}, {1080, 1920}},   {{1080, 1920}, {1080, 1920}},
    {{1440, 1920}, {1080, 1920}},  // wider: height decides, laid out over the 9:16 column
    {{1080, 1080}, {1080, 1920}},  // square: the same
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

    ui.screen->size = {540, 1200};  // a resize keeps it at its offset from the top right corner
    ui.canvas->Layout();
    EXPECT_EQ(e.anchoredPosition, Vec2(-50, -60));
    EXPECT_EQ(e.GetTransform().Position(), Vec3(1030, 2340, 5));
}

// Phone screens in CSS pixels, with the insets a notch and the system's bars leave. On each the
// UI is as large as on a 9:16 screen: the largest scale at which the 1080 x 1920 canvas fits the
// safe area; on portrait phones that is the scale of a 9:16 screen as wide (the insets take
// height they can spare). Corner elements sit inside the safe area and over the road's column.
struct PhoneCase {
    const char* name;
    Vec2 screen;
    ScreenInsets insets;
};

const PhoneCase kPhones[] = {
    {"360x800 (20:9)", {360, 800}, {}},
    {"412x915 (20:9)", {412, 915}, {}},
    {"390x844 with a notch", {390, 844}, {0, 0, 34, 47}},
    {"360x840 (21:9) with a notch", {360, 840}, {0, 0, 24, 40}},
    {"360x640 (16:9)", {360, 640}, {}},
    {"852x393 sideways", {852, 393}, {}},
    {"852x393 sideways, notch on the left", {852, 393}, {59, 0, 21, 0}},
};

TEST(UiLayout, EveryPhoneShowsTheUiAsLargeAsANineBySixteenScreenInsideItsSafeArea) {
    for (const PhoneCase& phone : kPhones) {
        UiWorld ui;
        ui.screen->size = phone.screen;
        ui.screen->insets = phone.insets;
        RectTransform& topRight = ui.Element("coins", {1, 1}, {1, 1}, {1, 1}, {-40, -60}, {300, 110});
        RectTransform& bottomLeft = ui.Element("settings", {0, 0}, {0, 0}, {0, 0}, {40, 40}, {130, 130});
        ui.canvas->Layout();
        const ScreenInsets& in = phone.insets;
        const Vec2 safe = phone.screen - Vec2(in.left + in.right, in.bottom + in.top);
        const bool portrait = phone.screen.x < phone.screen.y;
        const float nineBySixteen = portrait ? phone.screen.x / 1080 : std::min(safe.x / 1080, safe.y / 1920);
        EXPECT_GE(ui.canvas->Scale(), nineBySixteen - 1e-6f) << phone.name;
        const float column = Camera::PlayColumnWidth(phone.screen);
        for (const RectTransform* e : {&topRight, &bottomLeft}) {
            const UiRect r = CanvasCorners(*e);
            const Vec2 lo = ui.canvas->CanvasToScreen(r.min), hi = ui.canvas->CanvasToScreen(r.Max());
            const std::string what = std::string(phone.name) + ", " + e->Object().name;
            EXPECT_GE(lo.x, std::max(in.left, (phone.screen.x - column) / 2) - 1e-3f) << what;
            EXPECT_LE(hi.x, std::min(phone.screen.x - in.right, (phone.screen.x + column) / 2) + 1e-3f) << what;
            EXPECT_GE(lo.y, in.bottom - 1e-3f) << what;
            EXPECT_LE(hi.y, phone.screen.y - in.top + 1e-3f) << what;
            // A press on the element reaches it.
            EXPECT_NEAR(glm::distance(ui.canvas->ScreenToCanvas((lo + hi) * 0.5f), r.min + r.size * 0.5f), 0, 1e-2f)
                << what;
        }
        // The window beyond the frame, in canvas pixels: what a backdrop reaches.
        const UiRect whole = ui.canvas->ScreenRect();
        EXPECT_NEAR(glm::distance(ui.canvas->CanvasToScreen(whole.min), Vec2(0)), 0, 1e-2f) << phone.name;
        EXPECT_NEAR(glm::distance(ui.canvas->CanvasToScreen(whole.Max()), phone.screen), 0, 1e-2f) << phone.name;
    }
}

// A canvas with a landscape layout, on a screen held sideways, lays out over the whole safe area
// (both sides inset alike, so it stays centred on the road) at the scale of a 1920 x 1080 screen,
// and each element with a LandscapeRect takes that placement; turned upright again, every
// element is back where it was, including one its creator placed.
TEST(UiLayout, ASidewaysScreenTakesTheLandscapePlacementsAndUprightGivesThemBack) {
    UiWorld ui;
    ui.canvas->landscapeLayout = true;
    RectTransform& coins = ui.Element("coins", {1, 1}, {1, 1}, {1, 1}, {-40, -60}, {300, 110});
    RectTransform& card = ui.Element("card", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {300, 250});
    card.GetTransform().SetPosition({540 - 330, 660, 0});  // placed by its creator, as content does
    auto& turn = card.Object().AddComponent<LandscapeRect>();
    turn.anchorMin = turn.anchorMax = turn.pivot = {1, 0};
    turn.anchoredPosition = {-40, 40};
    turn.sizeDelta = {280, 240};
    ui.canvas->Layout();
    const UiRect uprightCard = CanvasCorners(card), uprightCoins = CanvasCorners(coins);
    ExpectRect(uprightCard, UiRect{{60, 535}, {300, 250}}, "upright card");

    ui.screen->size = {852, 393};
    ui.screen->insets = {59, 0, 21, 0};
    ui.canvas->Layout();
    ASSERT_TRUE(ui.canvas->Landscape());
    const float scale = 372.0f / 1080;  // the safe height decides
    EXPECT_NEAR(ui.canvas->Scale(), scale, 1e-5f);
    EXPECT_EQ(ui.canvas->ScreenFrame(), (UiRect{{59, 21}, {852 - 2 * 59, 372}}));
    const Vec2 c = ui.canvas->Size();
    ExpectRect(CanvasCorners(card), UiRect{{c.x - 320, 40}, {280, 240}}, "landscape card");
    ExpectRect(CanvasCorners(coins), UiRect{{c.x - 340, c.y - 170}, {300, 110}}, "coins keep their anchors");
    const Vec2 cardOnScreen = ui.canvas->CanvasToScreen(CanvasCorners(card).Max());
    EXPECT_NEAR(cardOnScreen.x, 852 - 59 - 40 * scale, 1e-3f) << "inside the safe area on the far side too";

    ui.screen->size = kDefaultScreenSize;
    ui.screen->insets = {};
    ui.canvas->Layout();
    ExpectRect(CanvasCorners(card), uprightCard, "upright card again");
    ExpectRect(CanvasCorners(coins), uprightCoins, "upright coins again");
}

TEST(UiLayout, OnlyScreensWithRoomBesideTheRoadTakeTheLandscapeLayout) {
    struct Case {
        Vec2 screen;
        bool layout, landscape;
    };
    const Case cases[] = {
        {{852, 393}, true, true},   {{1620, 1080}, true, true},
        {{1920, 1080}, true, true}, {{1024, 768}, true, false},  // a tablet held sideways: the upright column
        {{540, 960}, true, false},  {{852, 393}, false, false},  // a canvas without landscape placements
    };
    for (const Case& k : cases) {
        UiWorld ui;
        ui.canvas->landscapeLayout = k.layout;
        ui.screen->size = k.screen;
        EXPECT_EQ(ui.canvas->Landscape(), k.landscape) << k.screen.x << "x" << k.screen.y;
        if (!k.landscape) {
            EXPECT_EQ(ui.canvas->ScreenFrame(), UiFrame(k.screen, {}));
        }
    }
}

TEST(UiLayout, InsetsThatLeaveNoRoomAreIgnored) {
    const UiRect frame = UiFrame({400, 800}, {250, 250, 0, 0});
    EXPECT_EQ(frame, (UiRect{{0, 0}, {400, 800}}));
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
