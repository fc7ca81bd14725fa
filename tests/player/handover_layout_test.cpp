// The hand-over pads of the authored levels, played by the bot: each pass of a pad moves the gun
// to the other hand once (a hand that comes back into a pad after the toss would take it back).
#include <gtest/gtest.h>

#include "app/autoplay_bot.h"
#include "flow/stored_keys.h"
#include "shooting/auto_firing.h"
#include "support/game_world.h"

namespace twinhand::testing {
namespace {

struct Played {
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
    struct Case {
        int level;
        int handOvers;
        bool endsLeft;
    };
    // Level 2 has one pad, to the left hand; level 4 one to the left and later one back. Pass It
    // On (index 10) goes left, right, left, right; Juggler (18) and Relay Race (23) left, right,
    // left; Easy Street (20) has one pad to the left.
    for (const Case& c : {Case{1, 1, true}, Case{3, 2, false}, Case{10, 4, false}, Case{18, 3, true}, Case{20, 1, true},
                          Case{23, 3, true}}) {
        SCOPED_TRACE("level index " + std::to_string(c.level));
        const Played p = PlayLevel(c.level);
        EXPECT_TRUE(p.completed);
        EXPECT_TRUE(p.everLeft);
        EXPECT_EQ(p.handOvers, c.handOvers);
        EXPECT_EQ(p.endedLeft, c.endsLeft);
    }
}

}  // namespace
}  // namespace twinhand::testing
