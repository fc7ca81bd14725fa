#pragma once
// A menu scene built in code: the game and level managers (with their four panels) and the scene
// loader with a fade whose "Start" trigger enters the long state "FadeOut", so a test sees when
// and how often the fade to the next scene begins. The content folder has scene 0 and a "Coin"
// template (a UI element).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animators.h"
#include "engine/storage/settings_store.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_loader.h"
#include "game/flow/level_manager.h"
#include "support/game_world.h"
#include "support/temp_content.h"

namespace twinhand::testing {

class MenuScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    MenuScene() {
        content.Write("scenes/index.json", R"({"scenes": ["game"]})");
        content.Write("scenes/game.json", R"({"objects": []})");
        content.Write("templates/Coin.json", R"({"name": "Coin", "components": [{"type": "RectTransform"}]})");
        content.Write("animators/fade.json", R"({
          "parameters": {"Start": "trigger"},
          "states": [{"name": "Clear", "duration": 1, "loop": true},
                     {"name": "FadeOut", "duration": 100, "loop": true}],
          "transitions": [{"from": "any", "to": "FadeOut", "conditions": [{"parameter": "Start"}]}]
        })");
        w.LoadContent(content.path);

        World& world = w.Get();
        manager = &w.Spawn<GameManager>("GameManager");
        manager->startPanel = &world.CreateObject("StartPanel");
        manager->inGamePanel = &world.CreateObject("InGamePanel");
        manager->levelCompletePanel = &world.CreateObject("LevelCompletePanel");
        manager->levelFailedPanel = &world.CreateObject("LevelFailedPanel");
        state = &w.Spawn<LevelManager>("LevelManager");
        loader = &w.Spawn<LevelLoader>("LevelLoader");
        fade = &loader->Object().AddComponent<Animator>();
        fade->controller = "fade";
        loader->transition = fade;
    }

    SettingsStore& Store() { return *w.settings; }
    [[nodiscard]] bool Stored(const char* key) const { return w.settings->Has(key); }
    [[nodiscard]] bool Fading() { return fade->CurrentState() == "FadeOut"; }
    [[nodiscard]] int Warnings() const {
        int n = 0;
        for (const LogLine& l : w.capture.lines) n += l.level == LogLevel::Warning;
        return n;
    }
    // Objects named name anywhere in the world.
    [[nodiscard]] int CountNamed(const std::string& name) {
        int n = 0;
        for (GameObject* root : w->Roots()) n += CountNamedUnder(*root, name);
        return n;
    }

    GameWorld w;
    TempContent content;
    GameManager* manager = nullptr;
    LevelManager* state = nullptr;
    LevelLoader* loader = nullptr;
    Animator* fade = nullptr;

private:
    static int CountNamedUnder(GameObject& o, const std::string& name) {
        int n = o.name == name && !o.IsDestroying();
        for (Transform* child : o.transform.Children()) n += CountNamedUnder(child->Object(), name);
        return n;
    }
};

}  // namespace twinhand::testing
