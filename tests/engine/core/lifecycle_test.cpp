// The order in which the world calls component hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/require.h"
#include "support/test_world.h"

namespace twinhand {
namespace {

using testing::TestWorld;

// Recorder components write their hook calls into one event vector, and the tests step a TestWorld
// frame by frame and compare that vector, or the part they filter out of it, with the order they
// expect. The fixture lends its vector to the recorders through a global pointer for the length of
// a test, and a second global hands each new recorder its label. Small helper components switch,
// spawn, move or fail from inside their own hooks, so that the world is changed while it is
// walking its objects. Other tests watch weak handles, object counts and captured log lines
// instead of events.
std::vector<std::string>* gEvents = nullptr;
// AddComponent is called here without arguments, so the label reaches a new Recorder through this
// global. It must be set before the component is added, because Awake can be logged during that
// very call.
std::string gNextLabel = "r";

class Recorder : public Component {
public:
    // Copied when the component is constructed, so a later change of the global renames only
    // recorders made after it.
    std::string label = gNextLabel;
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* hook) {
        // The pointer is null outside SetUp and TearDown, so a hook that ran while the fixture
        // builds or tears down its world would be dropped instead of written to a vector nobody
        // reads.
        if (gEvents) gEvents->push_back(label + "." + hook);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gEvents = &events; }
    void TearDown() override { gEvents = nullptr; }
    Recorder& Add(const std::string& objectName, const std::string& label, Transform* parent = nullptr) {
        gNextLabel = label;
        return w->CreateObject(objectName, parent).AddComponent<Recorder>();
    }
    // Declared before w, so it is constructed first and destroyed last: the vector outlives the
    // world whose components write to it.
    std::vector<std::string> events;
    TestWorld w;
};

TEST_F(LifecycleTest, HooksOfOneFrameComeInTheLoopOrder) {
    Recorder& r = Add("a", "a");
    w.Step(0.02f);
    // Destroy called between two steps does not cut the next frame short: the object still gets
    // its FixedUpdate, Update and LateUpdate, and only then OnDisable and OnDestroy.
    w->Destroy(r.Object());
    w.Step(0.02f);
    const std::vector<std::string> expected = {
        "a.Awake",       "a.OnEnable",                   // at creation
        "a.Start",       "a.Update",    "a.LateUpdate",  // frame 1: physics step before Start skips it
        "a.FixedUpdate", "a.Update",    "a.LateUpdate",  // frame 2
        "a.OnDisable",   "a.OnDestroy",                  // end of frame 2
    };
    EXPECT_EQ(events, expected);
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivatedAndStartsBeforeItsFirstUpdate) {
    GameObject& holder = w->CreateObject("holder");
    holder.SetActive(false);
    gNextLabel = "late";
    holder.AddComponent<Recorder>();
    // Three whole frames pass without even an Awake, since the recorder was added to an object
    // that was already inactive.
    w.Step(0.01f, 3);
    EXPECT_TRUE(events.empty());
    holder.SetActive(true);
    // Checked before the next Step: Awake and OnEnable run inside SetActive itself, while Start
    // waits for the frame.
    EXPECT_EQ(events, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    w.Step(0.01f);
    EXPECT_EQ(events, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                                "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStartUntilEnabled) {
    Recorder& r = Add("a", "a");
    r.SetEnabled(false);
    w.Step(0.01f, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    events.clear();
    r.SetEnabled(true);
    w.Step(0.01f);
    // Enabling again repeats OnEnable but not Awake, and the Start held back so far comes just
    // before the first Update.
    EXPECT_EQ(events, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesRunInSceneOrderDepthFirst) {
    Recorder& root = Add("root", "root");
    Recorder& second = Add("second", "second");
    // Added last but placed under the first root, so creation order and scene order differ: child
    // must run before second.
    Add("child", "child", &root.GetTransform());
    (void)second;
    w.Step(0.01f);
    // The first step is spent on Start; dropping its events leaves one frame in which all three
    // update phases run.
    events.clear();
    w.Step(0.01f);
    const std::vector<std::string> expected = {"root.FixedUpdate", "child.FixedUpdate", "second.FixedUpdate",
                                               "root.Update",      "child.Update",      "second.Update",
                                               "root.LateUpdate",  "child.LateUpdate",  "second.LateUpdate"};
    // Each phase goes through the whole scene before the next begins, so no Update comes before
    // second.FixedUpdate.
    EXPECT_EQ(events, expected);
}

// Switches its target on or off from its Update.
class Switcher : public Component {
public:
    GameObject* target = nullptr;
    bool on = true;
    void Update() override {
        if (target) target->SetActive(on);
    }
};

// The update lists step over subtrees that were off when they were built; an earlier hook of the
// same run that switches such a subtree on or off must still be seen, nested ones included.
TEST_F(LifecycleTest, ASubtreeSwitchedByAnEarlierHookOfTheRunIsUpdatedOrNotInThatRun) {
    // Created first, so its Update comes before those of everything under level, and its switch
    // falls inside the run being tested.
    Switcher& switcher = w->CreateObject("switch").AddComponent<Switcher>();
    GameObject& level = w->CreateObject("level");
    Add("enemy", "enemy", &level.transform);
    GameObject& spare = Add("spare", "spare", &level.transform).Object();
    Add("after", "after", &level.transform);
    Add("next", "next");
    w.Step(0.01f);  // all started
    spare.SetActive(false);
    level.SetActive(false);
    Add("extra", "extra");  // the lists are built again, with level and spare off
    const auto updates = [&] {
        events.clear();
        w.Step(0.01f);
        std::vector<std::string> out;
        // Keeps only the labels of Update events. The suffix is 7 characters long with its dot, so
        // "enemy.Update" gives "enemy", while "enemy.LateUpdate" ends in "eUpdate" and is left
        // out. The size test comes first because size() - 7 is unsigned and would wrap on a
        // shorter string.
        for (const std::string& e : events)
            if (e.size() > 7 && e.compare(e.size() - 7, 7, ".Update") == 0) out.push_back(e.substr(0, e.size() - 7));
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(updates(), (Names{"next", "extra"}));
    switcher.target = &level;
    // Level comes on in the middle of the run and its children join at once, except spare, whose
    // own switch is still off.
    EXPECT_EQ(updates(), (Names{"enemy", "after", "next", "extra"}));
    switcher.on = false;
    // The opposite case: level was on when the frame began, yet enemy and after get no Update once
    // the switcher has turned it off.
    EXPECT_EQ(updates(), (Names{"next", "extra"}));
    // Only sets spare's own switch; with level off above it, spare stays out of the next run.
    spare.SetActive(true);
    EXPECT_EQ(updates(), (Names{"next", "extra"}));
    switcher.on = true;
    // Now a single SetActive on level brings back the nested subtree too, and spare takes its
    // place between its siblings enemy and after.
    EXPECT_EQ(updates(), (Names{"enemy", "spare", "after", "next", "extra"}));
}

class Spawner : public Component {
public:
    void Update() override {
        // One spawn only, so the second step of the test can be compared with the hooks of a
        // single new recorder.
        if (spawned) return;
        spawned = true;
        gNextLabel = "new";
        Object().GetWorld().CreateObject("spawned").AddComponent<Recorder>();
    }
    bool spawned = false;
};

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameJoinFromTheNextStep) {
    w->CreateObject("spawner").AddComponent<Spawner>();
    w.Step(0.01f);
    // The object wakes inside the CreateObject and AddComponent calls, but the frame that made it
    // gives it neither Start nor Update.
    EXPECT_EQ(events, (std::vector<std::string>{"new.Awake", "new.OnEnable"}));
    w.Step(0.01f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"new.Awake", "new.OnEnable", "new.Start", "new.Update", "new.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadEmptyAfter) {
    Recorder& r = Add("doomed", "d");
    Weak<GameObject> object(&r.Object());
    Weak<Recorder> component(&r);
    w->Destroy(r.Object());
    EXPECT_TRUE(object);  // still there until the frame ends
    w.Step(0.01f);
    EXPECT_FALSE(object);
    // Only the object was passed to Destroy; the handle to its component empties along with it.
    EXPECT_FALSE(component);
    EXPECT_EQ(object.Get(), nullptr);
}

// A destroyed tree is told children first: each object after all of its children, siblings in
// order, then the whole tree is gone.
TEST_F(LifecycleTest, DestroyingATreeCallsOnDestroyChildrenBeforeParentsInOrder) {
    // The tree is a with children b and e, where b holds c and d, and e holds f. g is a separate
    // root that must survive.
    Recorder& a = Add("a", "a");
    Recorder& b = Add("b", "b", &a.GetTransform());
    Add("c", "c", &b.GetTransform());
    Add("d", "d", &b.GetTransform());
    Recorder& e = Add("e", "e", &a.GetTransform());
    Add("f", "f", &e.GetTransform());
    Add("g", "g");
    w.Step(0.01f);
    const size_t before = w->ObjectCount();
    events.clear();
    w->Destroy(a.Object());
    w.Step(0.01f);
    std::vector<std::string> destroyed;
    for (const std::string& event : events)
        if (event.find(".OnDestroy") != std::string::npos) destroyed.push_back(event);
    // c and d come before their parent b, then f before e, and a last, once both of its branches
    // are done.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c.OnDestroy", "d.OnDestroy", "b.OnDestroy", "f.OnDestroy",
                                                   "e.OnDestroy", "a.OnDestroy"}));
    // Six objects go: a to f. Counting them shows that the tree has left the world, and not merely
    // had its hooks called.
    EXPECT_EQ(w->ObjectCount(), before - 6);
    EXPECT_NE(w->FindObject("g"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForItsTime) {
    Recorder& r = Add("doomed", "d");
    Weak<GameObject> object(&r.Object());
    w->Destroy(r.Object(), 0.5f);
    // The clock stands near 0.45 after this run and near 0.55 after the next, so the 0.5 second
    // deadline falls between the two checks.
    w.Run(0.45f, 0.05f);
    EXPECT_TRUE(object);
    w.Run(0.1f, 0.05f);
    EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeSubtree) {
    Recorder& parent = Add("p", "p");
    Add("c", "c", &parent.GetTransform());
    w.Step(0.01f);
    events.clear();
    parent.Object().SetActive(false);
    // Switching off goes from parent to child, the reverse of the order in which a destroyed tree
    // gets OnDestroy.
    EXPECT_EQ(events, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(parent.GetTransform().Child(0).Object().ActiveInHierarchy());
    // The child's own switch is untouched; it is inactive only because of its parent.
    EXPECT_TRUE(parent.GetTransform().Child(0).Object().ActiveSelf());
}

// Moves its own object to another parent (once one is set) from OnEnable or OnDisable.
class MovesAway : public Component {
public:
    Transform* to = nullptr;
    bool onEnable = true;
    void OnEnable() override {
        // The null test matters during setup: adding this component under an active parent runs
        // OnEnable before the test has set a target, and that call must not move anything.
        if (onEnable && to) GetTransform().SetParent(to);
    }
    void OnDisable() override {
        if (!onEnable && to) GetTransform().SetParent(to);
    }
};

// A hook that pulls a child out of its parent while the parent's children are being switched on
// or off must not make the walk skip the next sibling; the move is made after the walk.
TEST_F(LifecycleTest, ReparentingFromAHookDuringTheChildWalkSkipsNoSibling) {
    for (const bool onEnable : {true, false}) {
        SCOPED_TRACE(onEnable ? "activating" : "deactivating");
        events.clear();
        GameObject& parent = w->CreateObject("Parent");
        GameObject& shelf = w->CreateObject("Shelf");
        // The parent starts in the opposite state, so that the SetActive call under test really
        // changes it and walks the children.
        parent.SetActive(onEnable ? false : true);
        Add("A", "a", &parent.transform);
        GameObject& mover = w->CreateObject("B", &parent.transform);
        MovesAway& moves = mover.AddComponent<MovesAway>();
        // Set before the target, so that the hook of the other pass is already ruled out when the
        // move becomes possible.
        moves.onEnable = onEnable;
        moves.to = &shelf.transform;
        Add("C", "c", &parent.transform);
        // Under an active parent the recorders have logged Awake and OnEnable by now; only the
        // events of the switch itself are to be compared.
        events.clear();

        parent.SetActive(onEnable);
        const std::vector<std::string> expected =
            onEnable ? std::vector<std::string>{"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable"}
                     : std::vector<std::string>{"a.OnDisable", "c.OnDisable"};
        // B has no recorder, so the proof is c: it is the sibling after the one that asked to
        // leave, and it must still get its hooks.
        EXPECT_EQ(events, expected);
        EXPECT_EQ(mover.transform.Parent(), &shelf.transform);
        EXPECT_EQ(parent.transform.Children().size(), 2u);
        EXPECT_TRUE(mover.ActiveInHierarchy());  // under the active shelf either way
        EXPECT_EQ(w.capture.Count("Parent/B: moved to another parent while its parent's children are being switched "
                                  "on or off; the move is made once that is done"),
                  1);
        // The second pass expects exactly one such warning again, so the line from this pass must
        // not be counted with it.
        w.capture.lines.clear();
        w->Destroy(parent);
        w->Destroy(shelf);
        w.Step(0.01f);
    }
}

class Faulty : public Component {
public:
    Weak<GameObject> target;
    int reached = 0;
    void Update() override {
        // The target is left empty by the tests, so Require throws here and the increment below is
        // not reached.
        Require(target, "target").SetActive(false);
        ++reached;
    }
};

class Marker : public Component {};
// Derives from Recorder without being exactly that type, so EachOfType<Recorder> must pass it
// over.
class SubRecorder : public Recorder {};

// Every component of one exact type, active or not; destroyed ones drop out, others stay listed.
TEST_F(LifecycleTest, EachOfTypeListsEveryComponentOfThatExactType) {
    const auto listed = [this] {
        std::vector<std::string> names;
        w->EachOfType<Recorder>([&](Recorder& r) { names.push_back(r.Object().name); });
        // Sorted because the test promises which components are listed, not in what order.
        std::sort(names.begin(), names.end());
        return names;
    };
    Recorder& a = Add("a", "a");
    GameObject& off = w->CreateObject("off");
    off.SetActive(false);
    Add("b", "b", &off.transform);
    Recorder& c = Add("c", "c");
    Add("d", "d");
    c.Object().AddComponent<Marker>();
    a.Object().AddComponent<SubRecorder>();
    // b is listed although its parent is off, and a appears once although it also carries a
    // SubRecorder.
    EXPECT_EQ(listed(), (std::vector<std::string>{"a", "b", "c", "d"}));
    w->Destroy(a.Object());
    // b hangs under this object and goes with it, which leaves c and d.
    w->Destroy(off);
    w.Step(0.02f);
    EXPECT_EQ(listed(), (std::vector<std::string>{"c", "d"}));
    int markers = 0;
    w->EachOfType<Marker>([&](Marker&) { ++markers; });
    EXPECT_EQ(markers, 1);
}

TEST_F(LifecycleTest, AFaultAbandonsOnlyThatCallbackWithOneWarning) {
    auto& faulty = w->CreateObject("broken").AddComponent<Faulty>();
    Recorder& healthy = Add("healthy", "h");
    (void)healthy;
    w.Step(0.01f);
    EXPECT_EQ(faulty.reached, 0);
    ASSERT_EQ(w.capture.lines.size(), 1u);
    EXPECT_NE(w.capture.lines[0].text.find("broken"), std::string::npos);
    EXPECT_NE(w.capture.lines[0].text.find("missing reference 'target'"), std::string::npos);
    // The healthy object comes after the broken one in scene order, so its Update shows that the
    // run went on past the fault.
    EXPECT_NE(std::find(events.begin(), events.end(), "h.Update"), events.end());
}

TEST_F(LifecycleTest, AFaultRepeatingEveryFrameIsWrittenOnceThenAtPowersOfTen) {
    w->CreateObject("broken").AddComponent<Faulty>();
    for (int i = 0; i < 120; ++i) w.Step(0.01f);
    // Of 120 identical faults the 1st, 10th and 100th are written; the next power of ten lies
    // beyond the loop.
    ASSERT_EQ(w.capture.lines.size(), 3u);
    EXPECT_EQ(w.capture.lines[0].text.find("seen"), std::string::npos);
    EXPECT_NE(w.capture.lines[1].text.find("(seen 10 times)"), std::string::npos);
    EXPECT_NE(w.capture.lines[2].text.find("(seen 100 times)"), std::string::npos);
}

}  // namespace
}  // namespace twinhand
