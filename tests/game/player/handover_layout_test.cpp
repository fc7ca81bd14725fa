// The hand-over pads of the authored levels, played by the bot: each pass of a pad moves the gun
// to the other hand once (a hand that comes back into a pad after the toss would take it back),
// so a level hands over as many times as it has pads.
#include <gtest/gtest.h>

#include "app/autoplay_bot.h"
#include "game/flow/game_manager.h"
#include "game/flow/stored_keys.h"
#include "game/player/change_hand.h"
#include "game/shooting/auto_firing.h"
#include "support/game_world.h"

namespace twinhand::testing {
namespace {

struct Played {
    int pads = 0;       // hand-over pads in the level
    int handOvers = 0;  // changes of the hand that holds the gun
    bool everLeft = false;
    bool endedLeft = false;
    bool completed = false;
};

Played PlayLevel(int level) {
    GameWorld w;
    w.LoadContent(ContentDir());
    w.settings->SetInt(stored_keys::kCurrentLevel, level);
    AutoplayBot bot(w.Get(), BotKind::Auto);
    w->SetPointerSource(&bot);
    EXPECT_TRUE(w->LoadSceneNow(0));
    Played played;
    w.Step(1.0f / 60.0f);  // the game manager switches the stored level on
    w->EachOfType<ChangeHand>([&](const ChangeHand& pad) { played.pads += pad.Object().ActiveInHierarchy(); });
    bool wasLeft = false;
    for (int frame = 0; frame < 60 * 120 && !played.completed; ++frame) {
        w.Step(1.0f / 60.0f);
        const AutoFiring* firing = AutoFiring::Instance.Get();
        if (!firing) continue;
        played.handOvers += firing->isLeft != wasLeft;
        played.everLeft = played.everLeft || firing->isLeft;
        wasLeft = firing->isLeft;
        played.completed = w.settings->GetInt(stored_keys::kCurrentLevel, level) != level;
    }
    played.endedLeft = wasLeft;
    return played;
}

TEST(HandOverLayoutTest, EachPadPassMovesTheGunOnce) {
    // Level 2 has one pad, to the left hand; level 4 one to the left and later one back.
    const Played second = PlayLevel(1), fourth = PlayLevel(3);
    EXPECT_EQ(second.pads, 1);
    EXPECT_EQ(second.handOvers, 1);
    EXPECT_TRUE(second.endedLeft);
    EXPECT_EQ(fourth.pads, 2);
    EXPECT_EQ(fourth.handOvers, 2);
    EXPECT_TRUE(fourth.everLeft);
    EXPECT_FALSE(fourth.endedLeft);
}

TEST(HandOverLayoutTest, EveryLevelHandsOverOncePerPad) {
    GameWorld probe;
    probe.LoadContent(ContentDir());
    ASSERT_TRUE(probe->LoadSceneNow(0));
    const size_t levels = GameManager::Instance ? GameManager::Instance->levels.size() : 0;
    ASSERT_GT(levels, 0u);
    int withPads = 0;
    for (size_t level = 0; level < levels; ++level) {
        const Played p = PlayLevel(static_cast<int>(level));
        if (p.pads == 0) continue;
        ++withPads;
        SCOPED_TRACE("level index " + std::to_string(level));
        EXPECT_TRUE(p.completed);
        EXPECT_EQ(p.handOvers, p.pads);
    }
    EXPECT_GE(withPads, 2);  // levels 2 and 4 at least
}

}  // namespace
}  // namespace twinhand::testing
