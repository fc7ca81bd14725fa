#include "game/shooting/auto_firing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/audio_manager.h"
#include "game/flow/game_manager.h"
#include "game/shooting/player_bullet.h"
#include "shooting_fixture.h"

namespace twinhand {
namespace {

class AutoFiringTest : public testing::ShootingTest {
protected:
    // A running level, a gun and a pool of 64 copies of its kind of bullet.
    AutoFiring& Scene(SelectBullet kind = SelectBullet::NormalBullet) {
        RunningLevel();
        const char* tag = kind == SelectBullet::HumanBullet ? "PlayerBullet" : "Bullet";
        const char* side = kind == SelectBullet::HumanBullet ? "PlayerBulletSide" : "BulletSide";
        pooler = &Pooler({{tag, Template(Node("Shell")), 64}, {side, Template(Node("Side")), 64}});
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
        audio.AddComponent<AudioManager>().sounds.push_back(Sound{"shoot", "shoot.json", 1, 1, false, {}, true});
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
    int speedLevel;
    std::vector<int> gaps;  // frames between the first shots at 60 fps
    int bullets;            // per shot
};
class AutoFiringUpgradeTest : public AutoFiringTest, public ::testing::WithParamInterface<UpgradeCase> {};

// Each speed level fires at least its rate, reachable at 60 fps (a rate above 15 lifts the cap to
// it), then more bullets a shot; levels past the table keep its last entry; a faster authored gun
// keeps its rate; a damaged store's negative level counts as none.
TEST_P(AutoFiringUpgradeTest, TheBoughtSpeedLevelSetsTheRateAndTheBulletsOfAShot) {
    const UpgradeCase c = GetParam();
    w.settings->SetInt("SpeedLevel", c.speedLevel);
    AutoFiring& gun = Scene();
    gun.spawnRate = c.rate;
    gun.speedLevelRates = {12, 15, 20, 20};
    gun.speedLevelBullets = {1, 1, 1, 2};
    std::vector<int> shots = ShotFrames(1.0f / 60, 40);
    std::vector<int> gaps;
    for (size_t i = 1; i < shots.size() && gaps.size() < c.gaps.size(); ++i) gaps.push_back(shots[i] - shots[i - 1]);
    EXPECT_EQ(gaps, c.gaps) << "speed level " << c.speedLevel;
    EXPECT_EQ(gun.BulletsPerShot(), c.bullets);
    EXPECT_EQ(ActiveCopies(*pooler), static_cast<int>(shots.size()) * c.bullets) << "every bullet of a shot is out";
}
INSTANTIATE_TEST_SUITE_P(Levels, AutoFiringUpgradeTest,
                         ::testing::Values(UpgradeCase{10, 0, {6, 6, 6}, 1}, UpgradeCase{10, 1, {5, 5, 5}, 1},
                                           UpgradeCase{10, 2, {4, 4, 4}, 1}, UpgradeCase{10, 3, {3, 3, 3}, 1},
                                           UpgradeCase{10, 4, {3, 3, 3}, 2}, UpgradeCase{10, 9, {3, 3, 3}, 2},
                                           UpgradeCase{30, 1, {2, 2, 2}, 1}, UpgradeCase{10, -3, {6, 6, 6}, 1}));

TEST_F(AutoFiringTest, TheBulletsOfOneShotFlySideBySideAcrossTheGun) {
    w.settings->SetInt("SpeedLevel", 1);
    AutoFiring& gun = Scene();
    gun.speedLevelBullets = {3};
    w.Step(1.0f / 60);
    ASSERT_EQ(ActiveCopies(*pooler), 3);
    const Vec3 across = rotation->transform.Rotation() * Vec3(1, 0, 0);
    // The middle one from the main pool, the two beside it from the side pool (its copies follow).
    const float offsets[] = {0, 0.3f, -0.3f};
    const int copies[] = {0, 64, 65};
    for (int i = 0; i < 3; ++i) {
        const GameObject& bullet = pooler->GetTransform().Child(copies[i]).Object();
        EXPECT_TRUE(bullet.ActiveSelf()) << i;
        EXPECT_NEAR(glm::distance(bullet.transform.Position(), across * offsets[i]), 0, 1e-5f) << i;
        EXPECT_EQ(bullet.transform.Rotation(), rotation->transform.Rotation());
    }
}

struct ReachCase {
    float rate, fps, real;
    bool warned;
};
class AutoFiringReachTest : public AutoFiringTest, public ::testing::WithParamInterface<ReachCase> {};

// A rate the one-shot-a-frame rule cannot keep is a warning that names the level (the gun's root
// object) and the rate it really fires at.
TEST_P(AutoFiringReachTest, AnUnreachableRateIsWarnedOfWithTheRateItReallyFiresAt) {
    const ReachCase c = GetParam();
    EXPECT_NEAR(AutoFiring::RealRate(c.rate, 1.0 / c.fps), c.real, 1e-6);
    AutoFiring& gun = Scene();
    GameObject& level = w->CreateObject("Level 9: Test Track");
    gun.GetTransform().SetParent(&level.transform, true);
    gun.spawnRate = c.rate;
    w.Step(1.0f / c.fps);
    char real[64];
    std::snprintf(real, sizeof real, "really fires at %g at %g frames", static_cast<double>(c.real),
                  static_cast<double>(c.fps));
    int warnings = 0, named = 0;
    for (const LogLine& line : w.capture.lines) {
        if (line.level != LogLevel::Warning) continue;
        ++warnings;
        named += line.text.rfind("Level 9: Test Track: AutoFiring.spawnRate", 0) == 0 &&
                 line.text.find(real) != std::string::npos;
    }
    EXPECT_EQ(warnings, c.warned ? 1 : 0) << c.rate << " at " << c.fps;
    EXPECT_EQ(named, c.warned ? 1 : 0) << c.rate << " at " << c.fps;
}
INSTANTIATE_TEST_SUITE_P(Rates, AutoFiringReachTest,
                         ::testing::Values(ReachCase{10, 60, 10, false}, ReachCase{12, 60, 12, false},
                                           ReachCase{11, 60, 10, true}, ReachCase{13, 60, 12, true},
                                           ReachCase{14, 60, 12, true}, ReachCase{20, 60, 20, false},
                                           ReachCase{10, 45, 9, true}, ReachCase{17, 60, 15, false}));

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

// A pooled player bullet that bounced in its last life leaves the gun like a fresh shot: along
// defaultRot's forward at moveSpeed, not with the mirrored velocity it was switched off with.
TEST_F(AutoFiringTest, ABouncedPlayerBulletsNextShotLeavesTheGunForwards) {
    RunningLevel();
    BlueprintNode shell = Node("PlayerBullet", {{"Rigidbody"}, {"PlayerBullet", {{"moveSpeed", 24}}}});
    pooler = &Pooler({{"PlayerBullet", Template(std::move(shell)), 1}});
    AutoFiring& gun = Gun(SelectBullet::HumanBullet);
    gun.spawnRate = 2;
    w.Step(0.02f);  // the shot; the bullet's Start sets its velocity next frame
    w.Step(0.02f);
    w.Step(0.02f);  // a physics step records the velocity the bounce mirrors
    GameObject& bullet = pooler->GetTransform().Child(0).Object();
    Rigidbody& body = *bullet.GetComponent<Rigidbody>();
    const Vec3 forward = rotation->transform.Forward() * 24.0f;
    ASSERT_NEAR(glm::distance(body.velocity, forward), 0, 1e-4f);

    GameObject& wall = w->CreateObject("Wall");
    wall.tag = "BounceWall";
    Collision contact;
    contact.gameObject = &wall;
    contact.contacts[0].normal = -Normalized(forward);
    contact.contactCount = 1;
    bullet.GetComponent<PlayerBullet>()->Collision_Fake(contact);
    ASSERT_NEAR(glm::distance(body.velocity, -forward), 0, 1e-4f) << "bounced straight back";

    rotation->transform.SetEulerAngles({0, -30, 0});  // the gun has turned since
    w.Run(0.5f, 0.02f);                               // the same copy is shot again
    ASSERT_TRUE(bullet.ActiveSelf());
    const Vec3 fresh = rotation->transform.Forward() * 24.0f;
    EXPECT_NEAR(glm::distance(body.velocity, fresh), 0, 1e-4f);
    EXPECT_GT(glm::dot(body.velocity, rotation->transform.Forward()), 0) << "it flies away from the gun";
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
