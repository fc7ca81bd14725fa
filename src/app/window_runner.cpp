#include "app/window_runner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/autoplay_bot.h"
#include "app/pointer_record.h"
#include "engine/core/main_loop.h"
#include "engine/core/stop_signal.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace twinhand {

namespace {
constexpr int kGameStepsPerSecond = 60;
}  // namespace

std::unique_ptr<Window> OpenGameWindow(const Options& options) {
    const bool offscreen = !options.screenshot.empty();
    // The offscreen driver gives a software OpenGL context without any display.
    if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = Window::Open(WindowOptions{"Twinhand", options.windowWidth, options.windowHeight, !offscreen}, error);
    if (window && !offscreen && !window->SetIcon(options.content, "sprites/app_icon.png", error))
        std::fprintf(stderr, "twinhand: warning: no window icon (%s)\n", error.c_str());
    if (!window)
        std::fprintf(stderr,
                     offscreen ? "twinhand: cannot render offscreen (%s)\n"
                               : "twinhand: cannot open a window (%s); try --headless\n",
                     error.c_str());
    return window;
}

// The game steps at a fixed 60 Hz whatever the display does: the swap waits for vsync where the
// driver honours it, the clock sleeps out the rest of a frame where it does not (never in the
// browser, whose animation frames pace the loop), and the pacer hands out whole steps of 1/60 s
// (none on a frame of a faster display, such as a 120 Hz phone). The cap is the display's own
// rate where it is faster, so every refresh gets a picture of its moment.
WindowGame::WindowGame(World& world, Window& window, const Options& options)
    : world_(world), window_(window), options_(options), pacer_(1.0 / kGameStepsPerSecond) {
    if (MainLoopMayBlock()) clock_.SetFrameCap(std::max(kGameStepsPerSecond, window.RefreshRate()));
}

bool WindowGame::Start(std::string& error) {
    auto created = Renderer::Create(world_, options_.content, error);
    if (!created) {
        error = "cannot draw in the window (" + error + ")";
        return false;
    }
    renderer_ = &world_.Add<Renderer>(std::move(created));
    window_.Bind(world_, renderer_);
    if (!options_.replay.empty()) {
        if (!replay_.Load(options_.replay, error)) return false;
        world_.SetPointerSource(&replay_);
    } else if (options_.botInWindow) {
        world_.SetPointerSource(&bot_.emplace(world_, options_.bot));
    }
    world_.LoadSceneNow(0);
    return true;
}

void WindowGame::UseContentReload(ContentReload& reload) {
    reload_ = &reload;
    if (options_.watchContent) {
        watch_.emplace(options_.content);
        window_.KeepRunningUnfocused(true);
    }
}

bool WindowGame::Frame() {
    if (window_.QuitRequested() || StopSignal() || (options_.frames != 0 && frames_ >= options_.frames)) return false;
    window_.PumpEvents();
    if (window_.QuitRequested()) return false;
    const bool reloadKey = window_.TakeReloadKey();
    if (reload_ && (reloadKey || (watch_ && watch_->Changed()))) reload_->Reload();
    if (window_.Paused()) {
        if (MainLoopMayBlock()) window_.WaitEvents(100);
        clock_.Reset();
        pacer_.Reset();
        return true;
    }
    const int steps = pacer_.Advance(clock_.Tick(Time::kMaxFrameStep));
    const auto step = static_cast<float>(pacer_.Step());
    // Every display frame gets a picture of its own moment, past the last game step by the time
    // the pacer still owes: a display faster than the game's steps shows the moments between them.
    renderer_->SetLead(pacer_.Owed());
    for (int i = 0; i < steps; ++i) {
        renderer_->SetDrawing(i == steps - 1);  // only the last step's picture is shown
        world_.Frame(step);
        ++frames_;
        if (reload_) reload_->AfterFrame();
        unplayable_.AfterFrame(world_);
        if (!unplayable_.Fault().empty()) {
            world_.GetLog().Error(unplayable_.Fault());
            return false;
        }
    }
    if (steps == 0) {
        renderer_->SetDrawing(true);
        renderer_->OnRender();
    }
    window_.Present();
    return true;
}

void WindowGame::Finish() const {
    if (options_.stats) std::printf("%s\n", clock_.Stats().Summary().c_str());
}

int RunWindow(World& world, Window& window, const Options& options, ContentReload* reload) {
    // On the heap, like everything the frames use: in the browser they run after this returns.
    auto game = std::make_unique<WindowGame>(world, window, options);
    if (reload) game->UseContentReload(*reload);
    std::string error;
    if (!game->Start(error)) {
        std::fprintf(stderr, "twinhand: %s\n", error.c_str());
        return 2;
    }
    WindowGame* frames = game.get();
    RunMainLoop([frames] { return frames->Frame(); });
    game->Finish();
    return game->ExitCode();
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
    UnplayableLevel unplayable;
    while (world.time.time + dt * 0.5 < options.at && !StopSignal()) {
        world.Frame(dt);
        unplayable.AfterFrame(world);
        if (!unplayable.Fault().empty()) {
            log.Error(unplayable.Fault());
            return 1;
        }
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
