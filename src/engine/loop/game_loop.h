#pragma once
// The game's one loop, for every way it runs. Each turn: the steps of game time due now, one
// world frame for each (World::Frame: physics steps, hooks, routines, tweens, animators, drawing),
// then the picture is shown. How the steps come is the pacing:
//   fixed      one step a turn, as fast as the CPU allows, the same on every machine (headless
//              runs, screenshots); the loop runs here, to its end
//   real time  the display's frames, measured by a FrameClock and handed out as whole steps by a
//              FixedStepPacer, so the game steps at its rate whatever the display does (the window,
//              the page); every display frame gets a picture of its own moment, the lead past the
//              last step; the loop runs where the platform runs frames (RunMainLoop: on the
//              desktop here, in the browser from the page's animation frames)
// What a run adds to a turn (window events, level lines, a screenshot) is its LoopHost's.
#include "engine/core/world.h"
#include "engine/loop/fixed_step_pacer.h"
#include "engine/loop/frame_clock.h"

namespace twinhand {

class LoopHost {
public:
    virtual ~LoopHost() = default;
    // At the start of a turn (a window's events); false ends the loop.
    virtual bool BeginTurn() { return true; }
    // True while the game waits (a window in the background): the turn runs no step, and the time
    // spent waiting is not owed to the game afterwards. The host may block here a while.
    virtual bool Paused() { return false; }
    // Real time, before the turn's steps: how far past the last game step the display's moment
    // is (the time the pacer still owes, 0 up to one step).
    virtual void Lead(double /*seconds*/) {}
    // Before each step; shown: it is the step whose picture the turn presents (the last one).
    virtual void BeforeStep(bool /*shown*/) {}
    // After each step; false ends the loop at once (the run's end, a fault).
    virtual bool AfterStep() { return true; }
    // Real time, a turn with no step due: draws the picture of the new moment all the same.
    virtual void Redraw() {}
    // At the end of a turn that was not paused: shows the picture.
    virtual void Present() {}
};

struct LoopPacing {
    enum class Kind { Fixed, RealTime };
    Kind kind = Kind::Fixed;
    int stepsPerSecond = 60;
    long long stepLimit = 0;  // the loop ends once this many steps ran; 0: no limit
    // Real time, where a frame may wait (the desktop): the clock holds the turns to this many a
    // second (for drivers whose swap does not wait for the display); below stepsPerSecond, that.
    int frameCap = 0;
};

class GameLoop {
public:
    // In real time, a frame longer than this counts as this long (a debugger stop, a hiccup).
    static constexpr float kMaxFrameStep = 0.1f;

    GameLoop(World& world, LoopPacing pacing);
    // One turn; false once the loop has ended: the host ended it, the step limit was reached or
    // a stop signal came.
    bool Turn(LoopHost& host);
    // Turns until the end. A real-time loop in the browser never returns: the page calls the turns
    // from then on, so the loop and its host must not live on the caller's stack.
    void Run(LoopHost& host);
    // Steps run so far.
    [[nodiscard]] long long Steps() const { return steps_; }
    // The seconds of each step of game time.
    [[nodiscard]] float Step() const { return step_; }
    // Real time: the measured frame times (--stats).
    [[nodiscard]] const FrameStats& Stats() const { return clock_.Stats(); }

private:
    // Runs one step; false when the host ends the loop after it.
    bool RunStep(LoopHost& host, bool shown);

    World& world_;
    LoopPacing pacing_;
    float step_;
    FrameClock clock_;
    FixedStepPacer pacer_;
    long long steps_ = 0;
};

}  // namespace twinhand
