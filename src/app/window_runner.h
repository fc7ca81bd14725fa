#pragma once
// The windowed game, and offscreen screenshots.
#include <memory>
#include <string>

#include "app/options.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/window.h"

namespace twinhand {

// The window for a windowed run or a screenshot (offscreen); nullptr with one line printed when
// it cannot be opened. It must outlive the world, whose renderer draws into its GL context.
[[nodiscard]] std::unique_ptr<Window> OpenGameWindow(const Options& options);
// Plays in the window until it is closed. Returns the exit code.
int RunWindow(World& world, Window& window, const Options& options);
// Runs the game to options.at seconds with the bot (or a replay) at 60 frames per second and
// writes that frame as PNG to options.screenshot.
int TakeScreenshot(World& world, Window& window, const Options& options, Log& log);

}  // namespace twinhand
