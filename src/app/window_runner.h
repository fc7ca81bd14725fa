#pragma once
// The windowed game, and offscreen screenshots.
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay_bot.h"
#include "app/content_reload.h"
#include "app/content_watch.h"
#include "app/options.h"
#include "app/pointer_record.h"
#include "app/unplayable_level.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/loop/game_loop.h"
#include "engine/render/window.h"

namespace twinhand {

// The window for a windowed run or a screenshot (offscreen); nullptr with one line printed when
// it cannot be opened. It must outlive the world, whose renderer draws into its GL context.
[[nodiscard]] std::unique_ptr<Window> OpenGameWindow(const Options& options);
// The windowed game: the game loop in real time, and what the window adds to its turns (events and
// the reload key, pausing in the background, the picture of each display frame, the swap).
class WindowGame final : public LoopHost {
public:
    WindowGame(World& world, Window& window, const Options& options);
    // Adds the renderer, binds the window's pointer (or the replay, or the bot with --bot) and
    // loads the first scene;
    // false with a reason when the window cannot be drawn in or the replay cannot be read.
    bool Start(std::string& error);
    // Plays until the window is closed or --frames are reached (GameLoop::Run: in the browser it
    // does not return).
    void Run() { loop_.Run(*this); }
    // Prints the frame statistics when asked for (--stats).
    void Finish() const;
    // The reload key (and, with --watch-content, a change on disk) reloads the content through
    // reload, which must outlive the frames.
    void UseContentReload(ContentReload& reload);
    // 1 when the run stopped at a level that cannot be played (said in the log), else 0.
    [[nodiscard]] int ExitCode() const { return unplayable_.Fault().empty() ? 0 : 1; }

    bool BeginTurn() override;
    bool Paused() override;
    void Lead(double seconds) override;
    void BeforeStep(bool shown) override;
    bool AfterStep() override;
    void Redraw() override;
    void Present() override { window_.Present(); }

private:
    World& world_;
    Window& window_;
    const Options& options_;
    Renderer* renderer_ = nullptr;
    PointerReplay replay_;
    std::optional<AutoplayBot> bot_;
    GameLoop loop_;
    UnplayableLevel unplayable_;
    ContentReload* reload_ = nullptr;
    std::optional<ContentWatch> watch_;
};

// Plays in the window until it is closed. Returns the exit code. In the browser it does not
// return: the page runs the frames from then on, so world, window and options must not live on
// the caller's stack.
// reload, when given, is what the reload key and --watch-content reload the content with.
int RunWindow(World& world, Window& window, const Options& options, ContentReload* reload = nullptr);
// Runs the game to options.at seconds with the bot (or a replay) at 60 frames per second and
// writes that frame as PNG to options.screenshot.
int TakeScreenshot(World& world, Window& window, const Options& options, Log& log);

}  // namespace twinhand
