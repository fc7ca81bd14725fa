// One pass over a hand-over pad tosses the gun once, however far and fast the thumb slides on: the
// authored rig and pads, a scripted slide into the pad at a thumb's speed that carries on past the
// toss by an overshoot, as a person's does, then holds still while the pad passes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/pointer.h"
#include "engine/ui/screen.h"
#include "game/flow/level_manager.h"
#include "game/player/change_hand.h"
#include "game/player/movement.h"
#include "game/shooting/auto_firing.h"
#include "support/game_world.h"

namespace twinhand::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Holds the finger down and slides it sideways at speed reference pixels a second (the hand
// follows reference pixels) from the frame it is told to start, and stops when told.
class ScriptedSlide final : public PointerSource {
public:
    ScriptedSlide(World& world, float speed) : world_(&world), speed_(speed) {}
    void Poll(const PointerState& previous, PointerState& next) override {
        next = PointerState{};
        next.held = true;
        next.pressed = !previous.held;
        next.position = previous.held ? previous.position : ScreenSize(*world_) * 0.5f;
        if (sliding && previous.held) next.position.x += speed_ * kFrame / ReferencePixelsPerScreenPixel(*world_);
    }
    bool sliding = false;

private:
    World* world_;
    float speed_;
};

struct Pass {
    int tosses = 0;
    bool tossed = false;
};

// The rig at the origin running forwards, one pad ahead; the slide steers the gun hand into it.
Pass PassOverPad(const char* padTemplate, float speed, float overshoot) {
    GameWorld w;
    w.LoadContent(ContentDir());
    LevelManager& level = w.Spawn<LevelManager>("LevelManager");
    level.levelStarted = true;
    GameObject* rig = w->Instantiate(w.library->TemplateByName("rig"), Vec3(0), Quat(1, 0, 0, 0));
    EXPECT_TRUE(rig);
    if (!rig) return {};
    GameObject* pad = w->Instantiate(w.library->TemplateByName(padTemplate), Vec3(0, 0, 8), Quat(1, 0, 0, 0));
    EXPECT_TRUE(pad);
    if (!pad) return {};
    Movement* hands = rig->transform.Find("Hands")->Object().GetComponent<Movement>();
    ChangeHand& changeHand = pad->AddComponent<ChangeHand>();
    changeHand.RightHand = hands;
    changeHand.LeftHand = hands;
    const bool fromRight = std::string(padTemplate) == "handover_left";
    ScriptedSlide script(w.Get(), fromRight ? speed : -speed);
    w->SetPointerSource(&script);
    AutoFiring::Instance->bulletSpawnPoint = nullptr;  // no shots: this rig has no pools
    if (fromRight) {
        hands->ChangeHandToRight = true;
        hands->changeHandToLeft = false;
    } else {
        hands->ChangeHandToRight = false;
        hands->changeHandToLeft = true;
        AutoFiring::Instance->isLeft = true;
    }

    Pass pass;
    bool wasLeft = AutoFiring::Instance->isLeft;
    // Hand travel (units) still to come once the gun has been tossed.
    float left = overshoot;
    const float unitsPerFrame = speed * kFrame * kFrame * hands->speedFactor;
    // Start sliding when the pad is 1.5 s ahead, so the hand reaches it wherever the pad is.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        const float ahead = pad->transform.Position().z - rig->transform.Position().z;
        if (!pass.tossed) script.sliding = ahead < 3.5f * 1.5f;
        w.Step(kFrame);
        const bool isLeft = AutoFiring::Instance->isLeft;
        if (isLeft != wasLeft) {
            ++pass.tosses;
            pass.tossed = true;
        }
        wasLeft = isLeft;
        if (pass.tossed && script.sliding) {
            left -= unitsPerFrame;
            if (left <= 0) script.sliding = false;
        }
    }
    return pass;
}

// Overshoots from 0.5 to 3 units past the toss, at slides from a slow drag to a quick flick; a
// failure prints the whole table of tosses (rows: overshoot, columns: speed).
TEST(HandOverTossTest, EveryPassTossesOnceWhateverTheOvershootAndSpeed) {
    const float overshoots[] = {0.5f, 1.0f, 1.3f, 1.5f, 2.0f, 2.5f, 3.0f};
    const float speeds[] = {300, 600, 900, 1200, 1500};
    for (const char* padTemplate : {"handover_left", "handover_right"}) {
        std::string table = std::string(padTemplate) + ", tosses by overshoot (units) and slide (reference px/s):\n";
        bool once = true;
        for (float overshoot : overshoots) {
            table += std::to_string(overshoot).substr(0, 3) + ":";
            for (float speed : speeds) {
                const int tosses = PassOverPad(padTemplate, speed, overshoot).tosses;
                once = once && tosses == 1;
                table += " " + std::to_string(tosses);
            }
            table += "\n";
        }
        EXPECT_TRUE(once) << table;
    }
}

}  // namespace
}  // namespace twinhand::testing
