/*
 * Checks the two pointer sources, one fed with scripted commands and one with SDL events, by the
 * state they give each frame. Held lasts as long as the button or finger is down, while pressed
 * and released are true for a single frame. Each poll works from the previous frame's state, so
 * the order of events and polls matters.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/scripted_pointer.h"
#include "engine/input/sdl_pointer.h"
#include "support/test_world.h"

namespace twinhand {
namespace {

struct Edges {
    bool pressed, held, released;
};

void ExpectEdges(const PointerState& s, Edges e, const char* frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(s.pressed, e.pressed);
    EXPECT_EQ(s.held, e.held);
    EXPECT_EQ(s.released, e.released);
}

TEST(ScriptedPointer, DrivesTheWorldsPointerOneCommandPerFrame) {
    testing::TestWorld w;
    ScriptedPointer script;
    w->SetPointerSource(&script);
    script.Press({10, 20});
    script.Move({30, 20});
    script.Release();
    script.Press({5, 5});

    w.Step(0.02f);
    ExpectEdges(w->pointer, {true, true, false}, "press");
    EXPECT_EQ(w->pointer.position, Vec2(10, 20));
    w.Step(0.02f);
    ExpectEdges(w->pointer, {false, true, false}, "move");
    EXPECT_EQ(w->pointer.position, Vec2(30, 20));
    // Release takes no position, so the pointer stays where the last move left it.
    w.Step(0.02f);
    ExpectEdges(w->pointer, {false, false, true}, "release");
    EXPECT_EQ(w->pointer.position, Vec2(30, 20));
    w.Step(0.02f);
    ExpectEdges(w->pointer, {true, true, false}, "press again");
    // Three frames without commands: pressed must fall back to false, but only a queued release
    // may end held.
    w.Step(0.02f, 3);
    ExpectEdges(w->pointer, {false, true, false}, "queue empty: still held, no edges");
    EXPECT_TRUE(script.Empty());
}

TEST(ScriptedPointer, ReplaysExactFrames) {
    ScriptedPointer script;
    // Frame queues a whole state, edges included, where Press, Move and Release are single
    // commands.
    script.Frame({true, true, false, {1, 2}});
    PointerState previous, next;
    script.Poll(previous, next);
    ExpectEdges(next, {true, true, false}, "recorded");
    EXPECT_EQ(next.position, Vec2(1, 2));
}

// SDL puts SDL_TOUCH_MOUSEID in which for mouse events it makes from touches; the default 0 stands
// for a real mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from its top left, not as pixels.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlPointerTest : public ::testing::Test {
protected:
    // Stands for one frame: next starts as a copy of the last state, and the result is kept as the
    // previous state for the next call.
    PointerState Poll() {
        PointerState next = state;
        pointer.Poll(state, next);
        state = next;
        return state;
    }
    // The window is 200 wide and 400 high. SDL counts y from the top and the pointer from the
    // bottom, so a mouse y of 100 becomes 400 - 100 = 300.
    SdlPointer pointer{200, 400};
    PointerState state;
};

TEST_F(SdlPointerTest, MouseEdgesAndBottomLeftPixels) {
    pointer.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 100));
    ExpectEdges(Poll(), {true, true, false}, "down");
    EXPECT_EQ(state.position, Vec2(10, 300));
    ExpectEdges(Poll(), {false, true, false}, "held");
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 50;
    motion.motion.y = 0;
    pointer.HandleEvent(motion);
    // Motion and release reach the same poll, and the later position wins: (60, 400 - 0).
    pointer.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 60, 0));
    ExpectEdges(Poll(), {false, false, true}, "up");
    EXPECT_EQ(state.position, Vec2(60, 400));
    ExpectEdges(Poll(), {false, false, false}, "idle");
}

TEST_F(SdlPointerTest, TapWithinOneFrameIsPressedThenReleased) {
    // Both events arrive before one poll, so the release has to wait a frame; otherwise code that
    // reads held would miss the tap.
    pointer.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    pointer.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    ExpectEdges(Poll(), {true, true, false}, "tap frame");
    ExpectEdges(Poll(), {false, false, true}, "next frame");
    ExpectEdges(Poll(), {false, false, false}, "after");
}

TEST_F(SdlPointerTest, OneFingerCountsAndMouseMadeFromTouchIsIgnored) {
    pointer.HandleEvent(Finger(SDL_FINGERDOWN, 0.5f, 0.25f));
    // SDL's mouse copy of the same touch, and a second finger: neither counts.
    EXPECT_FALSE(pointer.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID)));
    pointer.HandleEvent(Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2));
    ExpectEdges(Poll(), {true, true, false}, "finger down");
    // 0.5 * 200 = 100 across, and 400 - 0.25 * 400 = 300 up.
    EXPECT_EQ(state.position, Vec2(100, 300));
    // Only the finger that began the press may end it.
    pointer.HandleEvent(Finger(SDL_FINGERUP, 0.9f, 0.9f, 2));
    ExpectEdges(Poll(), {false, true, false}, "second finger up");
    pointer.HandleEvent(Finger(SDL_FINGERMOTION, 0.25f, 0.5f));
    pointer.HandleEvent(Finger(SDL_FINGERUP, 0.25f, 0.5f));
    ExpectEdges(Poll(), {false, false, true}, "first finger up");
    EXPECT_EQ(state.position, Vec2(50, 200));
}

}  // namespace
}  // namespace twinhand
