#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/start_unlock_controller.h"
#include "menu_scene.h"

namespace twinhand::testing {
namespace {

// Five segments, steps of 3 and 4 segments, items "a", "b", "c". Each Load is one scene load.
class StartUnlockTest : public MenuScene {
protected:
    void Load() {
        if (root) w->Destroy(*root);
        root = &w->CreateObject("StartScreen");
        Transform* r = &root->transform;
        bar = &root->AddComponent<StartUnlockController>();
        segments.clear();
        for (int i = 0; i < 5; ++i) {
            GameObject& segment = w->CreateObject("Segment" + std::to_string(i), r);
            segment.transform.SetLocalPosition({static_cast<float>(i - 2) * 100, 0, 0});  // -200 .. 200
            w->CreateObject("Filled", &segment.transform);
            segments.push_back(&segment);
            bar->progresses.emplace_back(&segment);
        }
        bar->progressDisplays = {{Sprite{"a"}, "Ninja"}, {Sprite{"b"}, "Robot"}, {Sprite{"c"}, "King"}};
        bar->levelwiseGaps = {3, 4};
        bar->leftImage = &w.Spawn<Image>("Left", r);
        bar->rightImage = &w.Spawn<Image>("Right", r);
        bar->popupGO = &w->CreateObject("Popup", r);
        bar->popupDisplayImage = &w.Spawn<Image>("PopupImage", &bar->popupGO->transform);
        bar->popupNameText = &w.Spawn<Text>("PopupName", &bar->popupGO->transform);
        bar->popupAwardGO = &w->CreateObject("Award", &bar->popupGO->transform);
        bar->rightImage->color = {0.2f, 0.2f, 0.25f, 1};  // the silhouette of the next item
        bar->completeSprite = completeSprite;
        w.Step(kFrame);
    }
    // "shown/filled left right popup": segments shown, marks shown, item pictures, popup name or "-".
    [[nodiscard]] std::string Bar() const {
        int shown = 0, filled = 0;
        for (GameObject* s : segments) {
            shown += s->ActiveSelf();
            filled += s->transform.Child(0).Object().ActiveSelf();
        }
        return std::to_string(shown) + "/" + std::to_string(filled) + " " + bar->leftImage->sprite.name + " " +
               bar->rightImage->sprite.name + " " + (bar->popupGO->ActiveSelf() ? bar->popupNameText->text : "-");
    }

    [[nodiscard]] std::vector<float> ShownPlaces() const {
        std::vector<float> xs;
        for (GameObject* s : segments)
            if (s->ActiveSelf()) xs.push_back(s->transform.LocalPosition().x);
        return xs;
    }

    Sprite completeSprite;
    GameObject* root = nullptr;
    StartUnlockController* bar = nullptr;
    std::vector<GameObject*> segments;
};

TEST_F(StartUnlockTest, EveryLoadFillsASegmentAndAFullStepUnlocksAtTheNextLoad) {
    const std::vector<std::string> loads = {
        "3/1 a b -",      "3/2 a b -", "3/3 a b -",  // step 0
        "4/1 b c Robot!",                            // unlock of item 1, first segment of step 1
        "4/2 b c -",      "4/3 b c -", "4/4 b c -",
        "4/4 c c King!",  // the last unlock: the last step stays full
        "4/4 c c -",      // and nothing more happens
        "4/4 c c -",
    };
    for (size_t i = 0; i < loads.size(); ++i) {
        Load();
        EXPECT_EQ(Bar(), loads[i]) << "load " << i + 1;
    }
    EXPECT_EQ(Store().GetInt("LastAcc", -1), 2);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(StartUnlockTest, EachStepIsCentredOnTheBarAndTheEndShowsTheCompleteSprite) {
    Load();
    EXPECT_EQ(ShownPlaces(), (std::vector<float>{-100, 0, 100}));
    Store().SetInt("LastProg", 3);
    Load();
    EXPECT_EQ(ShownPlaces(), (std::vector<float>{-150, -50, 50, 150}));
    Store().SetInt("LastAcc", 2);
    completeSprite = Sprite{"star"};
    Load();
    EXPECT_EQ(ShownPlaces(), (std::vector<float>{-150, -50, 50, 150}));
    EXPECT_EQ(Bar(), "4/4 c star -");
    EXPECT_EQ(bar->rightImage->color, bar->leftImage->color);
}

TEST_F(StartUnlockTest, AStepFullInStoreUnlocksWithThePopup) {
    Store().SetInt("LastProg", 3);
    Load();
    EXPECT_EQ(Store().GetInt("LastAcc", -1), 1);
    EXPECT_EQ(Store().GetInt("LastProg", -1), 1);
    EXPECT_EQ(Bar(), "4/1 b c Robot!");
    EXPECT_EQ(bar->popupDisplayImage->sprite.name, "b");
}

// Values a damaged store may hold are read clamped to their range, and the bar goes on from there.
TEST_F(StartUnlockTest, OutOfRangeStoredProgressIsReadClamped) {
    struct Case {
        int acc, prog;
        const char *first, *second;  // the bar after the first and the second load
    };
    const Case cases[] = {
        {0, 7, "4/1 b c Robot!", "4/2 b c -"},  // more than the step has: unlocks at once
        {0, -5, "3/1 a b -", "3/2 a b -"},      {-3, 1, "3/2 a b -", "3/3 a b -"},  // a negative step is the first
        {-3, 3, "4/1 b c Robot!", "4/2 b c -"}, {1, 40, "4/4 c c King!", "4/4 c c -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.acc) + ", " + std::to_string(c.prog));
        Store().SetInt("LastAcc", c.acc);
        Store().SetInt("LastProg", c.prog);
        Load();
        EXPECT_EQ(Bar(), c.first);
        Load();
        EXPECT_EQ(Bar(), c.second);
    }
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(StartUnlockTest, ThePopupAwardTurnsUntilTheClaimButtonHidesThePopup) {
    Store().SetInt("LastProg", 3);
    Load();
    Transform& award = bar->popupAwardGO->transform;
    EXPECT_NEAR(award.LocalEulerAngles().z, 360 - 30 * kFrame, 1e-3f);  // the first turn is at once
    w.Step(kFrame, 29);
    EXPECT_NEAR(award.LocalEulerAngles().z, 345, 0.01f);
    EXPECT_TRUE(w->Invoke(*bar, "PopupClaimButton"));
    w.Step(kFrame, 10);
    EXPECT_FALSE(bar->popupGO->ActiveSelf());
    EXPECT_NEAR(award.LocalEulerAngles().z, 345, 0.01f);
    EXPECT_EQ(Bar(), "4/1 b c -");
}

}  // namespace
}  // namespace twinhand::testing
