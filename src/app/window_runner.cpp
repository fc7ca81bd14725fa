#include "app/window_runner.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/autoplay_bot.h"
#include "app/pointer_record.h"
#include "platform/core/stop_signal.h"
#include "platform/render/fixed_step_pacer.h"
#include "platform/render/frame_clock.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace twinhand {

namespace {
constexpr int kGameStepsPerSecond = 60;
}  // namespace

std::unique_ptr<Window> OpenGameWindow(const Options& options) {
    const bool offscreen = !options.screenshot.empty();
    // The offscreen driver gives a software OpenGL context without any display.
    if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = Window::Open(WindowOptions{"Twinhand", 540, 960, !offscreen}, error);
    if (!window)
        std::fprintf(stderr, offscreen ? "twinhand: cannot render offscreen (%s)\n"
                                       : "twinhand: cannot open a window (%s); try --headless\n",
                     error.c_str());
    return window;
}

int RunWindow(World& world, Window& window, const Options& options) {
    std::string error;
    auto created = Renderer::Create(world, options.content, error);
    if (!created) {
        std::fprintf(stderr, "twinhand: cannot draw in the window (%s)\n", error.c_str());
        return 2;
    }
    Renderer& renderer = world.Add<Renderer>(std::move(created));
    window.Bind(world, &renderer);
    PointerReplay replay;
    if (!options.replay.empty()) {
        if (!replay.Load(options.replay, error)) {
            std::fprintf(stderr, "twinhand: %s\n", error.c_str());
            return 2;
        }
        world.SetPointerSource(&replay);
    }
    world.LoadSceneNow(0);
    // The game steps at a fixed 60 Hz whatever the display does: the swap waits for vsync where
    // the driver honours it, the clock sleeps out the rest of a frame where it does not, and the
    // pacer hands out whole steps of 1/60 s (none on a frame of a faster display).
    FrameClock clock;
    clock.SetFrameCap(kGameStepsPerSecond);
    FixedStepPacer pacer(1.0 / kGameStepsPerSecond);
    const auto step = static_cast<float>(pacer.Step());
    long long frames = 0;
    while (!window.QuitRequested() && !StopSignal() && (options.frames == 0 || frames < options.frames)) {
        window.PumpEvents();
        if (window.QuitRequested()) break;
        if (window.Paused()) {
            window.WaitEvents(100);
            clock.Reset();
            pacer.Reset();
            continue;
        }
        const int steps = pacer.Advance(clock.Tick(Time::kMaxFrameStep));
        for (int i = 0; i < steps; ++i) {
            renderer.SetDrawing(i == steps - 1);  // only the last step's picture is shown
            world.Frame(step);
            ++frames;
        }
        if (steps > 0) window.Present();
    }
    if (options.stats) std::printf("%s\n", clock.Stats().Summary().c_str());
    return 0;
}

int TakeScreenshot(World& world, Window& window, const Options& options, Log& log) {
    std::string error;
    auto created = Renderer::Create(world, options.content, error);
    if (!created) {
        std::fprintf(stderr, "twinhand: cannot render offscreen (%s)\n", error.c_str());
        return 2;
    }
    Renderer& renderer = world.Add<Renderer>(std::move(created));
    window.Bind(world, &renderer);
    AutoplayBot bot(world, options.bot, options.seed);
    PointerReplay replay;
    if (!options.replay.empty() && !replay.Load(options.replay, error)) {
        std::fprintf(stderr, "twinhand: %s\n", error.c_str());
        return 2;
    }
    world.SetPointerSource(options.replay.empty() ? static_cast<PointerSource*>(&bot) : &replay);
    world.LoadSceneNow(0);
    const float dt = 1.0f / 60.0f;
    while (world.time.time + dt * 0.5 < options.at && !StopSignal()) {
        world.Frame(dt);
        window.Present();
    }
    if (StopSignal()) return StopExitCode();
    world.Frame(dt);
    if (!renderer.SaveScreenshot(options.screenshot, &error)) {
        std::fprintf(stderr, "twinhand: %s: %s\n", options.screenshot.c_str(), error.c_str());
        return 2;
    }
    log.Info("screenshot of t=" + std::to_string(world.time.time) + " s written to " + options.screenshot);
    return 0;
}

}  // namespace twinhand
