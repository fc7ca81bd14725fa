#include "app/window_runner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/autoplay_bot.h"
#include "app/pointer_record.h"
#include "engine/core/stop_signal.h"
#include "engine/loop/main_loop.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace twinhand {

namespace {
constexpr int kGameStepsPerSecond = 60;

// The frames of a screenshot: steps of 1/60 s, each shown in the (offscreen) window, up to the
// moment asked for; the first step at or past it is drawn into the file instead.
class ScreenshotRun final : public LoopHost {
public:
    ScreenshotRun(World& world, Window& window, Renderer& renderer, const Options& options, Log& log, float step)
        : world_(world), window_(window), renderer_(renderer), options_(options), log_(log), step_(step) {}

    void BeforeStep(bool) override { last_ = !(world_.time.time + step_ * 0.5 < options_.at); }
    bool AfterStep() override {
        if (last_) {
            Save();
            return false;
        }
        unplayable_.AfterFrame(world_);
        if (unplayable_.Fault().empty()) return true;
        log_.Error(unplayable_.Fault());
        code_ = 1;
        return false;
    }
    void Present() override { window_.Present(); }
    [[nodiscard]] int ExitCode() const { return code_; }

private:
    void Save() {
        std::string error;
        if (!renderer_.SaveScreenshot(options_.screenshot, &error)) {
            std::fprintf(stderr, "twinhand: %s: %s\n", options_.screenshot.c_str(), error.c_str());
            code_ = 2;
            return;
        }
        log_.Info("screenshot of t=" + std::to_string(world_.time.time) + " s written to " + options_.screenshot);
    }

    World& world_;
    Window& window_;
    Renderer& renderer_;
    const Options& options_;
    Log& log_;
    float step_;
    UnplayableLevel unplayable_;
    bool last_ = false;
    int code_ = 0;
};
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

// The game steps at a fixed 60 Hz whatever the display does (the loop's real-time pacing): the
// swap waits for vsync where the driver honours it, and the loop's clock sleeps out the rest of a
// frame where it does not, capped at the display's own rate where it is faster than 60, so every
// refresh gets a picture of its moment.
WindowGame::WindowGame(World& world, Window& window, const Options& options)
    : world_(world),
      window_(window),
      options_(options),
      loop_(world, LoopPacing{LoopPacing::Kind::RealTime, kGameStepsPerSecond, options.frames,
                              std::max(kGameStepsPerSecond, window.RefreshRate())}) {}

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

bool WindowGame::BeginTurn() {
    if (window_.QuitRequested()) return false;
    window_.PumpEvents();
    if (window_.QuitRequested()) return false;
    const bool reloadKey = window_.TakeReloadKey();
    if (reload_ && (reloadKey || (watch_ && watch_->Changed()))) reload_->Reload();
    return true;
}

bool WindowGame::Paused() {
    if (!window_.Paused()) return false;
    if (MainLoopMayBlock()) window_.WaitEvents(100);
    return true;
}

// Every display frame gets a picture of its own moment, past the last game step by the time the
// pacer still owes: a display faster than the game's steps shows the moments between them.
void WindowGame::Lead(double seconds) { renderer_->SetLead(seconds); }

void WindowGame::BeforeStep(bool shown) { renderer_->SetDrawing(shown); }  // only the last step's picture

bool WindowGame::AfterStep() {
    if (reload_) reload_->AfterFrame();
    unplayable_.AfterFrame(world_);
    if (unplayable_.Fault().empty()) return true;
    world_.GetLog().Error(unplayable_.Fault());
    return false;
}

void WindowGame::Redraw() {
    renderer_->SetDrawing(true);
    renderer_->OnRender();
}

void WindowGame::Finish() const {
    if (options_.stats) std::printf("%s\n", loop_.Stats().Summary().c_str());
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
    // In the browser the loop unwinds this call and the frames go on using the game: the page
    // keeps it.
    WindowGame& running = *game;
    if (!MainLoopMayBlock()) static_cast<void>(game.release());
    running.Run();
    running.Finish();
    return running.ExitCode();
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
    GameLoop loop(world, LoopPacing{LoopPacing::Kind::Fixed, kGameStepsPerSecond});
    ScreenshotRun run(world, window, renderer, options, log, loop.Step());
    loop.Run(run);
    if (StopSignal()) return StopExitCode();
    return run.ExitCode();
}

}  // namespace twinhand
