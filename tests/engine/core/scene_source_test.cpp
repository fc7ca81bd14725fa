// Scene loads through a scene source, and the build steps a source makes trees with: nothing of a
// tree wakes before its root is finished, and a root stays out until then even when another
// tree's hooks switch it on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_source.h"
#include "support/test_world.h"

namespace twinhand {
namespace {

using testing::TestWorld;

std::vector<std::string>* gEvents = nullptr;

class Recorder : public Component {
public:
    Weak<GameObject> switchOn;  // switched on from Awake
    void Awake() override {
        Log("Awake");
        if (switchOn) switchOn->SetActive(true);
    }
    void OnEnable() override { Log("OnEnable"); }
    void Update() override { Log("Update"); }

private:
    void Log(const char* hook) {
        if (gEvents) gEvents->push_back(Object().name + "." + hook);
    }
};

const TypeInfo kRecorder{
    "Recorder", typeid(Recorder), [] { return std::make_unique<Recorder>(); }, HooksOf<Recorder>(), {}};

// Scene 0: root A (with child A1) and root B, authored switched off; A's recorder switches B on.
class TwoRootScene final : public SceneSource {
public:
    mutable int builds = 0;
    mutable std::vector<std::string> eventsBeforeFinish;

    bool HasScene(int buildIndex) const override { return buildIndex == 0; }
    void BuildScene(World& world, int, std::vector<std::string>& errors) const override {
        ++builds;
        GameObject& a = world.BeginBuild({"A", true, Vec3(1, 0, 0)}, nullptr);
        auto& ra = static_cast<Recorder&>(world.BuildComponent(a, kRecorder));
        GameObject& a1 = world.BuildChild({"A1", true, Vec3(0, 2, 0)}, a.transform);
        world.BuildComponent(a1, kRecorder);
        GameObject& b = world.BeginBuild({"B", false}, nullptr);
        world.BuildComponent(b, kRecorder);
        ra.switchOn = &b;  // fields are set once every object exists
        if (gEvents) eventsBeforeFinish = *gEvents;
        errors.push_back("a value that could not be applied");
        world.FinishBuild(a);
        world.FinishBuild(b);
    }
    GameObject* BuildCopy(World&, const TemplateRef&, Transform*, const Vec3*, const Quat*) const override {
        return nullptr;
    }
};

class SceneSourceTest : public ::testing::Test {
protected:
    void SetUp() override { gEvents = &events; }
    void TearDown() override { gEvents = nullptr; }
    std::vector<std::string> events;
    TestWorld w;
    TwoRootScene scenes;
};

TEST_F(SceneSourceTest, BuiltTreesWakeOnlyWhenFinishedRootByRoot) {
    w->SetSceneSource(&scenes);
    ASSERT_TRUE(w->LoadSceneNow(0));
    EXPECT_TRUE(scenes.eventsBeforeFinish.empty()) << "no hook runs while the tree is being built";
    // B is switched on from A's Awake but wakes only when its own build is finished.
    const std::vector<std::string> expected = {"A.Awake",     "A.OnEnable", "A1.Awake",
                                               "A1.OnEnable", "B.Awake",    "B.OnEnable"};
    EXPECT_EQ(events, expected);
    ASSERT_EQ(w->Roots().size(), 2u);
    EXPECT_EQ(w->Roots()[0]->name, "A");
    const GameObject& a1 = w->Roots()[0]->transform.Child(0).Object();
    EXPECT_EQ(a1.transform.Position(), Vec3(1, 2, 0)) << "children are placed relative to their parent";
    EXPECT_EQ(a1.Components()[0]->TypeName(), "Recorder");
    EXPECT_EQ(a1.SceneIndex(), 0);

    events.clear();
    w.Step(0.02f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "A1.Update"), 1) << "built components join the Update list";
    EXPECT_EQ(w->LoadErrors(), std::vector<std::string>{"a value that could not be applied"});
    EXPECT_TRUE(w.capture.Contains("a value that could not be applied"));
}

TEST_F(SceneSourceTest, IndicesWithoutSceneAndWorldsWithoutSourceLoadNothing) {
    EXPECT_FALSE(w->HasScene(0));
    EXPECT_FALSE(w->LoadScene(0)) << "no scene source";
    w->SetSceneSource(&scenes);
    EXPECT_FALSE(w->LoadScene(3));
    EXPECT_FALSE(w->LoadSceneNow(-1));
    for (int index : {0, 3, -1})
        EXPECT_TRUE(w.capture.Contains("no scene with build index " + std::to_string(index) +
                                       " in the scene index; nothing loaded"));
    EXPECT_EQ(scenes.builds, 0);
    EXPECT_EQ(w->ScenesLoaded(), 0);

    EXPECT_TRUE(w->LoadScene(0));
    EXPECT_EQ(scenes.builds, 0) << "a scene load waits for the next frame";
    w.Step(0.02f);
    EXPECT_EQ(scenes.builds, 1);
    EXPECT_EQ(w->ActiveSceneIndex(), 0);
}

}  // namespace
}  // namespace twinhand
