// What the shipped game shows while a level is played by the bot: the distance bar fills from the
// start to the finishing line without moving back, the kill count follows every kill, and after
// Next the bonus for the kills is paid with the reward and the coin counter climbs coin by coin to the stored total
// instead of jumping there, while the coins burst beside the reward's number, not over it.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "app/autoplay_bot.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/audio_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/ui/coin_counter_rise.h"
#include "game/ui/distance_bar.h"
#include "game/ui/kill_counter.h"
#include "game/ui/level_complete_panel_controller.h"
#include "game/ui/play_bonus.h"
#include "support/game_world.h"

namespace twinhand {
namespace {

using testing::GameWorld;

template <class T>
T* Live(World& world) {
    T* found = nullptr;
    world.EachOfType<T>([&](T& c) {
        if (!found && c.IsLive()) found = &c;
    });
    return found;
}

// An element's rectangle in canvas pixels (a UI element's world position is in canvas pixels).
UiRect CanvasRect(const GameObject& element) {
    const RectTransform* rect = element.GetComponent<RectTransform>();
    const UiRect local = rect ? rect->Rect() : UiRect{};
    return {Vec2(element.transform.Position()) + local.min, local.size};
}

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

TEST(PlayFeedbackTest, TheBarTheKillCountAndTheCoinCounterFollowPlay) {
    AudioManager::instance = {};
    GameWorld w;
    w.LoadContent(testing::ContentDir());
    AutoplayBot bot(w.Get(), BotKind::Auto);
    w->SetPointerSource(&bot);
    w->LoadSceneNow(0);

    float lastFill = 0;
    bool barMovedBack = false, started = false;
    int killsSeen = 0;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        w.Step(1.0f / 60);
        const LevelManager* level = LevelManager::Instance.Get();
        if (!level || level->levelCompleted || level->levelFailed) break;
        if (!level->levelStarted) continue;
        started = true;
        const DistanceBar* bar = Live<DistanceBar>(w.Get());
        ASSERT_NE(bar, nullptr);
        const float fill = bar->fill->FillAmount();
        barMovedBack |= fill < lastFill;
        lastFill = fill;
        killsSeen = Live<KillCounter>(w.Get())->kills;
    }
    ASSERT_TRUE(started);
    ASSERT_TRUE(LevelManager::Instance->levelCompleted);
    EXPECT_FALSE(barMovedBack);
    EXPECT_GT(lastFill, 0.9f) << "the bar is nearly full as the finishing line is crossed";
    EXPECT_GT(killsSeen, 5);

    // The panel adds coins for the kills (one per two) and the clones still running, and says so.
    w.Step(1.0f / 60, 2);
    const PlayBonus* bonus = Live<PlayBonus>(w.Get());
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->kills, killsSeen);
    EXPECT_EQ(bonus->bonus, killsSeen / 2 + bonus->clones);
    EXPECT_EQ(bonus->text->text.rfind("+" + std::to_string(bonus->bonus) + " BONUS", 0), 0u) << bonus->text->text;
    const int paidBonus = bonus->bonus;

    // The bot presses Next; the label then climbs through many totals, never down.
    const int before = GameManager::Instance->GetCoins();
    std::set<int> shownWhileRising;
    int lastShown = before, lastStored = before;
    bool wentDown = false;
    const int scene = w->ScenesLoaded();
    const LevelCompletePanelController* panel = Live<LevelCompletePanelController>(w.Get());
    ASSERT_NE(panel, nullptr);
    const GameObject& amount = panel->rewardText->Object();
    // Each coin bursts for at least 0.3 s before it flies to the counter: in the volley's first
    // 0.25 s none covers the amount just won.
    constexpr int kBurstFrames = 15;
    int burstFramesSeen = 0;
    for (int frame = 0; frame < 60 * 8 && w->ScenesLoaded() == scene; ++frame) {
        w.Step(1.0f / 60);
        if (w->ScenesLoaded() != scene) break;  // the panel went with the old scene
        bool coinsShown = false;
        for (const Transform* child : panel->Object().transform.Children()) {
            if (child->Object().name != "Coin" || burstFramesSeen >= kBurstFrames) continue;
            coinsShown = true;
            EXPECT_FALSE(Overlap(CanvasRect(child->Object()), CanvasRect(amount)))
                << "frame " << burstFramesSeen << " of the volley: a coin at "
                << child->Position().x - amount.transform.Position().x << ", "
                << child->Position().y - amount.transform.Position().y << " from the amount's centre";
        }
        burstFramesSeen += coinsShown ? 1 : 0;
        const CoinCounterRise* counter = Live<CoinCounterRise>(w.Get());
        if (!counter || !GameManager::Instance) break;
        const int after = GameManager::Instance->GetCoins();
        lastStored = after;
        EXPECT_EQ(counter->label->text, std::to_string(counter->shown));
        wentDown |= counter->shown < lastShown;
        lastShown = counter->shown;
        if (counter->shown > before && counter->shown < after) shownWhileRising.insert(counter->shown);
    }
    EXPECT_EQ(burstFramesSeen, kBurstFrames) << "the coin volley was not seen";
    EXPECT_FALSE(wentDown);
    EXPECT_GE(shownWhileRising.size(), 5u);
    EXPECT_EQ(lastStored, before + 20 + paidBonus) << "the reward and the bonus, each paid once";
    EXPECT_EQ(lastShown, lastStored) << "all coins landed before the next level";
    AudioManager::instance = {};
}

}  // namespace
}  // namespace twinhand
