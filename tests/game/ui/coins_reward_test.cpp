/*
 * Plays volleys of reward coins and checks where the coins go, when they vanish and how the cash
 * panel's scale reacts. Build lays out the reward, its destination, the coins' parent and a panel
 * of base scale 2, then steps one frame. A test starts a volley, steps the world and reads the
 * coins under parent, the arrival counter and the panel. The flight test predicts the paths from a
 * copy of the world's random generator, so the number and order of the draws matter.
 */
#include <cmath>
#include <set>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "game/ui/coins_reward.h"
#include "menu_scene.h"

namespace twinhand::testing {
namespace {

constexpr Vec3 kOrigin{500, 800, 0};
// Near the burst points, so that one frame of the flight moves a coin only a little.
constexpr Vec3 kDestination{520, 800, 104};

class CoinsRewardTest : public MenuScene {
protected:
    CoinsReward& Build(int amount, bool pop) {
        RectTransform& own = w.Spawn<RectTransform>("Reward");
        own.GetTransform().SetPosition(kOrigin);
        reward = &own.Object().AddComponent<CoinsReward>();
        reward->rewardPrefab = w.library->TemplateByName("Coin");
        RectTransform& destination = w.Spawn<RectTransform>("CoinCounter");
        destination.GetTransform().SetPosition(kDestination);
        reward->destinaion = &destination;
        parent = &w->CreateObject("Coins");
        reward->parent = parent;
        reward->amount = amount;
        reward->animateCashPanel = pop;
        cashPanel = &w->CreateObject("CashPanel");
        cashPanel->transform.SetLocalScale(Vec3{2, 2, 2});
        reward->cashPanel = cashPanel;
        w.Step(kFrame);
        return *reward;
    }
    [[nodiscard]] std::vector<GameObject*> Coins() const {
        std::vector<GameObject*> coins;
        // A coin marked for destruction is left out, so one that has arrived does not count even
        // while it is still a child of parent.
        for (Transform* t : parent->transform.Children())
            if (!t->Object().IsDestroying()) coins.push_back(&t->Object());
        return coins;
    }

    CoinsReward* reward = nullptr;
    GameObject* parent = nullptr;
    GameObject* cashPanel = nullptr;
};

// Each coin's draws, in order: burst x, burst y, burst time, flight time.
struct Draws {
    float x, y, burst, flight;
};

TEST_F(CoinsRewardTest, EachCoinBurstsToItsDrawnPointThenFliesToTheDestination) {
    Build(10, false);
    // A copy, so drawing from it leaves the world's generator untouched. It must be taken after
    // Build and before Animate with no other draw between, or the predicted values no longer match
    // the coins.
    Random replica = w->random;
    std::vector<Draws> draws;
    for (int i = 0; i < 10; ++i) {
        Draws d{};
        d.x = replica.Range(kOrigin.x - 15, kOrigin.x + 15);
        d.y = replica.Range(kOrigin.y - 15, kOrigin.y + 15);
        d.burst = replica.Range(0.3f, 0.6f);
        d.flight = replica.Range(0.25f, 0.5f);
        draws.push_back(d);
    }
    const double start = w->time.time;
    reward->Animate();
    std::vector<GameObject*> coins = Coins();
    ASSERT_EQ(coins.size(), 10u);
    for (GameObject* c : coins) EXPECT_EQ(c->transform.Position(), (Vec3{kOrigin.x, kOrigin.y, 100}));

    // Coins are destroyed while the loop runs, so they are followed through weak handles, which
    // turn null, and not through the raw pointers.
    std::vector<Weak<GameObject>> live(coins.begin(), coins.end());
    std::vector<bool> sawBurst(10, false);
    std::vector<double> gone(10, -1);
    std::vector<Vec3> last(10);
    while (w->time.time < start + 1.3) {
        w.Step(kFrame);
        const double t = w->time.time - start;
        for (size_t i = 0; i < 10; ++i) {
            if (GameObject* c = live[i].Get()) {
                const Vec3 p = c->transform.Position();
                last[i] = p;
                // About at its burst point at the end of the burst (within a frame's movement).
                if (std::fabs(t - draws[i].burst) < kFrame / 2) {
                    sawBurst[i] = true;
                    // The longest way in x is 35, from 485 to 520. Over the shortest flight of
                    // 0.25 s, or 15 frames, that averages about 2.3 a frame, which the tolerance
                    // has to cover.
                    EXPECT_NEAR(p.x, draws[i].x, 2.5f) << i;
                    EXPECT_NEAR(p.y, draws[i].y, 2.5f) << i;
                    EXPECT_NEAR(p.z, 100, 0.5f) << i;
                }
            } else if (gone[i] < 0) {
                gone[i] = t;
            }
        }
    }
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(draws[i].burst + draws[i].flight, 0.55f);
        EXPECT_LE(draws[i].burst + draws[i].flight, 1.1f);
        EXPECT_TRUE(sawBurst[i]);
        // A coin that never vanished still has -1 here and fails. The drawn times fall between
        // frames while the world moves in whole ones, hence the slack.
        EXPECT_NEAR(gone[i], draws[i].burst + draws[i].flight, 2.5 * kFrame);
        // Seen last one frame before it arrived and was destroyed.
        EXPECT_NEAR(last[i].x, kDestination.x, 3);
        EXPECT_NEAR(last[i].y, kDestination.y, 3);
        EXPECT_NEAR(last[i].z, kDestination.z, 0.5f);
    }
    EXPECT_EQ(reward->counter, 10);
    EXPECT_EQ(cashPanel->transform.LocalScale(), (Vec3{2, 2, 2}));  // no pop without animateCashPanel
}

TEST_F(CoinsRewardTest, EveryArrivalPopsTheCashPanelAndTheLastLeavesItExactlyAtItsBase) {
    Build(10, true);
    reward->Animate();
    std::set<int> arrivalFrames;
    int pops = 0;
    int previousCounter = 0;
    for (int frame = 0; frame < 90; ++frame) {
        w.Step(kFrame);
        const float scale = cashPanel->transform.LocalScale().x;
        // A pop shows its peak of 2.4 for one frame and then shrinks, so frames at the peak count
        // the pops.
        if (std::fabs(scale - 2 * 1.2f) < 1e-4f) ++pops;
        EXPECT_LE(scale, 2 * 1.2f + 1e-4f);
        EXPECT_GE(scale, 2.0f);
        if (reward->counter != previousCounter) arrivalFrames.insert(frame);
        previousCounter = reward->counter;
    }
    EXPECT_EQ(reward->counter, 10);
    EXPECT_TRUE(Coins().empty());
    // Coins arriving in the same frame pop once; the pop after the last arrival is replaced by the base.
    EXPECT_EQ(pops, static_cast<int>(arrivalFrames.size()) - 1);
    EXPECT_EQ(cashPanel->transform.LocalScale(), (Vec3{2, 2, 2}));
}

TEST_F(CoinsRewardTest, ALargeFrameStepReturnsThePanelToItsBaseInOneFrame) {
    Build(2, true);
    w.Step(0.05f);
    reward->multiplier = 1.2f;
    reward->Invoke("Animate", 0);  // called inside the next frame, as a button would
    w.Step(0.05f);                 // the pop routine's first step shows 1.2 and decays by the whole excess
    // The earliest arrival is 0.3 + 0.25 = 0.55 s after the start, so this pop comes from starting
    // the volley, not from a coin.
    EXPECT_FLOAT_EQ(cashPanel->transform.LocalScale().x, 2.4f);
    w.Step(0.05f);
    EXPECT_FLOAT_EQ(cashPanel->transform.LocalScale().x, 2.0f);
}

TEST_F(CoinsRewardTest, CallOnStartPlaysAVolleyAfterItsWait) {
    // Build is not used because it steps a frame before returning, and callOnStart has to be set
    // before the first one. Only parent is filled in, since Coins reads it; reward stays null.
    RectTransform& own = w.Spawn<RectTransform>("Reward");
    CoinsReward& self = own.Object().AddComponent<CoinsReward>();
    self.rewardPrefab = w.library->TemplateByName("Coin");
    self.destinaion = &w.Spawn<RectTransform>("CoinCounter");
    parent = &w->CreateObject("Coins");
    self.parent = parent;
    self.amount = 3;
    self.callOnStart = true;
    w.Step(kFrame);  // first frame: the wait begins
    w.Run(0.13f, kFrame);
    EXPECT_TRUE(Coins().empty());
    w.Run(0.03f, kFrame);
    EXPECT_EQ(Coins().size(), 3u);
}

TEST_F(CoinsRewardTest, NoCoinsWithAnAmountBelowOne) {
    Build(0, true);
    reward->Animate();
    w.Step(kFrame);
    EXPECT_TRUE(Coins().empty());
    // The pop is switched on here, so the unchanged scale shows that an empty volley leaves the
    // panel alone too.
    EXPECT_EQ(cashPanel->transform.LocalScale(), (Vec3{2, 2, 2}));
}

}  // namespace
}  // namespace twinhand::testing
