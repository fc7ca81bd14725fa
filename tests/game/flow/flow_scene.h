#pragma once
// A game-flow scene built in code: the four panels, two coin labels and one level label, a number
// of level objects, an optional tutorial hand under a faded group, the refresh panel, and the game
// and level managers. Start runs on the first Step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "support/game_world.h"

namespace twinhand::testing {

class FlowScene : public ::testing::Test {
protected:
    enum Panel { kStart, kInGame, kComplete, kFailed };

    // Builds the scene; stored values should be set before, as Start reads them.
    GameManager& Build(int levelCount, bool withTutorialHand = true) {
        World& world = w.Get();
        for (const char* name : {"StartPanel", "InGamePanel", "LevelCompletePanel", "LevelFailedPanel"})
            panels.push_back(&world.CreateObject(name));
        coinLabels = {&w.Spawn<Text>("Coins"), &w.Spawn<Text>("ShopCoins")};
        levelLabel = &w.Spawn<Text>("Level");
        for (int i = 0; i < levelCount; ++i) levelObjects.push_back(&world.CreateObject("Level" + std::to_string(i)));
        refreshGroup = &w.Spawn<CanvasGroup>("RefreshPanel");
        refreshGroup->alpha = 0.25f;
        if (withTutorialHand) {
            handGroup = &w.Spawn<CanvasGroup>("TutorialGroup");
            hand = &world.CreateObject("TutorialHand", &handGroup->GetTransform());
        }
        state = &w.Spawn<LevelManager>("LevelManager");
        manager = &w.Spawn<GameManager>("GameManager");
        manager->startPanel = panels[kStart];
        manager->inGamePanel = panels[kInGame];
        manager->levelCompletePanel = panels[kComplete];
        manager->levelFailedPanel = panels[kFailed];
        for (Text* t : coinLabels) manager->coinsTexts.emplace_back(t);
        manager->levelTexts.emplace_back(levelLabel);
        for (GameObject* o : levelObjects) manager->levels.emplace_back(o);
        manager->tutorialHand = hand;
        manager->refreshPanel = &refreshGroup->Object();
        return *manager;
    }

    // The one panel shown, or -1 when not exactly one is.
    [[nodiscard]] int ShownPanel() const {
        int shown = -1;
        for (size_t i = 0; i < panels.size(); ++i)
            if (panels[i]->ActiveSelf()) {
                if (shown != -1) return -1;
                shown = static_cast<int>(i);
            }
        return shown;
    }
    // The one active level object, -1 for none, -2 for several.
    [[nodiscard]] int ActiveLevel() const {
        int active = -1;
        for (size_t i = 0; i < levelObjects.size(); ++i)
            if (levelObjects[i]->ActiveSelf()) {
                if (active != -1) return -2;
                active = static_cast<int>(i);
            }
        return active;
    }

    GameWorld w;
    std::vector<GameObject*> panels;
    std::vector<Text*> coinLabels;
    Text* levelLabel = nullptr;
    std::vector<GameObject*> levelObjects;
    CanvasGroup* refreshGroup = nullptr;
    CanvasGroup* handGroup = nullptr;
    GameObject* hand = nullptr;
    LevelManager* state = nullptr;
    GameManager* manager = nullptr;
};

}  // namespace twinhand::testing
