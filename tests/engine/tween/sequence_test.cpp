// Sequences: appended members one after another, joined ones together, start values captured as
// each member begins, one completion, and a silent end when a member's target dies.
#include "tween_fixture.h"

namespace twinhand {
namespace {

TEST_F(TweenTest, ScaleToZeroInNoTimeThenGrowPopsFromNothing) {
    GameObject& burst = Make("burst");  // authored at scale 1
    int completed = 0;
    TweenSequence s = tw.Sequence();
    TweenHandle vanish = tw.Scale(burst, 0, 0);
    s.Append(vanish).Append(tw.Scale(burst, 1, 0.2f)).OnComplete([&] { ++completed; });
    w.Step(0.05f);
    EXPECT_FLOAT_EQ(burst.transform.LocalScale().x, 0.4375f);  // out-quad at 1/4, grown from 0
    EXPECT_TRUE(vanish.IsActive());                            // a member lives as long as its sequence
    w.Step(0.05f, 2);
    EXPECT_EQ(completed, 0);
    w.Step(0.05f);
    EXPECT_EQ(burst.transform.LocalScale(), Vec3(1));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s.Handle().IsActive());
    EXPECT_FALSE(vanish.IsActive());
    w.Step(0.05f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, JoinedMembersStartTogether) {
    // An enemy released by a gate: vanish and regrow to 1.5, both starting at once.
    GameObject& enemy = Make("enemy");
    bool colliderOn = false;
    tw.Sequence().Append(tw.Scale(enemy, 0, 0)).Join(tw.Scale(enemy, 1.5f, 0.3f)).OnComplete([&] {
        colliderOn = true;
    });
    w.Step(0.05f, 3);
    EXPECT_FLOAT_EQ(enemy.transform.LocalScale().y, 1.5f * 0.75f);
    EXPECT_FALSE(colliderOn);
    w.Step(0.05f, 3);
    EXPECT_EQ(enemy.transform.LocalScale(), Vec3(1.5f));
    EXPECT_TRUE(colliderOn);
}

TEST_F(TweenTest, AppendWaitsForEverythingBeforeItAndCapturesItsStartWhenItBegins) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    GameObject& c = Make("c");
    int completed = 0;
    tw.Sequence()
        .Append(tw.LocalMoveX(a, 1, 1).SetEase(Ease::Linear))
        .Join(tw.LocalMoveX(b, 1, 0.5f).SetEase(Ease::Linear))
        .Append(tw.LocalMoveX(c, 1, 0.5f).SetEase(Ease::Linear))  // after the longer of the two
        .OnComplete([&] { ++completed; });
    w.Step(0.25f, 2);
    EXPECT_FLOAT_EQ(X(a), 0.5f);
    EXPECT_EQ(X(b), 1);
    EXPECT_EQ(X(c), 0);  // a member does not play on its own
    c.transform.SetLocalPosition({5, 0, 0});
    w.Step(0.25f, 3);  // 1.25 s: c is half-way from where it was when it began
    EXPECT_EQ(X(a), 1);
    EXPECT_FLOAT_EQ(X(c), 3);
    w.Step(0.25f);
    EXPECT_EQ(X(c), 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, CoinFlightEndsSilentlyWhenTheCoinIsDestroyed) {
    GameObject& kept = Make("kept");
    GameObject& lost = Make("lost");
    int arrived = 0;
    for (GameObject* coin : {&kept, &lost}) {
        tw.Sequence()
            .Append(tw.Move(*coin, {10, 5, 100}, 0.4f).SetEase(Ease::OutBack))
            .Append(tw.Move(*coin, {0, 0, 0}, 0.3f).SetEase(Ease::Linear))
            .OnComplete([&] { ++arrived; });
    }
    w.Step(0.2f);
    EXPECT_GT(kept.transform.Position().x, 10);  // out-back overshoots the burst point
    w.Step(0.2f);
    EXPECT_EQ(kept.transform.Position(), Vec3(10, 5, 100));
    w->Destroy(lost);
    w.Step(0.15f, 2);
    EXPECT_EQ(kept.transform.Position(), Vec3(0));
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(tw.ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceUpdatesEveryFrameAndDiesByIdWithItsMembers) {
    GameObject& gun = Make("gun");
    int updates = 0;
    TweenHandle member = tw.Jump(gun, {0, 0, 4}, 6, 1, 1);
    TweenSequence s = tw.Sequence().Append(member).SetId("toss");
    s.Handle().OnUpdate([&] {
        ++updates;
        tw.LocalRotate(gun, {0, 0, 0}, 0.1f);
    });
    w.Step(0.1f, 3);
    EXPECT_EQ(updates, 3);
    const Vec3 at = gun.transform.Position();
    EXPECT_EQ(tw.Kill("toss"), 1);
    EXPECT_FALSE(member.IsActive());
    w.Step(0.1f, 5);
    EXPECT_EQ(gun.transform.Position(), at);
    EXPECT_EQ(updates, 3);
}

TEST_F(TweenTest, LoopedSequenceReplaysAndYoyoRunsItsMembersBack) {
    struct Case {
        LoopType type;
        float expected[8];  // x after each 0.5 s
    };
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 1, 2, 0, 0.5f, 1, 2, 3}},  // at 2 s the second loop begins
        {LoopType::Yoyo, {0.5f, 1, 2, 3, 2, 1, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        GameObject& o = Make();
        TweenSequence s = tw.Sequence()
                              .Append(tw.LocalMoveX(o, 1, 1).SetEase(Ease::Linear))
                              .Append(tw.LocalMoveX(o, 3, 1).SetEase(Ease::Linear));
        s.Handle().SetLoops(2, c.type);
        for (int i = 0; i < 8; ++i) {
            w.Step(0.5f);
            EXPECT_NEAR(X(o), c.expected[i], 1e-5f) << "step " << i;
        }
        EXPECT_FALSE(s.Handle().IsActive());
    }
}

TEST_F(TweenTest, SequenceCannotContainItselfOrShareAMember) {
    GameObject& o = Make();
    TweenSequence outer = tw.Sequence();
    TweenSequence inner = tw.Sequence();
    TweenHandle move = tw.LocalMoveX(o, 1, 0.5f).SetEase(Ease::Linear);
    inner.Append(move);
    outer.Append(move);  // already inner's: ignored
    outer.Append(outer.Handle());
    outer.Append(inner.Handle());
    inner.Append(outer.Handle());  // would make a cycle: ignored
    w.Step(0.25f);
    EXPECT_FLOAT_EQ(X(o), 0.5f);
    w.Step(0.25f);
    EXPECT_EQ(X(o), 1);
    EXPECT_FALSE(outer.Handle().IsActive());
}

}  // namespace
}  // namespace twinhand
