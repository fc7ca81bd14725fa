/*
 * Drives animators through small controller files in a test world and checks the states they
 * reach, the poses they apply and the operations their events call. A door object carries an
 * Animator and a Recorder; the test sets parameters or triggers, steps the world, and then reads
 * the state, the child's position and what the Recorder received. Parameters take effect at the
 * next step, not when they are set, so a check on the state needs a step before it. Faulty
 * controllers and unknown names must show up as a limited number of warnings in the captured log.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/animation/animation_types.h"
#include "engine/animation/animators.h"
#include "engine/core/world.h"
#include "support/door_controller.h"
#include "support/module_test.h"

namespace twinhand {
namespace {

// Receives the controller's end events and fades.
class Recorder : public Component, public AnimatorPoseTarget {
public:
    // Notes the state as it is during the call, since by the time the step returns the animator
    // may have moved on.
    void Finished(int code) {
        codes.push_back(code);
        stateAtCall = std::string(Object().GetComponent<Animator>()->CurrentState());
    }
    void SetAnimatedOpacity(float value) override { opacity = value; }
    std::vector<int> codes;
    std::string stateAtCall;
    // Starts outside the range of a fade, so a 0 seen later was really written by the animator.
    float opacity = -1;
};

using testing::kDoor;

class AnimatorTest : public testing::ModuleTest<RegisterAnimationTypes> {
protected:
    // The Recorder's operation is registered by name because controller events find their receiver
    // by that name. The door file is in place before the world is pointed at the content folder.
    AnimatorTest() {
        w.types.Component<Recorder>("Recorder").Operation("Finished", &Recorder::Finished);
        WriteContent("animators/door.json", kDoor);
        w->Add<Animators>(std::make_unique<Animators>(w.log));
        w.UseContentFolder(content.path);
    }
    // Builds a door with a child resting at y = 2, which the animation moves. The recorder member
    // points at the newest door only, so a test with several doors cannot use it for the earlier
    // ones.
    Animator& MakeDoor(const char* controller = "door") {
        GameObject& door = w->CreateObject("Door");
        w->CreateObject("Mesh", &door.transform).transform.SetLocalPosition({0, 2, 0});
        recorder = &door.AddComponent<Recorder>();
        Animator& a = door.AddComponent<Animator>();
        a.controller = controller;
        return a;
    }
    Recorder* recorder = nullptr;
};

TEST_F(AnimatorTest, TriggerTransitionThenEndEventCallsTheOperation) {
    Animator& a = MakeDoor();
    Transform& mesh = *a.GetTransform().Find("Mesh");
    // The bob adds up to 0.5 to the rest height: 2 + 0.5 = 2.5 at its top.
    w.Step(0.25f);
    EXPECT_EQ(a.CurrentState(), "Closed");
    EXPECT_NEAR(mesh.LocalPosition().y, 2.5f, 1e-4f) << "bob at a quarter period is at its top";

    a.SetTrigger("Open");
    // The step that takes the transition does not advance the new state: its fade is still at 0
    // afterwards.
    w.Step(0.1f);
    EXPECT_EQ(a.CurrentState(), "Opening");
    EXPECT_FLOAT_EQ(mesh.LocalPosition().y, 2.0f) << "leaving the state puts the child back at rest";
    EXPECT_FLOAT_EQ(recorder->opacity, 0.0f);

    // Four steps of 0.1 s into a 0.5 s fade give 0.4 / 0.5 = 0.8, and the end event is still to
    // come.
    w.Step(0.1f, 4);  // 0.4 s into the 0.5 s state
    EXPECT_TRUE(recorder->codes.empty());
    EXPECT_NEAR(recorder->opacity, 0.8f, 1e-4f);
    // The fifth step reaches 0.5 s. The event must run before the exit transition, or the Recorder
    // would have noted "Opened".
    w.Step(0.1f);
    ASSERT_EQ(recorder->codes, std::vector<int>{3});
    EXPECT_EQ(recorder->stateAtCall, "Opening") << "the event runs at the end of its own state";
    EXPECT_EQ(a.CurrentState(), "Opened") << "exit time leads on in the same step";
    w.Step(0.1f, 10);
    EXPECT_EQ(recorder->codes.size(), 1u) << "a state that does not loop ends once";
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(AnimatorTest, ConditionsOnParameters) {
    struct Case {
        int speed;
        bool flag;
        float heat;
        const char* expected;
    };
    // Neighbouring values pin the comparisons as strict: speed 6 leads to Fast but 5 does not,
    // heat 0.75 to Hot but 0.5 does not. Speed 2 moves the door only when the flag is set as well.
    const Case cases[] = {
        {6, false, 0, "Fast"},   {5, false, 0, "Closed"},  {-6, false, 0, "Back"},     {2, true, 0, "Both"},
        {2, false, 0, "Closed"}, {0, false, 0.75f, "Hot"}, {0, false, 0.5f, "Closed"},
    };
    for (const Case& c : cases) {
        // A new door for each case, so that each starts from Closed and no parameter is carried
        // over.
        Animator& a = MakeDoor();
        a.SetInteger("Speed", c.speed);
        a.SetBool("Flag", c.flag);
        a.SetFloat("Heat", c.heat);
        w.Step(0.1f);
        EXPECT_EQ(a.CurrentState(), c.expected) << c.speed << " " << c.flag << " " << c.heat;
        EXPECT_EQ(a.GetInteger("Speed"), c.speed);
        EXPECT_EQ(a.GetBool("Flag"), c.flag);
        w->Destroy(a.Object());
    }
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransitionOnly) {
    Animator& a = MakeDoor();
    a.SetTrigger("Open");
    // Taking the trigger back before the step leaves nothing for the transition to see. Trigger,
    // used below, sets it just as SetTrigger does.
    a.ResetTrigger("Open");
    w.Step(0.1f);
    EXPECT_EQ(a.CurrentState(), "Closed");
    a.Trigger("Open");
    w.Step(0.1f);
    EXPECT_EQ(a.CurrentState(), "Opening");
}

TEST_F(AnimatorTest, UnknownParameterWarnsOncePerName) {
    Animator& a = MakeDoor();
    Animator& b = MakeDoor();
    // Six calls on two animators that share a controller give a single warning, so the names
    // already reported are not kept per animator.
    for (int i = 0; i < 3; ++i) {
        a.SetBool("Running", true);
        b.SetBool("Running", true);
        w.Step(0.1f);
    }
    a.SetInteger("Flag", 1);  // a name of the other type counts as unknown for that use
    EXPECT_EQ(w.capture.lines.size(), 2u);
    EXPECT_EQ(Warnings(), 2);
    EXPECT_NE(w.capture.lines[0].text.find("'Running'"), std::string::npos) << w.capture.lines[0].text;
    EXPECT_NE(w.capture.lines[0].text.find("animators/door.json"), std::string::npos);
    EXPECT_FALSE(a.GetBool("Flag"));
}

TEST_F(AnimatorTest, DisableStopsTicking) {
    Animator& a = MakeDoor();
    // Set before the animator is switched off and not consumed meanwhile: the first step after
    // switching on still opens the door.
    a.SetTrigger("Open");
    ASSERT_TRUE(w->Invoke(a, "Disable"));
    w.Step(0.1f, 10);
    EXPECT_EQ(a.CurrentState(), "Closed");
    EXPECT_TRUE(recorder->codes.empty());
    a.SetEnabled(true);
    w.Step(0.1f);
    EXPECT_EQ(a.CurrentState(), "Opening");
}

// Most of a crowd's animators switched off at once (the list is compacted then), and some again:
// the others keep ticking, and one switched back on ticks again.
TEST_F(AnimatorTest, ManyAnimatorsSwitchedOffAtOnceLeaveTheRestTicking) {
    std::vector<Animator*> doors;
    for (int i = 0; i < 12; ++i) doors.push_back(&MakeDoor());
    w.Step(0.1f);
    Animators& service = w->Get<Animators>();
    ASSERT_EQ(service.Count(), 12u);
    // Doors 9, 10 and 11 are left. Switching 10 off and 4 on again keeps the count at 3, with 4, 9
    // and 11 ticking; door 4 has to be added again after its removal.
    for (int i = 0; i < 9; ++i) doors[static_cast<size_t>(i)]->SetEnabled(false);
    EXPECT_EQ(service.Count(), 3u);
    doors[10]->SetEnabled(false);
    doors[4]->SetEnabled(true);
    EXPECT_EQ(service.Count(), 3u);
    // The doors that are off get the trigger too; staying Closed is the proof that they are not
    // ticked.
    for (Animator* a : doors) a->SetTrigger("Open");
    w.Step(0.1f);
    for (size_t i = 0; i < doors.size(); ++i) {
        const bool ticking = i == 4 || i == 9 || i == 11;
        EXPECT_EQ(doors[i]->CurrentState(), ticking ? "Opening" : "Closed") << "door " << i;
    }
}

TEST_F(AnimatorTest, BadControllerWarnsOnceNamingFileAndField) {
    // The transition leads to a state that is not in the list. One line is expected from two
    // animators over three steps, and setting a parameter on them must not add an unknown-name
    // warning.
    WriteContent("animators/broken.json",
                 R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Nowhere", "exitTime": true}]})");
    Animator& a = MakeDoor("broken");
    Animator& b = MakeDoor("broken");
    a.SetBool("X", true);
    b.SetBool("X", true);
    w.Step(0.1f, 3);
    ASSERT_EQ(w.capture.lines.size(), 1u);
    EXPECT_NE(w.capture.lines[0].text.find("animators/broken.json: transitions[0].to"), std::string::npos)
        << w.capture.lines[0].text;
    EXPECT_EQ(a.CurrentState(), "");
}

TEST_F(AnimatorTest, EventWithoutAReceiverWarns) {
    WriteContent("animators/lonely.json",
                 R"({"states": [{"name": "A", "duration": 0.1, "events": [{"operation": "Missing"}]}]})");
    MakeDoor("lonely");
    // One step past the state's 0.1 s, so its end event is due. The door's Recorder offers
    // Finished but nothing called Missing.
    w.Step(0.2f);
    ASSERT_EQ(Warnings(), 1);
    EXPECT_NE(w.capture.lines[0].text.find("'Missing'"), std::string::npos);
}

}  // namespace
}  // namespace twinhand
