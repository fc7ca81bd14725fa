/*
 * Plays particle bursts in a test world and reads the live particles back after a known stretch of
 * simulated time. Tests set an effect's fields before Play, then advance the world in small
 * frames, mostly 0.02 s. The world's Particles service counts the effects still playing, so tests
 * can check that finished or destroyed effects drop out.
 */
#include "engine/effects/particle_effect.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/effects/effects_types.h"
#include "engine/effects/particles.h"
#include "support/module_test.h"

namespace twinhand {
namespace {

class ParticleEffectTest : public testing::ModuleTest<RegisterEffectsTypes> {
protected:
    // Tests count on these numbers: ten particles leave (1, 2, 3) at speed 2 and live 0.5 s,
    // unless a test changes a field before Play.
    ParticleEffect& MakeEffect() {
        GameObject& o = w->CreateObject("Burst");
        o.transform.SetPosition({1, 2, 3});
        ParticleEffect& p = o.AddComponent<ParticleEffect>();
        p.count = 10;
        p.lifetime = 0.5f;
        p.speed = 2;
        return p;
    }
};

TEST_F(ParticleEffectTest, BurstFliesAndEndsAfterItsLifetime) {
    ParticleEffect& p = MakeEffect();
    p.Play();
    ASSERT_EQ(p.Live().size(), 10u);
    EXPECT_EQ(p.Live()[0].position, Vec3(1, 2, 3));
    // At speed 2 for 0.4 s each particle is 0.8 from the start; the 0.05 tolerance covers one
    // frame's travel of 0.04.
    w.Run(0.4f, 0.02f);
    ASSERT_EQ(p.Live().size(), 10u);
    for (const Particle& q : p.Live()) EXPECT_NEAR(glm::length(q.position - Vec3(1, 2, 3)), 0.8f, 0.05f);
    // Brings the total to 0.52 s, just past the 0.5 s lifetime.
    w.Run(0.12f, 0.02f);
    EXPECT_TRUE(p.Live().empty());
    EXPECT_FALSE(p.IsAlive());
}

TEST_F(ParticleEffectTest, GravityPullsDown) {
    ParticleEffect& p = MakeEffect();
    p.speed = 0;
    p.gravity = 10;
    p.Play();
    w.Run(0.2f, 0.02f);
    // Free fall from y = 2 drops 0.5 * 10 * 0.2² = 0.2; asking for only 0.15 leaves room for the
    // integration method.
    EXPECT_LT(p.Live()[0].position.y, 2 - 0.15f);
}

TEST_F(ParticleEffectTest, PlayingIntoFullStorageReplacesTheOldestWithoutGrowing) {
    ParticleEffect& p = MakeEffect();  // room for three bursts
    p.Play();
    const Particle* storage = p.Live().data();
    // Ages the first burst, so that its particles differ from the new ones, whose age is 0.
    w.Step(0.1f);
    // With the first burst this asks for 40 particles where 30 fit.
    for (int i = 0; i < 3; ++i) p.Play();
    EXPECT_EQ(p.Live().size(), 30u);
    EXPECT_EQ(p.Live().data(), storage) << "no reallocation";
    EXPECT_FLOAT_EQ(p.Live()[0].age, 0.0f) << "the aged first burst was replaced";
}

TEST_F(ParticleEffectTest, ParticlesOfAnEffectThatIsOffStandStillAndFlyOnWhenItIsBack) {
    ParticleEffect& p = MakeEffect();
    p.Play();
    w.Run(0.1f, 0.02f);
    const Vec3 before = p.Live()[0].position;
    p.Object().SetActive(false);
    w.Run(0.2f, 0.02f);
    EXPECT_EQ(p.Live()[0].position, before);
    p.Object().SetActive(true);
    w.Run(0.1f, 0.02f);
    EXPECT_NE(p.Live()[0].position, before);
    // Only time switched on counts: 0.1 + 0.1 + 0.32 = 0.52 s, past the lifetime.
    w.Run(0.32f, 0.02f);
    EXPECT_FALSE(p.IsAlive());
}

TEST_F(ParticleEffectTest, EffectsLeaveTheSimulationWhenTheirBurstEndsOrTheyAreDestroyed) {
    ParticleEffect& shortBurst = MakeEffect();
    ParticleEffect& longBurst = MakeEffect();
    ParticleEffect& doomed = MakeEffect();
    shortBurst.lifetime = 0.1f;
    longBurst.lifetime = 1;
    doomed.lifetime = 1;
    for (ParticleEffect* p : {&shortBurst, &longBurst, &doomed}) p->Play();
    const Particles& simulation = *w->Find<Particles>();
    EXPECT_EQ(simulation.Playing(), 3u);
    // The survivor was played between the two that leave, so removing its neighbours must not lose
    // it.
    w->Destroy(doomed.Object());
    w.Run(0.2f, 0.02f);
    EXPECT_EQ(simulation.Playing(), 1u);
    EXPECT_FALSE(shortBurst.IsAlive());
    ASSERT_TRUE(longBurst.IsAlive());
    const Vec3 before = longBurst.Live()[0].position;
    w.Step(0.02f);
    EXPECT_NE(longBurst.Live()[0].position, before) << "the effect left standing is still stepped";
}

TEST_F(ParticleEffectTest, PlayIsBindableByName) {
    ParticleEffect& p = MakeEffect();
    ASSERT_TRUE(w->Invoke(p, "Play"));
    EXPECT_EQ(p.Live().size(), 10u);
}

}  // namespace
}  // namespace twinhand
