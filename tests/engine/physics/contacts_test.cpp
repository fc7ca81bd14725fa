#include <glm/gtc/epsilon.hpp>

#include <limits>

#include "physics_fixture.h"

namespace twinhand::testing {
namespace {

bool Near(Vec3 a, Vec3 b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

TEST_F(PhysicsTest, TriggerEntersOnceWhileOverlappingAndAgainAfterLeaving) {
    auto& gate = MakeCollider<BoxCollider>("Gate", Vec3(0));
    gate.isTrigger = true;
    gate.size = Vec3(2);
    auto& ball = MakeCollider<SphereCollider>("Ball", Vec3(-5, 0, 0));
    AddBody(ball, true);

    StepPhysics();
    EXPECT_TRUE(LogOf(gate).triggers.empty());
    ball.GetTransform().SetPosition(Vec3(0.5f, 0, 0));
    StepPhysics(5);
    EXPECT_EQ(LogOf(gate).triggers, std::vector<std::string>{"Ball"});
    EXPECT_EQ(LogOf(ball).triggers, std::vector<std::string>{"Gate"});

    ball.GetTransform().SetPosition(Vec3(5, 0, 0));
    StepPhysics();
    ball.GetTransform().SetPosition(Vec3(0, 0.5f, 0));
    StepPhysics(3);
    EXPECT_EQ(LogOf(gate).triggers.size(), 2u);
    EXPECT_EQ(LogOf(ball).triggers.size(), 2u);
    EXPECT_TRUE(LogOf(gate).collisions.empty());
}

// Overlapping pairs that can never produce an event, and the ones that do.
TEST_F(PhysicsTest, ContactNeedsABodyAndSolidsNeedOneMovingByItself) {
    struct Case {
        const char* name;
        bool trigger;
        int bodyA, bodyB;  // 0 none, 1 kinematic, 2 dynamic
        bool reported;
    };
    const Case cases[] = {
        {"static trigger, static collider", true, 0, 0, false},
        {"static solids", false, 0, 0, false},
        {"kinematic solids", false, 1, 1, false},
        {"kinematic solid on static solid", false, 1, 0, false},
        {"static trigger, kinematic collider", true, 0, 1, true},
        {"dynamic solid on static solid", false, 0, 2, true},
        {"dynamic solid on kinematic solid", false, 1, 2, true},
    };
    float z = 0;
    for (const Case& c : cases) {
        auto& a = MakeCollider<BoxCollider>("A", Vec3(0, 0, z));
        a.isTrigger = c.trigger;
        auto& b = MakeCollider<SphereCollider>("B", Vec3(0.5f, 0, z));
        if (c.bodyA) AddBody(a, c.bodyA == 1);
        if (c.bodyB) AddBody(b, c.bodyB == 1);
        z += 10;
        StepPhysics();
        const size_t events = LogOf(a).triggers.size() + LogOf(a).collisions.size();
        EXPECT_EQ(events, c.reported ? 1u : 0u) << c.name;
        EXPECT_EQ(LogOf(b).triggers.size() + LogOf(b).collisions.size(), events) << c.name;
    }
}

TEST_F(PhysicsTest, SphereHittingAWallGetsNormalsPointingAwayFromTheOther) {
    auto& wall = MakeCollider<BoxCollider>("Wall", Vec3(0));
    wall.size = Vec3(1, 4, 4);
    auto& ball = MakeCollider<SphereCollider>("Ball", Vec3(-3, 0, 0));
    Rigidbody& rb = AddBody(ball, false, Vec3(10, 0, 0));

    StepPhysics(15);
    ASSERT_EQ(LogOf(ball).collisions.size(), 1u);
    ASSERT_EQ(LogOf(wall).collisions.size(), 1u);
    const Collision& hit = LogOf(ball).collisions[0];
    EXPECT_EQ(hit.gameObject, &wall.Object());
    EXPECT_EQ(hit.collider, &wall);
    ASSERT_GE(hit.contactCount, 1);
    EXPECT_TRUE(Near(hit.GetContact(0).normal, Vec3(-1, 0, 0))) << hit.GetContact(0).normal.x;
    EXPECT_NEAR(hit.GetContact(0).point.x, -0.5f, 0.25f);
    EXPECT_TRUE(Near(hit.relativeVelocity, Vec3(-10, 0, 0)));
    const Collision& taken = LogOf(wall).collisions[0];
    EXPECT_EQ(taken.collider, &ball);
    EXPECT_TRUE(Near(taken.GetContact(0).normal, Vec3(1, 0, 0)));
    EXPECT_TRUE(Near(taken.relativeVelocity, Vec3(10, 0, 0)));
    // No response: the ball flies on through.
    EXPECT_GT(ball.GetTransform().Position().x, 0.0f);
    EXPECT_EQ(rb.velocity, Vec3(10, 0, 0));
}

// The sphere's pair with its escort (both moving) and its pair with the static wall live in one
// pair cache: neither may stand in for the other. Bodies come first, as on the game's bullets, so
// each collider is filed with its final class at once.
TEST_F(PhysicsTest, SphereInsideAMovingTriggerStillHitsAStaticWall) {
    const auto moving = [this](const std::string& name) -> SphereCollider& {
        GameObject& o = world->CreateObject(name);
        o.transform.SetPosition(Vec3(-3, 0, 0));
        o.AddComponent<Rigidbody>().velocity = Vec3(10, 0, 0);
        o.AddComponent<ContactLog>();
        return o.AddComponent<SphereCollider>();
    };
    SphereCollider& escort = moving("Escort");
    escort.isTrigger = true;
    SphereCollider& ball = moving("Ball");
    ball.radius = 0.25f;
    auto& wall = MakeCollider<BoxCollider>("Wall", Vec3(0));
    wall.size = Vec3(1, 4, 4);

    StepPhysics(15);
    EXPECT_EQ(LogOf(ball).triggers, std::vector<std::string>{"Escort"});
    ASSERT_EQ(LogOf(ball).collisions.size(), 1u);
    EXPECT_EQ(LogOf(ball).collisions[0].collider, &wall);
    EXPECT_TRUE(Near(LogOf(ball).collisions[0].GetContact(0).normal, Vec3(-1, 0, 0)));
    EXPECT_EQ(LogOf(escort).triggers, (std::vector<std::string>{"Ball", "Wall"}));
    ASSERT_EQ(LogOf(wall).collisions.size(), 1u);
    EXPECT_EQ(LogOf(wall).collisions[0].collider, &ball);
}

TEST_F(PhysicsTest, AnObjectNeverTouchesItsOwnChildren) {
    // A bullet: a trigger with a body, carrying on a child a solid sphere with a body of its own.
    GameObject& bullet = world->CreateObject("Bullet");
    bullet.AddComponent<Rigidbody>().velocity = Vec3(10, 0, 0);
    bullet.AddComponent<ContactLog>();
    bullet.AddComponent<SphereCollider>().isTrigger = true;
    GameObject& core = world->CreateObject("Core", &bullet.transform);
    core.AddComponent<Rigidbody>();
    core.AddComponent<ContactLog>();
    core.AddComponent<SphereCollider>().radius = 0.2f;
    // A stranger at the same place still meets both.
    auto& stranger = MakeCollider<SphereCollider>("Stranger", Vec3(1, 0, 0));
    stranger.isTrigger = true;

    StepPhysics(5);
    EXPECT_EQ(LogOf(*bullet.GetComponent<SphereCollider>()).triggers, std::vector<std::string>{"Stranger"});
    EXPECT_EQ(LogOf(*core.GetComponent<SphereCollider>()).triggers, std::vector<std::string>{"Stranger"});
}

TEST_F(PhysicsTest, ColliderSwitchedOffReportsNothingAndEntersAnewWhenBack) {
    auto& zone = MakeCollider<BoxCollider>("Zone", Vec3(0));
    zone.isTrigger = true;
    auto& ball = MakeCollider<SphereCollider>("Ball", Vec3(0));
    AddBody(ball, true);
    StepPhysics();
    ASSERT_EQ(LogOf(zone).triggers.size(), 1u);

    ball.SetEnabled(false);
    StepPhysics(3);
    EXPECT_EQ(LogOf(zone).triggers.size(), 1u);
    ball.SetEnabled(true);
    StepPhysics(3);
    EXPECT_EQ(LogOf(zone).triggers.size(), 2u);

    ball.Object().SetActive(false);
    StepPhysics();
    ball.Object().SetActive(true);
    StepPhysics();
    EXPECT_EQ(LogOf(zone).triggers.size(), 3u);

    // Switched off where it overlaps nothing, switched on inside: still a new entry.
    ball.SetEnabled(false);
    ball.GetTransform().SetPosition(Vec3(20, 0, 0));
    StepPhysics();
    ball.GetTransform().SetPosition(Vec3(0));
    ball.SetEnabled(true);
    StepPhysics();
    EXPECT_EQ(LogOf(zone).triggers.size(), 4u);
    EXPECT_EQ(LogOf(ball).triggers.size(), 4u);
}

// Most colliders switched off at once (their pairs all go in one pass at the next step): the rest
// still meet, one switched back on meets again, and the others are found by nothing.
TEST_F(PhysicsTest, MostCollidersSwitchedOffAtOnceLeaveTheRestMeeting) {
    std::vector<BoxCollider*> zones;
    for (int i = 0; i < 200; ++i) {
        auto& zone = MakeCollider<BoxCollider>("Zone" + std::to_string(i), Vec3(static_cast<float>(i) * 3, 0, 0));
        zone.isTrigger = true;
        zones.push_back(&zone);
    }
    auto& ball = MakeCollider<SphereCollider>("Ball", Vec3(0, 0, -5));
    AddBody(ball, true);
    StepPhysics();
    for (int i = 0; i < 200; ++i)
        if (i != 10 && i != 150) zones[static_cast<size_t>(i)]->Object().SetActive(false);
    StepPhysics();
    const std::vector<float> visits = {30, 450, 60, 90};  // zones 10, 150, 20 (off) and 30 (back on)
    zones[30]->Object().SetActive(true);
    for (float x : visits) {
        ball.GetTransform().SetPosition(Vec3(x, 0, 0));
        StepPhysics();
    }
    EXPECT_EQ(LogOf(ball).triggers, (std::vector<std::string>{"Zone10", "Zone150", "Zone30"}));
    EXPECT_EQ(LogOf(*zones[20]).triggers.size(), 0u);
    std::vector<Collider*> found;
    EXPECT_EQ(physics->OverlapSphere(Vec3(300, 0, 0), 400, LayerMask{~0u}, found), 4);  // three zones and the ball
}

// What counts is where a collider is at the step: a copy made and switched off at once (as pools
// do) meets nothing, and one woken in one zone and moved to another enters only the second.
TEST_F(PhysicsTest, ColliderSwitchedOnMeetsWhatItOverlapsAtTheStep) {
    auto& first = MakeCollider<BoxCollider>("First", Vec3(0));
    first.isTrigger = true;
    auto& second = MakeCollider<BoxCollider>("Second", Vec3(10, 0, 0));
    second.isTrigger = true;
    auto& ball = MakeCollider<SphereCollider>("Ball", Vec3(0));
    AddBody(ball, true);
    ball.Object().SetActive(false);
    StepPhysics();
    EXPECT_TRUE(LogOf(first).triggers.empty());

    ball.Object().SetActive(true);
    ball.GetTransform().SetPosition(Vec3(10, 0, 0));
    StepPhysics();
    EXPECT_TRUE(LogOf(first).triggers.empty());
    EXPECT_EQ(LogOf(ball).triggers, std::vector<std::string>{"Second"});

    // Off, moved back and on within one frame: a new entry into the first zone.
    ball.Object().SetActive(false);
    ball.GetTransform().SetPosition(Vec3(0));
    ball.Object().SetActive(true);
    StepPhysics();
    EXPECT_EQ(LogOf(ball).triggers, (std::vector<std::string>{"Second", "First"}));
}

// A pair made while it could touch is dropped when a class change rules it out: a body turned
// kinematic no longer meets a kinematic solid it was already paired with.
TEST_F(PhysicsTest, PairRuledOutByAClassChangeIsDropped) {
    auto& block = MakeCollider<BoxCollider>("Block", Vec3(0));
    AddBody(block, true);
    auto& ball = MakeCollider<SphereCollider>("Ball", Vec3(1.1f, 0, 0));  // 0.1 apart, bounds overlap
    Rigidbody& rb = AddBody(ball, false);
    StepPhysics();
    ASSERT_TRUE(LogOf(ball).collisions.empty());

    rb.isKinematic = true;
    StepPhysics();
    ball.GetTransform().SetPosition(Vec3(0.9f, 0, 0));
    StepPhysics();
    EXPECT_TRUE(LogOf(ball).collisions.empty());
    EXPECT_TRUE(LogOf(block).collisions.empty());

    // Made dynamic again, the touching pair is found anew.
    rb.isKinematic = false;
    StepPhysics();
    EXPECT_EQ(LogOf(ball).collisions.size(), 1u);
}

TEST_F(PhysicsTest, ChildColliderFollowsItsParentAndItsBodyHearsToo) {
    GameObject& bullet = world->CreateObject("Bullet");
    bullet.AddComponent<ContactLog>();
    Rigidbody& rb = bullet.AddComponent<Rigidbody>();
    rb.velocity = Vec3(0, 0, 10);
    auto& tip = MakeCollider<SphereCollider>("Tip", Vec3(0), &bullet.transform);
    tip.radius = 0.25f;
    auto& target = MakeCollider<BoxCollider>("Target", Vec3(0, 0, 3));
    target.isTrigger = true;

    StepPhysics(10);  // 2 m: not there yet
    EXPECT_TRUE(LogOf(target).triggers.empty());
    EXPECT_NEAR(tip.GetBounds().center.z, 2.0f, 1e-4f);
    StepPhysics(5);
    EXPECT_EQ(LogOf(target).triggers, std::vector<std::string>{"Tip"});
    EXPECT_EQ(LogOf(tip).triggers, std::vector<std::string>{"Target"});
    EXPECT_EQ(bullet.GetComponent<ContactLog>()->triggers, std::vector<std::string>{"Target"});
}

TEST_F(PhysicsTest, ObjectsMovedRotatedOrReparentedByTheirTransformStayInSync) {
    auto& zone = MakeCollider<BoxCollider>("Zone", Vec3(10, 0, 0));
    zone.isTrigger = true;
    zone.size = Vec3(1, 1, 6);  // long along z
    auto& ball = MakeCollider<SphereCollider>("Ball", Vec3(12, 0, 0));
    ball.radius = 0.2f;
    AddBody(ball, true);
    StepPhysics();
    EXPECT_TRUE(LogOf(zone).triggers.empty());

    // Turned a quarter about y, the zone now reaches 3 m along x.
    zone.GetTransform().SetEulerAngles(Vec3(0, 90, 0));
    StepPhysics();
    EXPECT_EQ(LogOf(zone).triggers.size(), 1u);

    // Put under a far parent, keeping its local placement: it leaves the ball.
    GameObject& far = world->CreateObject("Far");
    far.transform.SetPosition(Vec3(0, 50, 0));
    zone.GetTransform().SetParent(&far.transform, false);
    StepPhysics();
    EXPECT_NEAR(zone.GetBounds().center.y, 50.0f, 1e-4f);
    far.transform.SetPosition(Vec3(0));
    StepPhysics();
    EXPECT_EQ(LogOf(zone).triggers.size(), 2u);
}

// A handler that switches off whatever enters it.
class Swallow : public Component {
public:
    void OnTriggerEnter(Collider& other) override { other.Object().SetActive(false); }
};

TEST_F(PhysicsTest, HandlerSwitchingObjectsOffMidDeliveryIsSafe) {
    auto& mouth = MakeCollider<BoxCollider>("Mouth", Vec3(0));
    mouth.isTrigger = true;
    mouth.size = Vec3(4);
    mouth.Object().AddComponent<Swallow>();
    auto& a = MakeCollider<SphereCollider>("A", Vec3(0.5f, 0, 0));
    auto& b = MakeCollider<SphereCollider>("B", Vec3(-0.5f, 0, 0));
    AddBody(a, true);
    AddBody(b, true);
    world->Destroy(b.Object());  // goes at the end of the frame: still live during the step

    StepPhysics();
    EXPECT_EQ(LogOf(mouth).triggers, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(LogOf(a).triggers.empty());
    EXPECT_FALSE(a.Object().ActiveSelf());
    StepPhysics(2);
    EXPECT_EQ(LogOf(mouth).triggers.size(), 2u);
}

TEST_F(PhysicsTest, BodiesMoveByVelocityAndGravityKinematicOnesDoNot) {
    auto& dynamic = MakeCollider<SphereCollider>("Dynamic", Vec3(0));
    AddBody(dynamic, false, Vec3(1, 0, 0));
    auto& falling = MakeCollider<SphereCollider>("Falling", Vec3(0, 0, 10));
    AddBody(falling, false).useGravity = true;
    auto& kinematic = MakeCollider<SphereCollider>("Kinematic", Vec3(0, 0, 20));
    AddBody(kinematic, true, Vec3(1, 0, 0));

    StepPhysics(10);
    EXPECT_NEAR(dynamic.GetTransform().Position().x, 0.2f, 1e-5f);
    EXPECT_NEAR(falling.Object().GetComponent<Rigidbody>()->velocity.y, -9.81f * 0.2f, 1e-4f);
    EXPECT_LT(falling.GetTransform().Position().y, -0.19f);
    EXPECT_EQ(kinematic.GetTransform().Position(), Vec3(0, 0, 20));
}

// Exact shapes decide, not their bounds: each pair is placed just apart or just touching, with
// bounds that overlap either way.
TEST_F(PhysicsTest, ShapesTouchWhereTheExactShapesMeet) {
    struct Case {
        const char* name;
        Vec3 offset;        // of the sphere (or capsule) from the other shape
        bool capsuleFirst;  // a lying capsule (along x, radius 0.5, height 3) against a turned box
        bool touching;
    };
    const float d = 0.5f / std::sqrt(2.0f) + 0.02f;  // 45 degrees off a corner, 0.03 beyond a radius 0.5
    const Case cases[] = {
        {"sphere beside the capsule's side", Vec3(0.95f, 0, 0), false, true},
        {"sphere off the capsule's side", Vec3(1.05f, 0, 0), false, false},
        {"sphere off the capsule's end, bounds overlapping", Vec3(0.8f, 1.3f, 0), false, false},
        {"sphere on the capsule's end", Vec3(0.5f, 1.2f, 0), false, true},
        {"capsule end near the box's corner, bounds overlapping", Vec3(2 + d, 0.5f + d, 0), true, false},
        {"capsule end on the box's face", Vec3(2.45f, 0, 0), true, true},
        {"capsule lying across the box's top", Vec3(0, 0.95f, 0), true, true},
    };
    float z = 0;
    for (const Case& c : cases) {
        Collider* a;
        Collider* b;
        if (c.capsuleFirst) {
            auto& box = MakeCollider<BoxCollider>("Box", Vec3(0, 0, z));  // turned: 2 wide in x, 1 high, 1 deep
            box.size = Vec3(1, 1, 2);
            box.GetTransform().SetEulerAngles(Vec3(0, 90, 0));
            auto& capsule = MakeCollider<CapsuleCollider>("Capsule", Vec3(0, 0, z) + c.offset);
            capsule.direction = 0;
            capsule.height = 3;
            box.isTrigger = true;
            AddBody(capsule, true);
            a = &box;
            b = &capsule;
        } else {
            auto& capsule = MakeCollider<CapsuleCollider>("Capsule", Vec3(0, 0, z));  // upright, 2 high
            auto& sphere = MakeCollider<SphereCollider>("Sphere", Vec3(0, 0, z) + c.offset);
            sphere.radius = 0.5f;
            AddBody(sphere, false);
            a = &capsule;
            b = &sphere;
        }
        z += 10;
        StepPhysics();
        const size_t events = LogOf(*a).triggers.size() + LogOf(*a).collisions.size();
        EXPECT_EQ(events, c.touching ? 1u : 0u) << c.name;
        EXPECT_EQ(LogOf(*b).triggers.size() + LogOf(*b).collisions.size(), events) << c.name;
        if (!c.capsuleFirst && c.touching) {
            // The sphere is pushed straight away from the capsule's core.
            const Collision& hit = LogOf(*b).collisions.at(0);
            const Vec3 core{0, glm::clamp(c.offset.y, -0.5f, 0.5f), 0};
            EXPECT_TRUE(Near(hit.GetContact(0).normal, Normalized(c.offset - core))) << c.name;
        }
    }
}

// More colliders than the broadphase first has room for, and colliders beyond its bounds (which
// it clamps to its edge): pairs are still exactly the shapes that meet.
TEST_F(PhysicsTest, CrowdsAndFarAwayCollidersStillMeetExactly) {
    std::vector<BoxCollider*> crowd;
    for (int i = 0; i < 3000; ++i) {
        auto& box = MakeCollider<BoxCollider>(
            "Walker", Vec3(static_cast<float>(i % 60) * 0.9f, 0, static_cast<float>(i / 60) * 0.9f));
        AddBody(box, true);
        crowd.push_back(&box);
    }
    auto& gate = MakeCollider<BoxCollider>("Gate", Vec3(2e5f, 0, 0));
    gate.isTrigger = true;
    auto& apart = MakeCollider<BoxCollider>("Apart", Vec3(3e5f, 0, 0));
    apart.isTrigger = true;
    auto& ball = MakeCollider<SphereCollider>("Ball", Vec3(-5, 0, 0));
    AddBody(ball, false).useGravity = false;
    StepPhysics();
    EXPECT_TRUE(LogOf(*crowd[0]).collisions.empty());  // the walkers overlap but never meet

    ball.GetTransform().SetPosition(Vec3(2e5f, 0, 0.5f));
    StepPhysics();
    EXPECT_EQ(LogOf(ball).triggers, std::vector<std::string>{"Gate"});
    EXPECT_TRUE(LogOf(apart).triggers.empty());

    ball.GetTransform().SetPosition(Vec3(0.9f * 7, 0, 0.9f * 3));
    StepPhysics();
    EXPECT_EQ(LogOf(ball).collisions.size(), 5u);  // the walker it is in and its four side neighbours
    EXPECT_EQ(LogOf(*crowd[3 * 60 + 7]).collisions.size(), 1u);
}

// A collider at a place the broadphase cannot take (a NaN, or far beyond the levels) is left out
// with one warning; it can still be switched off, brought back and destroyed.
TEST_F(PhysicsTest, ColliderAtAnUnplaceablePlaceIsLeftOutSafely) {
    auto& zone = MakeCollider<BoxCollider>("Zone", Vec3(0));
    zone.isTrigger = true;
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), 1e8f}) {
        world.capture.lines.clear();
        auto& ball = MakeCollider<SphereCollider>("Ball", Vec3(bad, 0, 0));
        AddBody(ball, true);
        StepPhysics(2);
        EXPECT_EQ(world.capture.lines.size(), 1u) << bad;
        ball.Object().SetActive(false);
        StepPhysics();
        ball.GetTransform().SetPosition(Vec3(0));
        ball.Object().SetActive(true);
        StepPhysics();
        EXPECT_EQ(LogOf(ball).triggers, std::vector<std::string>{"Zone"}) << bad;
        world->Destroy(ball.Object());
        StepPhysics();
    }
    EXPECT_EQ(LogOf(zone).triggers.size(), 2u);
}

TEST_F(PhysicsTest, ServiceAddedLaterTakesTheLiveCollidersOver) {
    TestWorld late;
    GameObject& zoneObject = late->CreateObject("Zone");
    zoneObject.AddComponent<ContactLog>();
    zoneObject.AddComponent<BoxCollider>().isTrigger = true;
    GameObject& ball = late->CreateObject("Ball");
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>().velocity = Vec3(1, 0, 0);
    late->Add<Physics>(std::make_unique<Physics>(late.Get()));
    late.Step(Time::kFixedStep);
    EXPECT_EQ(zoneObject.GetComponent<ContactLog>()->triggers.size(), 1u);
    EXPECT_GT(ball.transform.Position().x, 0.0f);
}

}  // namespace
}  // namespace twinhand::testing
