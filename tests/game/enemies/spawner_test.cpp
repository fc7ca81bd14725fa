/*
 * Runs a spawner frame by frame and checks when copies appear, where they land and what stops
 * them. MakeSpawner builds the spawner and points crowdParent at a fresh parent, and Made counts
 * the children that arrive there. Crowd mode draws on a pool named SpawnEnemy, set up with Pools,
 * while the other mode copies from the prefab list. Countdown and delay are set before the first
 * frame, so the spawn times can be worked out in advance.
 */
#include "game/enemies/spawner.h"

#include <gtest/gtest.h>

#include "enemies_fixture.h"

namespace twinhand::testing {
namespace {

constexpr float kDt = 0.05f;

class SpawnerTest : public EnemiesTest {
protected:
    // A spawner with a 6 x 1 x 4 area at (0, 0, 20) and a parent for what it makes.
    Spawner& MakeSpawner(int wantToSpawn, bool crowd = true) {
        crowdParent = &w->CreateObject("Crowd");
        GameObject& o = w->CreateObject("Spawner");
        o.transform.SetPosition({0, 0, 20});
        BoxCollider& box = o.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {6, 1, 4};
        Spawner& s = o.AddComponent<Spawner>();
        s.wantToSpawn = wantToSpawn;
        s.SpawnedParent = crowdParent;
        s.crowdRunner = crowd;
        return s;
    }
    // A second MakeSpawner call repoints crowdParent, so this counts only what the latest spawner
    // made.
    [[nodiscard]] int Made() const { return crowdParent->transform.ChildCount(); }
    GameObject* crowdParent = nullptr;
};

TEST_F(SpawnerTest, FirstSpawnAfterTheStartingCountdownThenRandomDelaysUntilTheCount) {
    Pools({"SpawnEnemy"}, 10);
    Spawner& s = MakeSpawner(3);
    std::vector<double> spawnTimes;
    // The longest possible run is about 5 + 5.05 + 5.05 = 15.1 s, so the rest of the 30 s would
    // expose a fourth spawn.
    while (w->time.time < 30) {
        w.Step(kDt);
        if (Made() > static_cast<int>(spawnTimes.size())) spawnTimes.push_back(w->time.time);
    }
    ASSERT_EQ(spawnTimes.size(), 3u);
    EXPECT_EQ(s.spawnCount, 3);
    EXPECT_NEAR(spawnTimes[0], 5.0, kDt + 1e-4) << "the first frame at or after 5 s";
    for (size_t i = 1; i < spawnTimes.size(); ++i) {
        const double gap = spawnTimes[i] - spawnTimes[i - 1];
        // Delays are drawn from 1 to 5 s, but a spawn waits for the next frame, so a gap may
        // exceed its draw by up to one kDt.
        EXPECT_GE(gap, 1.0 - 1e-4);
        EXPECT_LE(gap, 5.0 + kDt + 1e-4);
    }
}

TEST_F(SpawnerTest, CrowdMembersSpreadAcrossTheAreaAlongXOrAlongZWhenRotated) {
    ObjectPooling& pools = Pools({"SpawnEnemy"}, 10);
    Spawner& s = MakeSpawner(8);
    s.GetTransform().SetEulerAngles({0, -90, 0});
    s.startingCountDown = 0.1f;
    // A delay of 1 leaves the draw between 1 and delayinSpawn no width, so the gaps are fixed and
    // the count at a given time is known.
    s.delayinSpawn = 1;
    w.Run(3.5f, kDt);  // spawns at 0.1, 1.1, 2.1 and 3.1 s
    ASSERT_EQ(Made(), 4);
    for (Transform* t : crowdParent->transform.Children()) {
        const Vec3 p = t->Position();
        // The 6 x 4 area around (0, 0, 20) spans x from -3 to 3 and z from 18 to 22. Turning the
        // spawner by -90 degrees does not swap the axes; setting isRotated does.
        EXPECT_GE(p.x, -3);
        EXPECT_LE(p.x, 3);
        EXPECT_FLOAT_EQ(p.z, 20);
        EXPECT_NEAR(t->EulerAngles().y, 270, 1e-3f) << "turned like the spawner";
    }
    s.isRotated = true;
    w.Run(4, kDt);
    ASSERT_EQ(Made(), 8);
    for (int i = 4; i < 8; ++i) {
        const Vec3 p = crowdParent->transform.Child(i).Position();
        EXPECT_FLOAT_EQ(p.x, 0);
        EXPECT_GE(p.z, 18);
        EXPECT_LE(p.z, 22);
    }
    EXPECT_EQ(pools.GetTransform().ChildCount(), 2) << "the pool's copies now live under the parent";
}

TEST_F(SpawnerTest, WithoutCrowdCopiesRandomPrefabsOnTheSpawnersLine) {
    Spawner& s = MakeSpawner(6, false);
    s.prefab = {Template("Runner", "Enemy", {}), Template("Jogger", "Enemy", {})};
    s.isRotated = true;  // not consulted in this mode
    s.startingCountDown = 0.1f;
    s.delayinSpawn = 1;
    w.Run(6.5f, kDt);
    ASSERT_EQ(Made(), 6);
    for (Transform* t : crowdParent->transform.Children()) {
        EXPECT_TRUE(t->Object().name == "Runner" || t->Object().name == "Jogger");
        EXPECT_GE(t->Position().x, -3);
        EXPECT_LE(t->Position().x, 3);
        EXPECT_FLOAT_EQ(t->Position().z, 20);
    }
}

TEST_F(SpawnerTest, EmptyPrefabListSpawnsNothingAndWarnsOnce) {
    Spawner& s = MakeSpawner(3, false);
    s.startingCountDown = 0.1f;
    w.Run(2, kDt);
    EXPECT_EQ(Made(), 0);
    EXPECT_EQ(s.spawnCount, 0);
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(SpawnerTest, CountdownIsFrozenWhileTheLevelIsNotRunningOrTheSpawnerIsStopped) {
    Pools({"SpawnEnemy"}, 5);
    Spawner& s = MakeSpawner(3);
    level->levelStarted = false;
    w.Run(1, kDt);
    EXPECT_FLOAT_EQ(s.startingCountDown, 5);
    level->levelStarted = true;
    w.Run(1, kDt);
    const float left = s.startingCountDown;
    EXPECT_NEAR(left, 4, kDt + 1e-4f);
    s.stopSpawner = true;
    w.Run(1, kDt);
    EXPECT_FLOAT_EQ(s.startingCountDown, left);
}

TEST_F(SpawnerTest, StopIsAnEqualityTest) {
    Pools({"SpawnEnemy"}, 10);
    // Zero equals the starting spawnCount, so the stop condition already holds before the first
    // spawn.
    Spawner& never = MakeSpawner(0);
    never.startingCountDown = 0.1f;
    w.Run(2, kDt);
    EXPECT_EQ(never.spawnCount, 0);

    Spawner& past = MakeSpawner(1);
    // Starting at 2 with a target of 1, each spawn moves the count further from equality. Spawns
    // near 0.1, 1.1, 2.1 and 3.1 s take it to about 6.
    past.spawnCount = 2;
    past.startingCountDown = 0.1f;
    past.delayinSpawn = 1;
    w.Run(3.5f, kDt);
    EXPECT_GE(past.spawnCount, 4) << "a wantToSpawn below spawnCount never stops it";
}

TEST_F(SpawnerTest, DelayBelowOneIsDrawnBetweenItAndOne) {
    Pools({"SpawnEnemy"}, 5);
    Spawner& s = MakeSpawner(3);
    s.startingCountDown = 0.01f;
    s.delayinSpawn = 0.5f;
    w.Step(kDt);
    ASSERT_EQ(s.spawnCount, 1);
    // Below 1 the setting becomes the lower bound and 1 the upper. One 0.05 s frame outlasts the
    // 0.01 s countdown, so the value read here is the fresh draw.
    EXPECT_GE(s.startingCountDown, 0.5f);
    EXPECT_LE(s.startingCountDown, 1.0f);
}

TEST_F(SpawnerTest, AMissingPoolLeavesTheSpawnDueForTheNextFrame) {
    Pools({"Other"}, 1);
    Spawner& s = MakeSpawner(3);
    s.startingCountDown = 0.01f;
    w.Step(kDt, 3);
    // A failed try neither counts nor draws a new delay, so the countdown stays at or below zero
    // and three frames make three tries.
    EXPECT_EQ(s.spawnCount, 0);
    EXPECT_LE(s.startingCountDown, 0);
    EXPECT_EQ(Warnings(), 3) << "the pool reports each try";
}

TEST_F(SpawnerTest, TheFirstSpawnerIsTheInstance) {
    Spawner& first = MakeSpawner(1);
    MakeSpawner(1);
    EXPECT_EQ(Spawner::Insatance.Get(), &first);
}

}  // namespace
}  // namespace twinhand::testing
