#include "engine/loop/game_loop.h"

#include <algorithm>

#include "engine/core/stop_signal.h"
#include "engine/loop/main_loop.h"

namespace twinhand {

GameLoop::GameLoop(World& world, LoopPacing pacing)
    : world_(world),
      pacing_(pacing),
      // Real time: whole steps of the pacer's; fixed: the step as float arithmetic gives it.
      step_(pacing.kind == LoopPacing::Kind::RealTime ? static_cast<float>(1.0 / pacing.stepsPerSecond)
                                                      : 1.0f / static_cast<float>(pacing.stepsPerSecond)),
      pacer_(1.0 / pacing.stepsPerSecond) {
    // Where a frame may wait, the clock sleeps out the rest of one where the swap does not wait
    // for the display; in the browser the animation frames pace the loop.
    if (pacing.kind == LoopPacing::Kind::RealTime && MainLoopMayBlock())
        clock_.SetFrameCap(std::max(pacing.stepsPerSecond, pacing.frameCap));
}

bool GameLoop::RunStep(LoopHost& host, bool shown) {
    host.BeforeStep(shown);
    world_.Frame(step_);
    ++steps_;
    return host.AfterStep();
}

bool GameLoop::Turn(LoopHost& host) {
    if (StopSignal() || (pacing_.stepLimit != 0 && steps_ >= pacing_.stepLimit)) return false;
    if (!host.BeginTurn()) return false;
    if (host.Paused()) {
        clock_.Reset();
        pacer_.Reset();
        return true;
    }
    if (pacing_.kind == LoopPacing::Kind::Fixed) {
        if (!RunStep(host, true)) return false;
        host.Present();
        return true;
    }
    const int due = pacer_.Advance(clock_.Tick(kMaxFrameStep));
    host.Lead(pacer_.Owed());
    for (int i = 0; i < due; ++i)
        if (!RunStep(host, i == due - 1)) return false;
    if (due == 0) host.Redraw();
    host.Present();
    return true;
}

void GameLoop::Run(LoopHost& host) {
    if (pacing_.kind == LoopPacing::Kind::Fixed) {
        while (Turn(host)) {
        }
        return;
    }
    RunMainLoop([this, &host] { return Turn(host); });
}

}  // namespace twinhand
