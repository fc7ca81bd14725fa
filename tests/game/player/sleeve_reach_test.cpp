// Arm sleeves: each sleeve runs from its shoulder to its hand wherever the hand is and however the
// arm has been turned, in an arm built in code and in the shipped rig across the hands' range.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/require.h"
#include "engine/core/world.h"
#include "game/player/movement.h"
#include "game/player/sleeve_reach.h"
#include "support/game_world.h"

namespace twinhand {
namespace {

using testing::ContentDir;
using testing::GameWorld;

constexpr float kEps = 1e-3f;

// The two ends of a sleeve mesh (a capsule along its local y, 2 long at scale 1), in the world.
Vec3 NearEnd(const GameObject& sleeve) { return sleeve.transform.TransformPoint({0, -1, 0}); }
Vec3 FarEnd(const GameObject& sleeve) { return sleeve.transform.TransformPoint({0, 1, 0}); }

struct ReachCase {
    const char* name;
    Vec3 hand;         // the hand's world position
    float armTurn;     // degrees the arm is turned about the vertical (a turn that lags behind)
    float parentTurn;  // degrees the arm's parent (the rig, on a turned track) is turned
    float follow;
};

TEST(SleeveReachTest, SleeveRunsFromItsShoulderToJustShortOfItsHand) {
    const ReachCase cases[] = {
        {"straight ahead", {1.2f, 0.8f, 1.3f}, 0, 0, 0},
        {"far across, arm not yet turned", {-2.8f, 0.8f, 1.3f}, 0, 0, 0},
        {"far out, arm turned the other way", {4, 0.8f, 1.3f}, -30, 0, 0},
        {"hand below the shoulder", {1.2f, -0.4f, 0.5f}, 10, 0, 0},
        {"shoulder follows the hand", {-2.8f, 0.8f, 1.3f}, 20, 0, 0.85f},
        {"on a turned track", {3, 0.8f, 4}, 45, 90, 0.5f},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld w;
        GameObject& rig = w->CreateObject("Rig");
        rig.transform.SetLocalEulerAngles({0, c.parentTurn, 0});
        GameObject& arm = w->CreateObject("Arm", &rig.transform);
        arm.transform.SetPosition({1.2f, 0.72f, -4.6f});
        arm.transform.SetLocalEulerAngles({0, c.armTurn, 0});
        GameObject& sleeve = w->CreateObject("Sleeve", &arm.transform);
        sleeve.transform.SetLocalScale({0.2f, 2.8f, 0.2f});
        GameObject& cuff = w->CreateObject("Cuff", &arm.transform);
        GameObject& hand = w->CreateObject("Hand");
        hand.transform.SetPosition(c.hand);
        auto& reach = arm.AddComponent<SleeveReach>();
        reach.hand = &hand;
        reach.sleeve = &sleeve;
        reach.cuff = &cuff;
        reach.shortOf = 0.2f;
        reach.follow = c.follow;
        w.Step(1.0f / 60.0f);

        const Vec3 shoulder = arm.transform.Position();
        const Vec3 sideways = rig.transform.Right();
        const Vec3 nearEnd = NearEnd(sleeve), farEnd = FarEnd(sleeve);
        // The start moves sideways only, by the given share of the hand's sideways distance.
        const Vec3 shift = nearEnd - shoulder;
        EXPECT_NEAR(glm::length(shift - sideways * glm::dot(shift, sideways)), 0, kEps);
        EXPECT_NEAR(glm::dot(shift, sideways), c.follow * glm::dot(c.hand - shoulder, sideways), kEps);
        // The end lies on the way to the hand, short of it by shortOf.
        EXPECT_NEAR(glm::distance(farEnd, c.hand), 0.2f, kEps);
        EXPECT_NEAR(glm::distance(nearEnd, farEnd) + 0.2f, glm::distance(nearEnd, c.hand), kEps);
        // The sleeve keeps its thickness, and the cuff sits on its end facing along it.
        EXPECT_NEAR(sleeve.transform.LossyScale().x, 0.2f, kEps);
        EXPECT_NEAR(glm::distance(cuff.transform.Position(), farEnd), 0, kEps);
        const Vec3 cuffAxis = cuff.transform.Rotation() * kUp;
        EXPECT_NEAR(glm::dot(cuffAxis, Normalized(farEnd - nearEnd)), 1, kEps);
    }
}

TEST(SleeveReachTest, WithoutAHandTheSleeveStaysAsAuthored) {
    GameWorld w;
    GameObject& arm = w->CreateObject("Arm");
    GameObject& sleeve = w->CreateObject("Sleeve", &arm.transform);
    sleeve.transform.SetLocalPosition({0, 0, 2.8f});
    sleeve.transform.SetLocalScale({0.2f, 2.8f, 0.2f});
    arm.AddComponent<SleeveReach>().sleeve = &sleeve;
    w.Step(1.0f / 60.0f);
    EXPECT_EQ(sleeve.transform.LocalPosition(), Vec3(0, 0, 2.8f));
    EXPECT_EQ(sleeve.transform.LocalScale(), Vec3(0.2f, 2.8f, 0.2f));
}

// Whether the two sleeves, seen from above, cross each other.
bool CrossSeenFromAbove(Vec3 a0, Vec3 a1, Vec3 b0, Vec3 b1) {
    auto side = [](Vec3 p, Vec3 q, Vec3 r) { return (q.x - p.x) * (r.z - p.z) - (q.z - p.z) * (r.x - p.x); };
    return side(a0, a1, b0) * side(a0, a1, b1) < 0 && side(b0, b1, a0) * side(b0, b1, a1) < 0;
}

TEST(SleeveReachTest, ShippedRigsSleevesMeetTheirHandsAcrossTheirRange) {
    GameWorld w;
    w.LoadContent(ContentDir());
    GameObject& rig = Require(w->Instantiate(w.library->TemplateByName("rig")), "rig");
    Movement& move = Require(rig.transform.Find("Hands")->Object().GetComponent<Movement>(), "Movement");
    GameObject& rightPalm = Require(move.rightHandMeshh.Get(), "right inner").transform.Find("Palm")->Object();
    GameObject& leftPalm = Require(move.leftHandMeshh.Get(), "left inner").transform.Find("Palm")->Object();
    GameObject& rightSleeve = Require(move.rightHandMesh.Get(), "right arm").transform.Find("Sleeve")->Object();
    GameObject& leftSleeve = Require(move.leftHandMesh.Get(), "left arm").transform.Find("Sleeve")->Object();
    w.Step(1.0f / 60.0f);

    const float xs[] = {-2.8f, -1.6f, -0.6f, 0, 0.6f, 1.6f, 2.8f};
    for (const bool gunInLeft : {false, true}) {
        move.ChangeHandToRight = !gunInLeft;
        move.changeHandToLeft = gunInLeft;
        GameObject& gunHand = Require(gunInLeft ? move.leftHand.Get() : move.rightHand.Get(), "gun hand");
        for (const float x : xs) {
            SCOPED_TRACE(std::string(gunInLeft ? "left" : "right") + " hand at x " + std::to_string(x));
            Vec3 p = gunHand.transform.LocalPosition();
            p.x = x;
            gunHand.transform.SetLocalPosition(p);
            w.Step(1.0f / 60.0f);
            for (const auto& [sleeve, palm] :
                 {std::pair{&rightSleeve, &rightPalm}, std::pair{&leftSleeve, &leftPalm}}) {
                EXPECT_NEAR(glm::distance(FarEnd(*sleeve), palm->transform.Position()), 0.2f, 0.05f)
                    << sleeve->transform.Parent()->Object().name << " does not end at its palm";
            }
            // Hands apart, in either order, the sleeves do not cross.
            const float otherX = (gunInLeft ? rightPalm : leftPalm).transform.Position().x;
            if (std::abs(x - otherX) >= 0.6f) {
                EXPECT_FALSE(CrossSeenFromAbove(NearEnd(rightSleeve), FarEnd(rightSleeve), NearEnd(leftSleeve),
                                                FarEnd(leftSleeve)));
            }
        }
    }
}

}  // namespace
}  // namespace twinhand
