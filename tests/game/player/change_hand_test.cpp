// The hand-over trigger: steering flags, hand animation parameters, firing side and the toss, with
// a right and a left steering component sharing one rig.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/audio_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/player/change_hand.h"
#include "game/player/gun_swapping.h"
#include "game/player/movement.h"
#include "game/shooting/auto_firing.h"
#include "support/game_world.h"
#include "support/temp_dir.h"

namespace twinhand {
namespace {

using testing::GameWorld;
using testing::TempDir;

// The sound registry below has no sounds, so each request reaching it leaves this line.
constexpr const char* kTossRequested = "Sound: toss not found!";

// Sets up a complete hand-over with the gun on the right: two steering components, one shared rig,
// the firing component, the gun with its two holders, and a collider for each hand tag. Tests
// mostly call OnTriggerEnter themselves; only the last one goes through physics.
class ChangeHandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An output stream does not create missing folders, so the folder has to exist first.
        std::filesystem::create_directories(content.File("animators"));
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Hand creates the animators that name it. The parameter names must match the tests'
        // spelling exactly.
        std::ofstream(content.File("animators/hands.json"))
            << R"({"parameters": {"Idel": "bool", "GunHold": "bool"}, "states": [{"name": "Rest", "duration": 1}]})";

        level = &w.Spawn<LevelManager>("Level");
        w.Spawn<GameManager>("Game");
        w.Spawn<AudioManager>("Sounds");

        firing = &w.Spawn<AutoFiring>("Gun");
        firing->LeftHandRot = &w->CreateObject("LeftHandRot");
        firing->RightHandRot = &w->CreateObject("RightHandRot");
        // Firing starts on the right, in step with the gun's parent and ChangeHandToRight below.
        // The three have to agree for the first hand-over to the left to show as a change.
        firing->defaultRot = firing->RightHandRot;

        swap = &w.Spawn<GunSwapping>("Swapper");
        leftHolder = &Make("LeftHolder", {-2, 1, 0});
        rightHolder = &Make("RightHolder", {2, 1, 0});
        swap->leftHandPos = leftHolder;
        swap->rightHandPos = rightHolder;
        // Parented to the right holder and placed at the same point, so the gun starts as if
        // already settled there.
        swap->gun = &Make("GunModel", {2, 1, 0}, &rightHolder->transform);

        rightMove = &Hand("RightSteering");
        leftMove = &Hand("LeftSteering");
        rightMove->ChangeHandToRight = true;

        trigger = &w.Spawn<ChangeHand>("HandOver");
        trigger->RightHand = rightMove;
        trigger->LeftHand = leftMove;
        rightTag = &TaggedCollider("RightHandCollider", "RightHand");
        leftTag = &TaggedCollider("LeftHandCollider", "LeftHand");
    }

    GameObject& Make(const char* name, Vec3 position, Transform* parent = nullptr) {
        GameObject& o = w->CreateObject(name, parent);
        o.transform.SetPosition(position);
        return o;
    }

    // A steering component on its own object with its own animator, over the shared rig.
    Movement& Hand(const char* name) {
        // The first call builds the rig and the second reuses it, so both steering components move
        // the same objects.
        if (!rig[0]) {
            const char* names[] = {"RightHand",  "LeftHand",  "RightArm",  "LeftArm",
                                   "RightInner", "LeftInner", "HomeRight", "HomeLeft"};
            // Even entries lie on the right at x = 2, odd ones on the left at x = -2; the first
            // four are at z = 0, the rest at z = -3. For example, entry 5, LeftInner, lands at
            // (-2, 0, -3).
            for (int i = 0; i < 8; ++i) rig[i] = &Make(names[i], {i % 2 ? -2.0f : 2.0f, 0, i < 4 ? 0.0f : -3.0f});
        }
        GameObject& o = w->CreateObject(name);
        // Kept inactive until the animator has its controller name, so that activation finds it
        // already set.
        o.SetActive(false);
        Animator& anim = o.AddComponent<Animator>();
        anim.controller = "hands";
        Movement& m = o.AddComponent<Movement>();
        o.SetActive(true);
        m.anim = &anim;
        m.rightHand = rig[0];
        m.leftHand = rig[1];
        m.rightHandMesh = rig[2];
        m.leftHandMesh = rig[3];
        m.rightHandMeshh = rig[4];
        m.leftHandMeshh = rig[5];
        m.startPosRight = rig[6];
        m.startPosLeft = rig[7];
        // Much wider than the hands' x of 2 and -2, so the clamp does not interfere.
        m.RightHand_XClampValues = {-10, 10};
        m.LeftHand_XClampValues = {-10, 10};
        return m;
    }

    // The tag is what the trigger tells hands by; the object's name plays no part.
    Collider& TaggedCollider(const char* name, const char* tag) {
        GameObject& o = w->CreateObject(name);
        o.tag = tag;
        return o.AddComponent<BoxCollider>();
    }

    // Needs m.anim to be set, so the test that clears the animators does not call it.
    [[nodiscard]] bool Param(Movement& m, const char* name) { return m.anim->GetBool(name); }
    [[nodiscard]] Transform* GunParent() const { return swap->gun->transform.Parent(); }

    // Declared before the world, which takes its path. Members are destroyed in reverse order, so
    // the folder also outlives the world.
    TempDir content;
    GameWorld w{content.path};
    LevelManager* level = nullptr;
    AutoFiring* firing = nullptr;
    GunSwapping* swap = nullptr;
    ChangeHand* trigger = nullptr;
    Movement *rightMove = nullptr, *leftMove = nullptr;
    GameObject* rig[8] = {};
    GameObject *leftHolder = nullptr, *rightHolder = nullptr;
    Collider *rightTag = nullptr, *leftTag = nullptr;
};

TEST_F(ChangeHandTest, RightHandSendsTheGunLeftAndLeftHandSendsItBack) {
    // Set beforehand so that the hand-over can be seen to clear it.
    leftMove->startShakeLeft = true;
    trigger->OnTriggerEnter(*rightTag);
    EXPECT_EQ(w.capture.Count(kTossRequested), 1);
    EXPECT_TRUE(Param(*rightMove, "Idel"));
    EXPECT_TRUE(Param(*leftMove, "GunHold"));
    EXPECT_FALSE(Param(*leftMove, "Idel")) << "each parameter goes to its own hand's animator";
    EXPECT_FALSE(leftMove->startShakeLeft);
    // Flags and firing side change within the call itself; only the gun's parent has to wait for
    // the toss.
    EXPECT_EQ(firing->defaultRot, firing->LeftHandRot);
    EXPECT_TRUE(firing->isLeft);
    EXPECT_FALSE(rightMove->ChangeHandToRight);
    EXPECT_TRUE(leftMove->changeHandToLeft);
    // Long enough for the toss to finish and the gun to settle.
    w.Run(1.2f);
    EXPECT_EQ(GunParent(), &leftHolder->transform);

    rightMove->startShakeRight = true;
    // The way back undoes both parameters and all the flags, so the pair of passes ends where it
    // began.
    trigger->OnTriggerEnter(*leftTag);
    EXPECT_EQ(w.capture.Count(kTossRequested), 2);
    EXPECT_FALSE(Param(*rightMove, "Idel"));
    EXPECT_FALSE(Param(*leftMove, "GunHold"));
    EXPECT_FALSE(rightMove->startShakeRight);
    EXPECT_EQ(firing->defaultRot, firing->RightHandRot);
    EXPECT_FALSE(firing->isLeft);
    EXPECT_TRUE(rightMove->ChangeHandToRight);
    EXPECT_FALSE(leftMove->changeHandToLeft);
    w.Run(1.2f);
    EXPECT_EQ(GunParent(), &rightHolder->transform);
}

// The gun is already going left when the second contact comes, and nothing is skipped for that:
// the sound, the shake reset and the toss all happen again.
TEST_F(ChangeHandTest, SecondHandOverToTheLeftIsPerformedInFull) {
    level->levelStarted = true;
    // With the level started as well, this makes the left shake begin in the frame after a
    // hand-over.
    leftMove->wantToShakeHand = true;
    trigger->OnTriggerEnter(*rightTag);
    w.Step(0.05f);
    EXPECT_TRUE(leftMove->startShakeLeft) << "the left shake started on the next running frame";

    trigger->OnTriggerEnter(*rightTag);
    EXPECT_EQ(w.capture.Count(kTossRequested), 2);
    // Checked before the next frame, the only moment at which the reset is visible.
    EXPECT_FALSE(leftMove->startShakeLeft);
    w.Step(0.05f);
    EXPECT_TRUE(leftMove->startShakeLeft) << "and started anew";
    EXPECT_TRUE(leftMove->changeHandToLeft);
    EXPECT_FALSE(rightMove->ChangeHandToRight);
    EXPECT_TRUE(firing->isLeft);
    // The second toss began 0.05 s into the first; the gun must still end in the left holder.
    w.Run(1.2f);
    EXPECT_EQ(GunParent(), &leftHolder->transform);
}

TEST_F(ChangeHandTest, OtherCollidersChangeNothing) {
    trigger->OnTriggerEnter(TaggedCollider("Bullet", "Untagged"));
    EXPECT_EQ(w.capture.Count(kTossRequested), 0);
    EXPECT_TRUE(rightMove->ChangeHandToRight);
    EXPECT_FALSE(leftMove->changeHandToLeft);
    EXPECT_FALSE(firing->isLeft);
    EXPECT_EQ(firing->defaultRot, firing->RightHandRot);
}

// The animators are optional: without them the flags and the firing side still change.
TEST_F(ChangeHandTest, HandsWithoutAnimatorsStillSwap) {
    rightMove->anim = nullptr;
    leftMove->anim = nullptr;
    trigger->OnTriggerEnter(*rightTag);
    EXPECT_TRUE(leftMove->changeHandToLeft);
    EXPECT_TRUE(firing->isLeft);
}

TEST_F(ChangeHandTest, TriggerContactThroughPhysicsHandsOver) {
    // The trigger volume on the hand-over object; the hand carries a body and moves into it.
    BoxCollider& volume = trigger->Object().AddComponent<BoxCollider>();
    volume.isTrigger = true;
    trigger->GetTransform().SetPosition({0, 0, 20});
    GameObject& hand = rightTag->Object();
    // Kinematic, so the hand moves only where the test places it.
    hand.AddComponent<Rigidbody>().isKinematic = true;
    hand.transform.SetPosition({0, 0, 5});
    // A first frame with the hand 15 units short of the volume shows that nothing is handed over
    // without contact.
    w.Step(0.02f);
    EXPECT_TRUE(rightMove->ChangeHandToRight);
    hand.transform.SetPosition({0, 0, 20});
    // The second frame keeps the hand inside the volume, so a repeat for a lasting overlap would
    // show in the count.
    w.Step(0.02f, 2);
    EXPECT_TRUE(leftMove->changeHandToLeft);
    EXPECT_FALSE(rightMove->ChangeHandToRight);
    EXPECT_EQ(w.capture.Count(kTossRequested), 1) << "one contact, one hand-over";
}

}  // namespace
}  // namespace twinhand
