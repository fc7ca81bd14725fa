// What the gun shows of the player's progress: the paint of the newest step the start screen's
// bar has unlocked, and a part per bought upgrade level band, with a pop at each purchase.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/flow/stored_keys.h"
#include "game/ui/gun_paint.h"
#include "game/ui/upgrade_look.h"
#include "support/game_world.h"

namespace twinhand {
namespace {

using testing::GameWorld;
constexpr float kFrame = 1.0f / 60;
const Color kAuthored{0.2f, 0.2f, 0.25f, 1};
const Color kCobalt{0.2f, 0.4f, 0.9f, 1};

TEST(GunLookTest, TheNewestUnlockedPaintIsWornAndTheFirstKeepsTheAuthoredColour) {
    GameWorld w;
    GameObject& gun = w->CreateObject("Gun");
    MeshRenderer& body = w->CreateObject("Body", &gun.transform).AddComponent<MeshRenderer>();
    body.color = kAuthored;
    GunPaint& paint = gun.AddComponent<GunPaint>();
    paint.finishes = {{kAuthored, kAuthored}, {kCobalt, kCobalt}};
    paint.body = {Weak<MeshRenderer>(&body)};
    paint.Awake();  // the body list is set after the component woke
    struct Case {
        int lastAcc;
        Color shown;
    };
    for (const Case& c : {Case{0, kAuthored}, Case{1, kCobalt}, Case{7, kCobalt}, Case{-2, kAuthored}}) {
        w.settings->SetInt(stored_keys::kLastAcc, c.lastAcc);
        w.Step(kFrame);
        EXPECT_EQ(body.color, c.shown) << "LastAcc " << c.lastAcc;
    }
}

TEST(GunLookTest, EachUpgradeShowsItsPartsByLevelAndAPurchasePopsTheGun) {
    GameWorld w;
    GameObject& model = w->CreateObject("Model");
    GameObject* parts[3];
    for (GameObject*& part : parts) part = &w->CreateObject("Part", &model.transform);
    UpgradeLook& look = model.AddComponent<UpgradeLook>();
    look.speedParts = {parts[0], parts[1]};
    look.cashParts = {parts[2]};
    look.model = &model;
    w.settings->SetInt(stored_keys::kSpeedLevel, 2);
    w.Step(kFrame);
    EXPECT_TRUE(parts[0]->ActiveSelf());
    EXPECT_FALSE(parts[1]->ActiveSelf()) << "the second speed part comes at level 3";
    EXPECT_FALSE(parts[2]->ActiveSelf());
    EXPECT_FLOAT_EQ(model.transform.LocalScale().x, 1) << "levels already bought do not pop";

    w.settings->SetInt(stored_keys::kSpeedLevel, 3);
    w.Step(kFrame);
    EXPECT_TRUE(parts[1]->ActiveSelf());
    EXPECT_GT(model.transform.LocalScale().x, 1.2f);
    w.Step(kFrame, 60);
    EXPECT_FLOAT_EQ(model.transform.LocalScale().x, 1);
}

}  // namespace
}  // namespace twinhand
