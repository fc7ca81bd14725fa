/*
 * Plays a volley of coins and pops a panel as they arrive. Animate starts the panel routine and
 * gives each coin its own two-step tween. The two sides meet only in counter and multiplier: a
 * finished flight raises the first and sets the second to the pop size, while AnimatePanel applies
 * and decays the pop every frame until counter reaches amount.
 */
#include "game/ui/coins_reward.h"

#include "engine/core/math.h"
#include "engine/core/require.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace twinhand {

namespace {

constexpr float kBurstMinSeconds = 0.3f;
constexpr float kBurstMaxSeconds = 0.6f;
constexpr float kFlightMinSeconds = 0.25f;
constexpr float kFlightMaxSeconds = 0.5f;
constexpr float kPopScale = 1.2f;
constexpr float kPopDecayPerSecond = 20;

}  // namespace

void CoinsReward::Start() { StartRoutine(CallOnStart()); }

Routine CoinsReward::CallOnStart() {
    if (!callOnStart) co_return;
    co_await Seconds(waitTimeOnStart);
    Animate();
}

void CoinsReward::Animate() {
    StartRoutine(AnimatePanel());
    World& world = GetWorld();
    const Vec3 origin =
        Require(Object().GetComponent<RectTransform>(), "RectTransform on this object").Object().transform.Position();
    Tweens& tweens = world.Get<Tweens>();
    for (int i = 0; i < amount; ++i) {
        GameObject* coin =
            world.Instantiate(rewardPrefab, origin, Quat{1, 0, 0, 0}, &Require(parent, "parent").transform);
        Require(coin, "rewardPrefab");
        // Drawn in this order for every coin: x, y, burst time, flight time.
        const float x = world.random.Range(origin.x - xYOffset, origin.x + xYOffset);
        const float y = world.random.Range(origin.y - xYOffset, origin.y + xYOffset);
        TweenSequence flight = tweens.Sequence();
        const Vec3 own = coin->transform.Position();
        // The coin is put at coinZPos before the burst, so the burst moves it in x and y only.
        coin->transform.SetPosition(Vec3{own.x, own.y, coinZPos});
        const float burstSeconds = world.random.Range(kBurstMinSeconds, kBurstMaxSeconds);
        flight.Append(tweens.Move(*coin, Vec3{x, y, coinZPos}, burstSeconds).SetEase(Ease::OutBack));
        const Vec3 destination = Require(destinaion, "destinaion").Object().transform.Position();
        const float flightSeconds = world.random.Range(kFlightMinSeconds, kFlightMaxSeconds);
        flight.Append(tweens.Move(*coin, destination, flightSeconds).SetEase(Ease::Linear));
        // The flight holds weak handles because the coin or this component may be gone when it
        // completes; a coin that has already vanished still counts as arrived.
        flight.OnComplete([coinRef = Weak<GameObject>(coin), self = Weak<CoinsReward>(this)] {
            if (GameObject* c = coinRef.Get()) c->GetWorld().Destroy(*c);
            if (CoinsReward* reward = self.Get()) {
                reward->multiplier = kPopScale;
                ++reward->counter;
            }
        });
    }
}

Routine CoinsReward::AnimatePanel() {
    if (!animateCashPanel) co_return;
    counter = 0;
    const Vec3 base = Require(cashPanel, "cashPanel").transform.LocalScale();
    for (;;) {
        Transform& panel = Require(cashPanel, "cashPanel").transform;
        // The loop ends only on equality, so amount has to stay unchanged while coins are in the
        // air. An amount of 0 ends it on the first pass.
        if (counter == amount) {
            panel.SetLocalScale(base);
            co_return;
        }
        panel.SetLocalScale(base * multiplier);
        // At 0.01 s per frame the share is 0.2, so 1.2 becomes 1.16. The clamp keeps a frame
        // longer than 0.05 s from overshooting below 1.
        multiplier += (1 - multiplier) * Clamp01(GetWorld().time.deltaTime * kPopDecayPerSecond);
        co_await NextFrame();
    }
}

}  // namespace twinhand
