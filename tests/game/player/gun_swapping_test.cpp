// The gun's toss between the two holders: sound, arc, re-parenting and settling.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "game/audio/audio_manager.h"
#include "game/flow/game_manager.h"
#include "game/player/gun_swapping.h"
#include "support/game_world.h"

namespace twinhand {
namespace {

using testing::GameWorld;

constexpr float kEps = 1e-3f;
// The sound registry below has no sounds, so each request reaching it leaves this line.
constexpr const char* kTossRequested = "Sound: toss not found!";

// Ranges from 0 to 180 degrees and ignores the sign of the quaternions, which stand for the same
// rotation either way.
float AngleBetween(const Quat& a, const Quat& b) {
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// Two holders turned in opposite directions and a gun lying rolled between them without a parent,
// so that settling has to correct both place and rotation.
class GunSwappingTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.Spawn<GameManager>("Game");
        leftHolder = &w->CreateObject("LeftHolder");
        leftHolder->transform.SetPosition({-3, 1, 2});
        leftHolder->transform.SetRotation(QuatFromEuler({0, 30, 0}));
        rightHolder = &w->CreateObject("RightHolder");
        rightHolder->transform.SetPosition({3, 1, 2});
        rightHolder->transform.SetRotation(QuatFromEuler({0, -30, 0}));
        gun = &w->CreateObject("Gun");
        gun->transform.SetPosition({0, 1, 0});
        gun->transform.SetRotation(QuatFromEuler({0, 0, 90}));

        swap = &w.Spawn<GunSwapping>("Swapper");
        swap->leftHandPos = leftHolder;
        swap->rightHandPos = rightHolder;
        swap->gun = gun;
    }

    // Left out of SetUp because one test needs a world without the registry.
    void AddSoundRegistry() { w.Spawn<AudioManager>("Sounds"); }

    [[nodiscard]] Transform* GunParent() const { return gun->transform.Parent(); }

    GameWorld w;
    GunSwapping* swap = nullptr;
    GameObject *leftHolder = nullptr, *rightHolder = nullptr, *gun = nullptr;
};

TEST_F(GunSwappingTest, AwakeRegistersTheInstance) { EXPECT_EQ(GunSwapping::Instance.Get(), swap); }

// One toss: the receiving side, and whether the toss flag picks the quick or the slow kind.
struct TossCase {
    const char* name;
    bool toLeft;
    bool quick;
};

class GunSwappingTossTest : public GunSwappingTest, public ::testing::WithParamInterface<TossCase> {};

// Whatever the side and kind, the gun must end as a child of the receiving holder with no offset
// or turn of its own.
TEST_P(GunSwappingTossTest, GunEndsSettledInTheReceivingHolder) {
    const TossCase c = GetParam();
    AddSoundRegistry();
    swap->toss = c.quick;
    GameObject& holder = c.toLeft ? *leftHolder : *rightHolder;
    if (c.toLeft)
        swap->AnimateLeftGun();
    else
        swap->AnimateRightGun();
    // Checked before any frame runs: the sound is requested in the call, not when the gun lands.
    EXPECT_EQ(w.capture.Count(kTossRequested), 1);

    w.Run(1.3f);
    EXPECT_EQ(GunParent(), &holder.transform);
    // Local values, so one check serves both holders wherever they stand.
    const Vec3 local = gun->transform.LocalPosition();
    EXPECT_NEAR(glm::length(local), 0, kEps);
    EXPECT_LT(AngleBetween(gun->transform.LocalRotation(), Quat(1, 0, 0, 0)), 0.1f);
    EXPECT_EQ(w.tweens->ActiveCount(), 0) << "nothing keeps running after the toss";
}

INSTANTIATE_TEST_SUITE_P(Toss, GunSwappingTossTest,
                         ::testing::Values(TossCase{"QuickToLeft", true, true}, TossCase{"QuickToRight", false, true},
                                           TossCase{"SlowToLeft", true, false}, TossCase{"SlowToRight", false, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(GunSwappingTest, QuickTossArcsFreeAndIsReparentedWhenItLands) {
    swap->toss = true;
    swap->AnimateLeftGun();
    // Starts from the height at the toss and takes the highest of the five frames, so the test
    // need not know when the peak comes.
    float highest = gun->transform.Position().y;
    // The quick arc lasts 0.1 s, six frames of 1/60 s, so the gun is still in the air through all
    // five.
    for (int i = 0; i < 5; ++i) {
        w.Step(1.0f / 60);
        EXPECT_EQ(GunParent(), nullptr) << "frame " << i;
        highest = std::max(highest, gun->transform.Position().y);
    }
    EXPECT_GT(highest, 3) << "a jump of height 6 rises well above the line between the holders";
    // During the arc only the rotation is tweened, towards the world axes.
    EXPECT_LT(AngleBetween(gun->transform.Rotation(), Quat(1, 0, 0, 0)), 45);

    // Eight frames in all, about 0.13 s, which is past the landing.
    w.Step(1.0f / 60, 3);
    EXPECT_EQ(GunParent(), &leftHolder->transform);
}

// Unlike the quick toss, the slow one does not wait for the landing: the gun is free only between
// the call and the first frame.
TEST_F(GunSwappingTest, SlowJumpReparentsFromItsFirstUpdate) {
    swap->toss = false;
    swap->AnimateLeftGun();
    EXPECT_EQ(GunParent(), nullptr);
    w.Step(1.0f / 60);
    EXPECT_EQ(GunParent(), &leftHolder->transform);
    w.Run(0.5f);
    EXPECT_EQ(GunParent(), &leftHolder->transform);
}

TEST_F(GunSwappingTest, ArcAimsAtTheHolderWhereItWasWhenTossed) {
    swap->toss = true;
    swap->AnimateRightGun();
    // Moved after the toss has begun, to tell an end point fixed at the start from one that
    // follows the holder.
    rightHolder->transform.SetPosition({6, 1, 2});
    w.Step(1.0f / 60, 6);  // the 0.1 s arc is over; its settle starts from its end
    w.Step(1.0f / 60);
    // The arc ended at (3, 1, 2); the settle now pulls the gun on towards the moved holder.
    EXPECT_EQ(GunParent(), &rightHolder->transform);
    // Short of 6, so the gun is drawn over gradually and not snapped to the holder.
    EXPECT_LT(gun->transform.Position().x, 6 - kEps);
    w.Run(0.2f);
    EXPECT_NEAR(gun->transform.Position().x, 6, kEps);
}

TEST_F(GunSwappingTest, NoSoundWithoutTheSoundRegistry) {
    swap->AnimateLeftGun();
    w.Run(1.2f);
    // Matches the common start of the registry's messages, so a request for any other sound would
    // show as well.
    EXPECT_EQ(w.capture.Count("Sound:"), 0);
    EXPECT_EQ(GunParent(), &leftHolder->transform);
}

TEST_F(GunSwappingTest, SettleOperationsAreBindable) {
    // Called by name, as a binding would do it; the result tells whether the operation was found.
    EXPECT_TRUE(w->Invoke(*swap, "RotateToRight"));
    // The parent changes within the call, before any frame.
    EXPECT_EQ(GunParent(), &rightHolder->transform);
    // World placement is kept at the moment of re-parenting.
    EXPECT_NEAR(gun->transform.Position().x, 0, kEps);
    // Only now does the gun travel, from x = 0 to the holder at x = 3, as its local offset shrinks
    // to nothing.
    w.Run(0.2f);
    EXPECT_NEAR(glm::length(gun->transform.LocalPosition()), 0, kEps);
    EXPECT_TRUE(w->Invoke(*swap, "AnimateLeftGun"));
}

}  // namespace
}  // namespace twinhand
