/*
 * Runs scene changes against a small set of scene files written to a temporary folder, from the
 * request through the fade to the scene that ends up active. A LevelLoader remembers the index and
 * starts the fade on the animator; the animation event at the end of the fade then reaches the
 * FunctionalScript on the same object, which loads that index. Requests made straight on the
 * script or the GameManager skip the fade and take effect in the next frame. Enter has to run
 * before a test uses script or fade, because it creates both.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/animators.h"
#include "engine/core/require.h"
#include "game/flow/functional_script.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_loader.h"
#include "support/game_world.h"
#include "support/temp_content.h"

namespace twinhand::testing {
namespace {

// Four scenes; each has a marker named after its index and a fresh loader. The fade takes 0.5 s
// and its end calls LoadSceneFade.
class SceneLoadingTest : public ::testing::Test {
protected:
    SceneLoadingTest() {
        // The position in this list is the build index, so s2 is index 2 and anything outside 0 to
        // 3 is unknown.
        content.Write("scenes/index.json", R"({"scenes": ["s0", "s1", "s2", "s3"]})");
        for (int i = 0; i < 4; ++i)
            content.Write("scenes/s" + std::to_string(i) + ".json",
                          R"({"objects": [{"name": "Scene)" + std::to_string(i) +
                              R"(", "components": [{"type": "LevelLoader"}]}]})");
        // The Start trigger leads to FadeOut from any state, so a fade can be requested whatever
        // is playing.
        content.Write("animators/fade.json", R"({
          "parameters": {"Start": "trigger"},
          "states": [
            {"name": "Clear", "duration": 1, "loop": true},
            {"name": "FadeOut", "duration": 0.5,
             "events": [{"operation": "LoadSceneFade", "component": "FunctionalScript"}]}
          ],
          "transitions": [{"from": "any", "to": "FadeOut", "conditions": [{"parameter": "Start"}]}]
        })");
        w.LoadContent(content.path);
    }

    // Loads scene index, then adds the transition (animator, scene actions) beside its loader.
    LevelLoader& Enter(int index) {
        EXPECT_TRUE(w->LoadSceneNow(index));
        GameObject& transition = w->CreateObject("Transition");
        // The script shares the animator's object because the fade's event names it by component
        // type. Both pointers are replaced at each Enter and belong to the scene entered last.
        script = &transition.AddComponent<FunctionalScript>();
        fade = &transition.AddComponent<Animator>();
        fade->controller = "fade";
        // Looked up after the load, so this is the new scene's loader and not the one that went
        // with the old scene.
        LevelLoader& loader = Require(LevelLoader::Instance, "LevelLoader.Instance");
        loader.transition = fade;
        w.Step(0.02f);
        return loader;
    }
    [[nodiscard]] int Warnings() const {
        int n = 0;
        // The comparison adds 1 for each warning and 0 for other lines, counted since the world
        // was made.
        for (const LogLine& l : w.capture.lines) n += l.level == LogLevel::Warning;
        return n;
    }
    [[nodiscard]] GameObject* Marker(int index) { return w->FindObject("Scene" + std::to_string(index)); }

    GameWorld w;
    TempContent content;
    FunctionalScript* script = nullptr;
    Animator* fade = nullptr;
};

// A loader that was never given a target remembers index 0, so a restart from scene 2 goes to
// scene 0 and does not reload scene 2.
TEST_F(SceneLoadingTest, RetryInAFreshSceneLoadsIndexZeroAfterTheFade) {
    Enter(2).RestartGame();
    w.Run(0.3f);
    EXPECT_EQ(w->ActiveSceneIndex(), 2);  // still fading
    // 0.8 s have passed in all, well beyond the 0.5 s fade.
    w.Run(0.5f);
    EXPECT_EQ(w->ActiveSceneIndex(), 0);
    EXPECT_TRUE(Marker(0));
    EXPECT_EQ(Require(LevelLoader::Instance, "LevelLoader.Instance").GetSceneToLoad(), 0);
}

TEST_F(SceneLoadingTest, RestartAfterFadeToSceneKeepsTheRememberedIndex) {
    LevelLoader& loader = Enter(0);
    loader.FadeToScene(3);
    loader.RestartGame();
    w.Run(1.0f);
    EXPECT_EQ(w->ActiveSceneIndex(), 3);
    EXPECT_TRUE(Marker(3));
    EXPECT_EQ(Require(LevelLoader::Instance, "LevelLoader.Instance").GetSceneToLoad(), 0);  // a fresh loader
}

// The index is read when the fade ends, not when it starts, so a second request 0.2 s in replaces
// the first.
TEST_F(SceneLoadingTest, TheLastFadeToSceneBeforeTheEndWins) {
    LevelLoader& loader = Enter(0);
    loader.FadeToScene(1);
    w.Run(0.2f);
    loader.FadeToScene(2);
    w.Run(1.0f);
    EXPECT_EQ(w->ActiveSceneIndex(), 2);
}

TEST_F(SceneLoadingTest, FadeToAnUnknownSceneWarnsOnceAndStaysPut) {
    LevelLoader& loader = Enter(1);
    loader.FadeToScene(2);
    loader.FadeToScene(9);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(
        w.capture.Contains("Scene1: LevelLoader: no scene with build index 9 in the scene index; add it to "
                           "content/scenes/index.json. No fade started"));
    // The refused request leaves the remembered index alone: still 2, not 9.
    EXPECT_EQ(loader.GetSceneToLoad(), 2);
    w.Run(1.0f);
    EXPECT_EQ(w->ActiveSceneIndex(), 2);  // the fade already started goes on as it was
}

TEST_F(SceneLoadingTest, AnUnknownSceneIndexStartsNoFade) {
    LevelLoader& loader = Enter(1);
    loader.FadeToScene(-1);
    w.Run(1.0f);
    EXPECT_EQ(Warnings(), 1);
    // Still in the first state, which shows that the trigger was never set.
    EXPECT_EQ(fade->CurrentState(), "Clear");
    EXPECT_EQ(w->ActiveSceneIndex(), 1);
    EXPECT_TRUE(Marker(1));
}

TEST_F(SceneLoadingTest, SceneActionsLoadAtTheNextFrame) {
    Enter(1);
    script->LoadSceneOfIndex(7);
    w.Step(0.02f);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_EQ(w->ActiveSceneIndex(), 1);

    Enter(1);
    script->LoadSceneOfIndex(3);
    w.Step(0.02f);
    EXPECT_EQ(w->ActiveSceneIndex(), 3);

    // Counted before Enter, so the two further loads are Enter's own and the restart.
    const int loads = w->ScenesLoaded();
    Enter(2);
    script->RestartScene();
    w.Step(0.02f);
    EXPECT_EQ(w->ActiveSceneIndex(), 2);
    EXPECT_EQ(w->ScenesLoaded(), loads + 2);
}

TEST_F(SceneLoadingTest, PlayAgainReloadsTheActiveSceneWithoutTheFade) {
    Enter(3);
    GameManager& manager = w.Spawn<GameManager>("GameManager");
    // The reloaded scene has a marker of the same name, so finding one proves nothing. The weak
    // reference empties only if the old object is really gone.
    Weak<GameObject> before(Marker(3));
    manager.PlayAgain();
    // One frame of 0.02 s is enough, far less than the fade would need.
    w.Step(0.02f);
    EXPECT_EQ(w->ActiveSceneIndex(), 3);
    EXPECT_FALSE(before);
    EXPECT_TRUE(Marker(3));
}

TEST_F(SceneLoadingTest, ObjectActionsWorkOnTheirOwnObject) {
    Enter(0);
    script->DisableAnimator();
    EXPECT_FALSE(fade->Enabled());
    script->SetThisInactive();
    EXPECT_FALSE(script->Object().ActiveSelf());
    // Taken before the destroy call, as script and fade go with the object and must not be used
    // after the next frame.
    Weak<GameObject> transition(&script->Object());
    script->DestroyThis();
    w.Step(0.02f);
    EXPECT_FALSE(transition);
}

}  // namespace
}  // namespace twinhand::testing
