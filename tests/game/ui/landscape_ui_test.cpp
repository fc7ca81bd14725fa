// The shipped UI on phones held sideways: the start screen, play and the panels over them take
// their landscape placements, every element lies inside the safe area, every line of text is
// at least the size a 360-pixel-wide upright phone shows the smallest line (10 px), and nothing on
// the start screen or in play covers the strip of the screen where the hands are.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "game/audio/audio_manager.h"
#include "game/flow/level_manager.h"
#include "game/ui/start_panel_controller.h"
#include "support/game_world.h"

namespace twinhand {
namespace {

using testing::GameWorld;

struct Sideways {
    const char* name;
    Vec2 screen;
    ScreenInsets insets;
};

const Sideways kScreens[] = {
    {"852x393, notch on the left", {852, 393}, {59, 0, 21, 0}},
    {"915x412", {915, 412}, {}},
};

constexpr float kSmallestLine = 10;  // px: fontSize 30 on a 360-pixel-wide 9:16 phone

// An element's rectangle in window pixels (a UI element's world position is in canvas pixels).
UiRect ScreenRect(const Canvas& canvas, const GameObject& element) {
    const UiRect local = element.GetComponent<RectTransform>()->Rect();
    const Vec2 lo = canvas.CanvasToScreen(Vec2(element.transform.Position()) + local.min);
    return {lo, local.size * canvas.Scale()};
}

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

class Checker {
public:
    Checker(const Canvas& canvas, const Sideways& screen, const UiRect& hands)
        : canvas_(canvas), screen_(screen), hands_(hands) {}

    // Looks at every drawn element under t; handsToo: also that none covers the hands' strip.
    void Check(const Transform& t, bool handsToo, float alpha = 1) {
        const GameObject& o = t.Object();
        if (!o.ActiveInHierarchy()) return;
        if (const CanvasGroup* group = o.GetComponent<CanvasGroup>()) alpha *= group->alpha;
        const Image* image = o.GetComponent<Image>();
        const Text* text = o.GetComponent<Text>();
        const float drawn = alpha * (image ? image->color.a : text ? text->color.a : 0);
        const RectTransform* rect = o.GetComponent<RectTransform>();
        if (drawn > 0.01f && rect && !CoversCanvas(*rect)) Look(o, text, handsToo);
        for (const Transform* child : t.Children()) Check(*child, handsToo, alpha);
    }

private:
    [[nodiscard]] bool CoversCanvas(const RectTransform& rect) const {
        return rect.Size().x >= canvas_.Size().x - 1 && rect.Size().y >= canvas_.Size().y - 1;
    }

    void Look(const GameObject& o, const Text* text, bool handsToo) const {
        const UiRect r = ScreenRect(canvas_, o);
        const ScreenInsets& in = screen_.insets;
        const std::string what =
            std::string(screen_.name) + ": " + o.name + " (" + o.transform.Parent()->Object().name + ")";
        EXPECT_GE(r.min.x, in.left - 0.5f) << what;
        EXPECT_LE(r.Max().x, screen_.screen.x - in.right + 0.5f) << what;
        EXPECT_GE(r.min.y, in.bottom - 0.5f) << what;
        EXPECT_LE(r.Max().y, screen_.screen.y - in.top + 0.5f) << what;
        if (text) {
            EXPECT_GE(text->fontSize * canvas_.Scale(), kSmallestLine) << what << " \"" << text->text << "\"";
        }
        if (handsToo) {
            EXPECT_FALSE(Overlap(r, hands_)) << what << " covers the hands";
        }
    }

    const Canvas& canvas_;
    const Sideways& screen_;
    UiRect hands_;
};

// The strip where the hands are drawn: across the road's column (they steer from side to side)
// and a little above and below the palms.
UiRect HandsStrip(World& world, const Sideways& s) {
    Camera* camera = nullptr;
    world.EachOfType<Camera>([&](Camera& c) {
        if (!camera && c.IsLive()) camera = &c;
    });
    const GameObject* palm = world.FindObject("Palm");
    if (!camera || !palm) {
        ADD_FAILURE() << "no camera or hands";
        return {};
    }
    camera->pixelSize = s.screen;
    const float y = camera->WorldToScreenPoint(palm->transform.Position()).y;
    const float column = Camera::PlayColumnWidth(s.screen), margin = 0.06f * s.screen.y;
    return {{(s.screen.x - column) / 2, y - margin}, {column, 2 * margin}};
}

TEST(LandscapeUiTest, HeldSidewaysEveryLineReadsInsideTheSafeAreaAndNothingCoversTheHands) {
    for (const Sideways& s : kScreens) {
        AudioManager::instance = {};
        GameWorld w;
        w.LoadContent(testing::ContentDir());
        Screen& screen = w->Add(std::make_unique<Screen>());
        screen.size = s.screen;
        screen.insets = s.insets;
        w->LoadSceneNow(0);
        for (int i = 0; i < 30; ++i) w.Step(1.0f / 60);

        const Canvas* canvas = nullptr;
        w->EachOfType<Canvas>([&](Canvas& c) {
            if (c.landscapeLayout) canvas = &c;
        });
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(canvas->Landscape()) << s.name;
        const UiRect hands = HandsStrip(w.Get(), s);
        EXPECT_GT(hands.min.y, 0.15f * s.screen.y) << s.name << ": the hands sit low but not at the bottom";
        Checker checker(*canvas, s, hands);

        GameObject* start = w->FindObject("StartPanel");
        ASSERT_TRUE(start && start->ActiveInHierarchy());
        GameObject* character = w->FindObject("Character");  // shown once a character is unlocked
        character->SetActive(true);
        w.Step(1.0f / 60);
        checker.Check(canvas->GetTransform(), true);
        character->SetActive(false);

        start->GetComponent<StartPanelController>()->TapToPlayButton();
        for (int i = 0; i < 120; ++i) w.Step(1.0f / 60);
        ASSERT_TRUE(LevelManager::Instance && LevelManager::Instance->levelStarted) << s.name;
        ASSERT_TRUE(w->FindObject("InGamePanel")->ActiveInHierarchy());
        checker.Check(canvas->GetTransform(), true);

        // The panels that dim the game (over the hands by design): inside the safe area, readable.
        for (const char* name : {"LevelCompletePanel", "LevelFailedPanel", "SettingsPanel", "UnlockPopup"}) {
            GameObject* panel = w->FindObject(name);
            ASSERT_NE(panel, nullptr) << name;
            panel->SetActive(true);
            for (Transform* part : panel->transform.Children()) part->Object().SetActive(true);
            w.Step(1.0f / 60);
            for (Transform* part : panel->transform.Children()) checker.Check(*part, false);
            panel->SetActive(false);
        }
    }
}

}  // namespace
}  // namespace twinhand
