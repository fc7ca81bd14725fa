#include "shooting/auto_firing.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio/audio_manager.h"
#include "flow/game_manager.h"
#include "platform/animation/animator.h"
#include "shooting_fixture.h"

namespace twinhand {
namespace {

class AutoFiringTest : public testing::ShootingTest {
protected:
    // A running level, a gun and a pool of 64 copies of its kind of bullet.
    AutoFiring& Scene(SelectBullet kind = SelectBullet::NormalBullet) {
        RunningLevel();
        const char* tag = kind == SelectBullet::HumanBullet ? "PlayerBullet" : "Bullet";
        pooler = &Pooler({{tag, Template(Node("Shell")), 64}});
        return Gun(kind);
    }
    // The frames (1-based) in which a shot was fired, over frames frames of dt.
    std::vector<int> ShotFrames(float dt, int frames) {
        std::vector<int> shots;
        int before = ActiveCopies(*pooler);
        for (int f = 1; f <= frames; ++f) {
            w.Step(dt);
            const int now = ActiveCopies(*pooler);
            if (now != before) shots.push_back(f);
            before = now;
        }
        return shots;
    }
    // A sound registry with "shoot", and the game manager that gates it.
    void SoundRegistry() {
        w.Spawn<GameManager>("GameManager");
        GameObject& audio = w->CreateObject("Audio");
        audio.SetActive(false);
        audio.AddComponent<AudioManager>().sounds.push_back(Sound{"shoot", "shoot.wav", 1, 1, false, {}, true});
        audio.SetActive(true);
    }

    ObjectPooling* pooler = nullptr;
};

TEST_F(AutoFiringTest, RateTenAtFortyFiveFramesPerSecondFiresEveryFifthFrame) {
    Scene();
    EXPECT_EQ(ShotFrames(1.0f / 45, 45), (std::vector<int>{1, 6, 11, 16, 21, 26, 31, 36, 41}));
}

TEST_F(AutoFiringTest, RateFifteenAtFiftyFramesPerSecondFiresEveryFourthFrame) {
    AutoFiring& gun = Scene();
    gun.spawnRate = 15;
    EXPECT_EQ(ShotFrames(0.02f, 13), (std::vector<int>{1, 5, 9, 13}));
}

// A rate that divides the frame rate fires exactly on its frames, however late in the game.
TEST_F(AutoFiringTest, ARateDividingTheFrameRateFiresOnExactlyEveryNthFrameAtAnyTime) {
    struct Case {
        float fps, rate;
        double startTime;
        int gap;
    };
    const Case cases[] = {
        {60, 10, 0, 6}, {60, 10, 3600, 6}, {60, 12, 600, 5}, {60, 15, 7200, 4}, {30, 10, 900, 3}, {50, 10, 250, 5},
    };
    for (const Case& c : cases) {
        AutoFiring& gun = Scene();
        gun.spawnRate = c.rate;
        w->time.time = c.startTime;
        // Two seconds: the bullets of the first shots are still on (they go off after 3 s).
        const std::vector<int> shots = ShotFrames(1.0f / c.fps, 2 * static_cast<int>(c.fps));
        ASSERT_EQ(shots.size(), static_cast<size_t>(2 * c.rate))
            << c.fps << " fps, rate " << c.rate << " from " << c.startTime;
        for (size_t i = 1; i < shots.size(); ++i)
            ASSERT_EQ(shots[i] - shots[i - 1], c.gap)
                << c.fps << " fps, rate " << c.rate << " from " << c.startTime << ": shot " << i;
        w->Destroy(gun.Object());
        w->Destroy(pooler->Object());
        w.Step(0.02f);
    }
}

TEST_F(AutoFiringTest, AnIncreaseAboveTheCapTimesOneShotAtTheNewRateThenCaps) {
    AutoFiring& gun = Scene();
    gun.IncreaseShootingSpeed(7);
    EXPECT_EQ(gun.spawnRate, 17);
    const float dt = 0.001f;
    const std::vector<int> shots = ShotFrames(dt, 200);
    ASSERT_GE(shots.size(), 3u);
    EXPECT_NEAR(static_cast<float>(shots[1] - shots[0]) * dt, 1.0f / 17, dt);
    EXPECT_NEAR(static_cast<float>(shots[2] - shots[1]) * dt, 1.0f / 15, dt);
    EXPECT_EQ(gun.spawnRate, 15);
}

struct CapCase {
    float rate, maxRate, after;
};
class AutoFiringCapTest : public AutoFiringTest, public ::testing::WithParamInterface<CapCase> {};

// The threshold is the fixed 15, whatever maxSpawnRate says.
TEST_P(AutoFiringCapTest, AShotReplacesARateOfFifteenOrMoreByTheCap) {
    AutoFiring& gun = Scene();
    gun.spawnRate = GetParam().rate;
    gun.maxSpawnRate = GetParam().maxRate;
    w.Step(0.02f);
    EXPECT_EQ(gun.spawnRate, GetParam().after);
}
INSTANTIATE_TEST_SUITE_P(Rates, AutoFiringCapTest,
                         ::testing::Values(CapCase{10, 15, 10}, CapCase{17, 15, 15}, CapCase{15, 20, 20},
                                           CapCase{16, 12, 12}, CapCase{14.9f, 12, 14.9f}));

struct UpgradeCase {
    float rate;
    int speedLevel, scoreLevel;
    float rateAfter, damageFactor;
};
class AutoFiringUpgradeTest : public AutoFiringTest, public ::testing::WithParamInterface<UpgradeCase> {};

// Speed adds 0.5 shots per second a level, never past 15 by itself; score adds a tenth of the
// damage a level; a damaged store's negative levels count as none.
TEST_P(AutoFiringUpgradeTest, TheBoughtLevelsAreReadWhenTheGunStarts) {
    const UpgradeCase c = GetParam();
    w.settings->SetInt("SpeedLevel", c.speedLevel);
    w.settings->SetInt("ScoreLevel", c.scoreLevel);
    AutoFiring& gun = Scene();
    gun.spawnRate = c.rate;
    gun.spawnRatePerSpeedLevel = 0.5f;
    gun.damagePerScoreLevel = 0.1f;
    EXPECT_EQ(AutoFiring::CurrentDamageFactor(), 1) << "read at Start";
    w.Step(0.001f);
    EXPECT_FLOAT_EQ(gun.spawnRate, c.rateAfter);
    EXPECT_FLOAT_EQ(gun.DamageFactor(), c.damageFactor);
    EXPECT_FLOAT_EQ(AutoFiring::CurrentDamageFactor(), c.damageFactor);
}
INSTANTIATE_TEST_SUITE_P(Levels, AutoFiringUpgradeTest,
                         ::testing::Values(UpgradeCase{10, 0, 0, 10, 1}, UpgradeCase{10, 4, 2, 12, 1.2f},
                                           UpgradeCase{12, 10, 6, 15, 1.6f}, UpgradeCase{11, 1, 1, 11.5f, 1.1f},
                                           UpgradeCase{10, -3, -2, 10, 1}));

TEST_F(AutoFiringTest, ADecreaseNeverGoesBelowOneShotPerSecond) {
    AutoFiring& gun = Scene();
    gun.DecreaseShootingSpeed(3);
    EXPECT_EQ(gun.spawnRate, 7);
    gun.DecreaseShootingSpeed(20);
    EXPECT_EQ(gun.spawnRate, 1);
}

TEST_F(AutoFiringTest, FiresOnlyWhileTheLevelRunsAndAtOnceWhenItStarts) {
    Scene();
    LevelManager::Instance->levelStarted = false;
    EXPECT_TRUE(ShotFrames(1.0f / 45, 10).empty());
    LevelManager::Instance->levelStarted = true;
    EXPECT_EQ(ShotFrames(1.0f / 45, 6), (std::vector<int>{1, 6}));
}

TEST_F(AutoFiringTest, WithoutASpawnPointTheClockStillAdvances) {
    AutoFiring& gun = Scene();
    gun.bulletSpawnPoint = nullptr;
    w.Step(1.0f / 45);
    EXPECT_EQ(ActiveCopies(*pooler), 0);
    gun.bulletSpawnPoint = spawnPoint;
    EXPECT_EQ(ShotFrames(1.0f / 45, 5), (std::vector<int>{5}));  // due 0.1 s after the silent frame
}

TEST_F(AutoFiringTest, APlainShotFacesDefaultRotAndLeavesTheSpawnPointAlone) {
    AutoFiring& gun = Scene();
    gun.spawnPointPosRight = {3, 3, 3};
    spawnPoint->transform.SetLocalPosition({0, 1, 2});
    w.Step(0.02f);
    GameObject& bullet = pooler->GetTransform().Child(0).Object();
    EXPECT_TRUE(bullet.ActiveSelf());
    EXPECT_EQ(bullet.transform.Position(), Vec3(0, 1, 2));
    EXPECT_EQ(bullet.transform.Rotation(), rotation->transform.Rotation());
    EXPECT_EQ(spawnPoint->transform.LocalPosition(), Vec3(0, 1, 2));
}

TEST_F(AutoFiringTest, APlayerShotMovesTheSpawnPointToTheHandAndAddsTheRandomOffset) {
    AutoFiring& gun = Scene(SelectBullet::HumanBullet);
    gun.spawnPointPosLeft = {-1, 0, 0};
    gun.spawnPointPosRight = {1, 0, 0};
    gun.isLeft = true;
    gun.WantRandomPos = true;
    Random expected(1);  // the world's stream, as no one else draws from it here
    w.Step(0.02f);
    EXPECT_EQ(spawnPoint->transform.LocalPosition(), Vec3(-1, 0, 0));
    GameObject& bullet = pooler->GetTransform().Child(0).Object();
    EXPECT_EQ(bullet.transform.Position(), Vec3(-1 + expected.Range(-2.0f, 2.0f), 0.73f, 0));
    EXPECT_EQ(bullet.transform.Rotation(), rotation->transform.Rotation());

    gun.isLeft = false;
    gun.WantRandomPos = false;
    w.Run(0.1f, 0.02f);
    GameObject& next = pooler->GetTransform().Child(1).Object();
    EXPECT_EQ(next.transform.Position(), Vec3(1, 0, 0));
    (void)expected.Range(-2.0f, 2.0f);  // drawn for the second shot too, though unused
    EXPECT_EQ(w->random.Range(-2.0f, 2.0f), expected.Range(-2.0f, 2.0f));
}

TEST_F(AutoFiringTest, OnlyPlayerShotsRaiseTheGunsFireParameter) {
    AutoFiring& gun = Scene();
    Animator& anim = gun.Object().AddComponent<Animator>();
    anim.controller = "gun";
    gun.gunAnim = &anim;
    w.Step(0.02f);
    EXPECT_FALSE(anim.GetBool("Fire"));
    gun.selectBulletType = SelectBullet::HumanBullet;
    w.Run(0.1f, 0.02f);
    EXPECT_EQ(w.capture.Count("Pool with tagPlayerBulletDoes't excist."), 1);  // raised before the hand-out
    EXPECT_TRUE(anim.GetBool("Fire"));
}

TEST_F(AutoFiringTest, EachBulletIsSwitchedOffThreeSecondsAfterItsShot) {
    Scene();
    w.Step(0.02f);
    GameObject& bullet = pooler->GetTransform().Child(0).Object();
    w.Run(2.9f, 0.02f);
    EXPECT_TRUE(bullet.ActiveSelf());
    w.Run(0.12f, 0.02f);
    EXPECT_FALSE(bullet.ActiveSelf());
}

TEST_F(AutoFiringTest, AReusedBulletIsSwitchedOffByTheTimerOfItsEarlierShot) {
    RunningLevel();
    pooler = &Pooler({{"Bullet", Template(Node("Shell")), 2}});
    AutoFiring& gun = Gun();
    gun.spawnRate = 1;
    w.Step(0.02f);  // t = 0.02: copy A
    GameObject& a = pooler->GetTransform().Child(0).Object();
    w.Run(2.01f, 0.02f);  // shots at 1.02 (copy B) and 2.02 (copy A again)
    ASSERT_TRUE(a.ActiveSelf());
    w.Run(1.0f, 0.02f);  // t = 3.03: the first shot's timer has run out, 1 s after the reuse
    EXPECT_FALSE(a.ActiveSelf());
}

TEST_F(AutoFiringTest, ShotsPlayShootOnlyWhileASoundRegistryExists) {
    Scene();
    w.Step(0.02f);
    EXPECT_EQ(w.audio->playCount, 0u);
    SoundRegistry();
    w.Run(0.1f, 0.02f);
    EXPECT_EQ(w.audio->playCount, 1u);
}

// A shot whose pool is missing ends there: the player shot has played its sound, the plain shot
// plays it last and so not at all.
TEST_F(AutoFiringTest, AMissingPoolEndsTheShotAfterTheStepsBeforeIt) {
    RunningLevel();
    Pooler({});
    SoundRegistry();
    AutoFiring& gun = Gun(SelectBullet::HumanBullet);
    gun.spawnPointPosRight = {0, 0, 7};
    w.Step(0.02f);
    EXPECT_EQ(w.capture.Count("Pool with tagPlayerBulletDoes't excist."), 1);
    EXPECT_EQ(w.audio->playCount, 1u);
    EXPECT_EQ(spawnPoint->transform.LocalPosition(), Vec3(0, 0, 7));

    gun.selectBulletType = SelectBullet::NormalBullet;
    w.Run(0.1f, 0.02f);
    EXPECT_EQ(w.capture.Count("Pool with tagBulletDoes't excist."), 1);
    EXPECT_EQ(w.audio->playCount, 1u);
}

}  // namespace
}  // namespace twinhand
